#pragma once
// Tips of the helper window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class HelperQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "HelperQueryRow";

    int32_t m_Id = 0;
    int32_t m_sort = 0;
    std::string m_title;
    std::string m_content;
    int32_t m_isVisible = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();

    // Listed in the helper window: m_isVisible is 1.
    bool IsVisible() const { return m_isVisible == 1; }
};

class HelperQueryTable : public IQueryTable<HelperQueryRow> {
public:
    static constexpr std::string_view TypeName = "HelperQueryTable";
    HelperQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Helper"; }
    std::string_view GetTableName() const override { return "小幫手表"; }

    // The id index, then the list of visible tips over every row, whatever the
    // id index build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const HelperQueryRow*>;
    // The visible tips in ascending m_sort order; tips of equal sort value in
    // table order.
    const RowList& HelperList() const { return m_HelperList; }

private:
    RowList m_HelperList;
};
