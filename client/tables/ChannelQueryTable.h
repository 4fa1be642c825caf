#pragma once
// Live-channel entries.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// Whose live channel.
enum class EChannelCharType : int32_t {
    eECCT_None = 0,
    eECCT_Char1 = 1,
    eECCT_Char2 = 2,
    eECCT_Char3 = 3,
    eECCT_Char4 = 4,
};

// Live broadcast or film.
enum class EChannelType : int32_t {
    eECT_None = 0,
    eECT_Live = 1,
    eECT_Film = 2,
};

class ChannelQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ChannelQueryRow";

    int32_t m_Id = 0;
    EChannelCharType m_CharType{};
    EChannelType m_Type{};
    std::string m_Title;
    std::string m_Img;
    std::string m_FileName;
    int32_t m_ItemID = 0;
    int32_t m_UnlockNeed = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class ChannelQueryTable : public IQueryTable<ChannelQueryRow> {
public:
    static constexpr std::string_view TypeName = "ChannelQueryTable";
    ChannelQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Channel"; }
    std::string_view GetTableName() const override { return "頻道表"; }

    // The id index, then the character index over every row, whatever the id
    // index build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const ChannelQueryRow*>;
    // The entries of one channel character in table order, or nothing.
    const RowList* GetFilmsByType(EChannelCharType charType) const;

private:
    std::unordered_map<EChannelCharType, RowList> m_CharChannel;
};
