#pragma once
// Home furniture items.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

// Furniture types.
enum class EFurnitureType : int32_t {
    eFT_None = 0,
    eFT_Layout = 1,
};

// Furniture classes.
enum class EFurnitureClass : int32_t {
    eFC_None = 0,
    eFC_Decorate = 1,
    eFC_Furniture = 2,
};

// How furniture is obtained.
enum class EFurnitureGetWay : int32_t {
    eFG_None = 0,
    eFG_Activity = 1,
    eFG_Mail = 2,
};

// The slot of the room a furniture item fills.
enum class EFurniture : int32_t {
    eF_None = 0,
    eF_Wall = 1,
    eF_Floor = 2,
    eF_Window = 3,
    eF_Carpet = 4,
    eF_Sofa = 5,
    eF_Showcase = 6,
    eF_Wardrobe = 7,
    eF_Bed = 8,
    eF_WallDecoration = 9,
    eF_Desk = 10,
    eF_Bookcase = 11,
    eF_Decoration = 12,
};

class FurnitureQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "FurnitureQueryRow";

    int32_t m_Id = 0;
    std::string m_Name;
    std::string m_Icon;
    std::string m_FileName;
    EFurnitureType m_FurnitureType{};
    EFurnitureClass m_FurnitureClass{};
    EFurniture m_Furniture{};
    int32_t m_Theme = 0;
    int32_t m_Sort = 0;
    int32_t m_Point = 0;
    int32_t m_ShelvesID = 0;
    EFurnitureGetWay m_FurnitureGetWay{};
    int32_t m_GetWay = 0;
    int32_t m_IsShow = 0;
    int32_t m_DecomposeCoin = 0;
    int32_t m_ComposePieces = 0;
    int32_t m_ComposeCoin = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class FurnitureQueryTable : public IQueryTable<FurnitureQueryRow> {
public:
    static constexpr std::string_view TypeName = "FurnitureQueryTable";
    FurnitureQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Furniture"; }
    std::string_view GetTableName() const override { return "佈置表"; }
};
