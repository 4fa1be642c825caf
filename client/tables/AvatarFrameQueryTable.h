/*
 * Describes an avatar frame row and the table that holds such rows from C_AvatarFrame. The row's
 * id is m_Id; m_Sort is plain data here, and the table neither orders by it nor adds an index.
 */
#pragma once
// Avatar frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class AvatarFrameQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "AvatarFrameQueryRow";

    int32_t m_Id = 0;
    int32_t m_Sort = 0;
    std::string m_Name;
    std::string m_FileName;
    std::string m_Description;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class AvatarFrameQueryTable : public IQueryTable<AvatarFrameQueryRow> {
public:
    static constexpr std::string_view TypeName = "AvatarFrameQueryTable";
    AvatarFrameQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_AvatarFrame"; }
    std::string_view GetTableName() const override { return "頭像框表"; }
};
