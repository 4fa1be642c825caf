#pragma once
// Every item: kind, rarity frame, kind-dependent values and up to ten ways to get it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"

// The rarity frame drawn around an item icon.
enum class EItemQuality : int32_t {
    eIQ_None = 0,
    eIQ_N = 1,
    eIQ_NH = 2,
    eIQ_R = 3,
    eIQ_SR = 4,
    eIQ_SSR = 5,
};

// Kinds of a way to get an item; 0 is an empty slot.
enum class EZyItemGetWayType : int32_t {
    eGW_None = 0,
    eGW_MainStage = 1,
    eGW_EliteStage = 2,
    eGW_Date = 3,
    eGW_EntertainStage = 4,
    eGW_Wish = 5,
    eGW_Star = 6,
    eGW_TourConcert = 7,
    eGW_NewVoice = 8,
    eGW_Cat = 9,
    eGW_StarUp = 10,
};

// One way to get an item, as the where-to-get window lists them.
struct GetWayData {
    EZyItemGetWayType m_GetWay = EZyItemGetWayType::eGW_None;
    int32_t m_GetWayID = 0;
};

class ZyItemQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyItemQueryRow";
    static constexpr int32_t value5ID = 9;
    static constexpr int32_t value6ID = 10;

    ZyItemQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_Id = 0;
    std::string m_Icon;
    std::string m_Name;
    EZyItemType m_Type{};
    EItemQuality m_Quality{};
    int32_t m_Value1 = 0;
    int32_t m_Value2 = 0;
    int32_t m_Value3 = 0;
    int32_t m_Value4 = 0;
    std::vector<int32_t> m_Value5;
    std::vector<int32_t> m_Value6;
    int32_t m_UseTime = 0;
    EZyItemGetWayType m_GetWayType1{};
    int32_t m_GetWay1 = 0;
    EZyItemGetWayType m_GetWayType2{};
    int32_t m_GetWay2 = 0;
    EZyItemGetWayType m_GetWayType3{};
    int32_t m_GetWay3 = 0;
    EZyItemGetWayType m_GetWayType4{};
    int32_t m_GetWay4 = 0;
    EZyItemGetWayType m_GetWayType5{};
    int32_t m_GetWay5 = 0;
    EZyItemGetWayType m_GetWayType6{};
    int32_t m_GetWay6 = 0;
    EZyItemGetWayType m_GetWayType7{};
    int32_t m_GetWay7 = 0;
    EZyItemGetWayType m_GetWayType8{};
    int32_t m_GetWay8 = 0;
    EZyItemGetWayType m_GetWayType9{};
    int32_t m_GetWay9 = 0;
    EZyItemGetWayType m_GetWayType10{};
    int32_t m_GetWay10 = 0;
    std::string m_Info;

    int32_t ID() const override { return m_Id; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    static QueryFields Fields();

    // The set way-to-get slots (kind not 0), in slot order 1 to 10.
    std::vector<GetWayData> GetGetWayData() const;

private:
    static constexpr int32_t kSpecialColumns[] = {value5ID, value6ID};
};

class ItemQueryTable : public IQueryTable<ZyItemQueryRow> {
public:
    static constexpr std::string_view TypeName = "ItemQueryTable";
    ItemQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyItem"; }
    std::string_view GetTableName() const override { return "Zy物品表"; }

    // The id index, then the card-clip and kind indexes; the extra indexes are
    // built only when the id index build succeeded.
    bool RuntimeInitQueryTable() override;

    // The card-clip item of a card, or nothing.
    const ZyItemQueryRow* GetItemIDByCardID(int32_t cardID) const;
    // The rows of a kind in table order, or nothing for a kind without rows.
    const std::vector<const ZyItemQueryRow*>* GetItemsByType(EZyItemType type) const;
    // The first row of a kind whose m_Value1 equals `value`, or nothing.
    const ZyItemQueryRow* GetItemsByTypeValue(EZyItemType type, int32_t value) const;

private:
    std::unordered_map<int32_t, int32_t> m_ClipDic;  // card id -> card-clip item id
    std::unordered_map<EZyItemType, std::vector<const ZyItemQueryRow*>> m_TypeDic;
};
