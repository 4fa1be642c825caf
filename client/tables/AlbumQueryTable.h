#pragma once
// Card illustrations of the album.
#include <cstdint>
#include <string>
#include <string_view>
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
};
