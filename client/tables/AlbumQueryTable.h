#pragma once
// Card illustrations of the album.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// Album pages.
enum class EAlbumType : int32_t {
    eAT_None = 0,
    eAT_Boy1 = 1,
    eAT_Boy2 = 2,
    eAT_Boy3 = 3,
    eAT_Boy4 = 4,
    eAT_Other = 5,
    eAT_Relation = 6,
};

class AlbumQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "AlbumQueryRow";

    int32_t m_Id = 0;
    EAlbumType m_Type{};
    int32_t m_CardID = 0;
    int32_t m_IsShow = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class AlbumQueryTable : public IQueryTable<AlbumQueryRow> {
public:
    static constexpr std::string_view TypeName = "AlbumQueryTable";
    AlbumQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Album"; }
    std::string_view GetTableName() const override { return "相冊表"; }

    // The id index, then the page index over every row, whatever the id index
    // build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const AlbumQueryRow*>;
    // A new list of the page's listed entries (m_IsShow 1) in table order, or
    // nothing for a page without rows.
    std::optional<RowList> GetDataListByGroup(EAlbumType type) const;

private:
    std::unordered_map<EAlbumType, RowList> m_GroupMapping;
};
