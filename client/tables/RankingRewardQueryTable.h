#pragma once
// Ranking reward bands of the star arena and the new voice mode.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// Star arena or new voice.
enum class ERankingRewardGroup : int32_t {
    eRRG_None = 0,
    eRRG_Star = 1,
    eRRG_NewVoice = 2,
};

// A mail or an item.
enum class ERankingRewardType : int32_t {
    eRRT_None = 0,
    eRRT_Mail = 1,
    eRRT_Item = 2,
};

class RankingRewardQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "RankingRewardQueryRow";

    int32_t m_ID = 0;
    ERankingRewardGroup m_Group{};
    int32_t m_Bound = 0;
    ERankingRewardType m_Type{};
    int32_t m_Var1 = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class RankingRewardQueryTable : public IQueryTable<RankingRewardQueryRow> {
public:
    static constexpr std::string_view TypeName = "RankingRewardQueryTable";
    RankingRewardQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_RankingReward"; }
    std::string_view GetTableName() const override { return "排行獎勵表"; }

    // The id index, then the group index over every row, whatever the id index
    // build reported (its result is the table's); each group's bands are put in
    // ascending m_Bound order, bands of equal bound in table order.
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const RankingRewardQueryRow*>;
    // The group's bands, best ranks first, or nothing.
    const RowList* GetRankingRewards(ERankingRewardGroup group) const;
    // The order of the bands: below 0 when a covers better ranks than b, 0 for
    // equal bounds, above 0 otherwise. Compares, never subtracts, so that far
    // apart bounds cannot overflow.
    static int Compare(const RankingRewardQueryRow* a, const RankingRewardQueryRow* b);

private:
    std::unordered_map<ERankingRewardGroup, RowList> m_GroupMapping;
};
