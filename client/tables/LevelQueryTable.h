#pragma once
// One row per level number; each ladder (player, card by rarity, attribute, show rank, expert,
// star, re-sign) reads its own columns.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/CardQueryTable.h"
#include "client/tables/IQueryTable.h"

class ZyLevelQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyLevelQueryRow";

    int32_t m_Level = 0;
    int32_t m_CompanyExp = 0;
    int32_t m_AttrExp = 0;
    int32_t m_AttrValue = 0;
    int32_t m_HP = 0;
    int32_t m_ExpertSize = 0;
    int32_t m_ExpertGold = 0;
    int32_t m_ExpertValue = 0;
    int32_t m_NExp = 0;
    int32_t m_NHExp = 0;
    int32_t m_RExp = 0;
    int32_t m_SRExp = 0;
    int32_t m_SSRExp = 0;
    int32_t m_StarUpCost = 0;
    int32_t m_ShowLvExp = 0;
    int32_t m_ShowCDTime = 0;
    int32_t m_SignAgainCost = 0;
    int32_t m_TrainingLimit = 0;
    int32_t m_EntertainmentDailyReward = 0;
    int32_t m_ChapterKizuLimit = 0;
    int32_t m_FurniturePoint = 0;
    int32_t m_FurnitureRewardBuff = 0;

    int32_t ID() const override { return m_Level; }
    static QueryFields Fields();
};

class LevelQueryTable : public IQueryTable<ZyLevelQueryRow> {
public:
    static constexpr std::string_view TypeName = "LevelQueryTable";
    LevelQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyLevel"; }
    std::string_view GetTableName() const override { return "Zy等級表"; }

    // The ladders read row L as the row with id L, and only rows 1 to n - 1 of
    // the n rows (a band L is [threshold(L), threshold(L + 1)) for L = 1 to n - 2).

    // The card experience column of a rarity in row `level`; 0 for another
    // rarity or a level the table lacks.
    int32_t GetDataExpByIDRare(int32_t level, EZyRareType rare) const;
    // The band holding `exp`; experience in no band (at or past row n - 1's
    // threshold, or below the first) gives n - 2, a table too short for a band 1.
    int32_t GetCardLv(EZyRareType rare, int32_t exp) const;
    // Player level on m_CompanyExp. Experience at or past the threshold of row
    // n - 1 is at the top level, n - 1; below the first band it gives 1.
    int32_t GetCompanyLv(int32_t exp) const;
    // Show rank on m_ShowLvExp, as GetCompanyLv.
    int32_t GetShowLv(int32_t exp) const;
    // Base-attribute level on m_AttrExp: band L gives L + 1, experience at or
    // past the threshold of row n - 1 gives n; below the first band 1.
    int32_t GetAttrLv(int32_t exp) const;
    // m_StarUpCost of row `star`; 0 when the row is missing.
    int32_t GetStarUpCose(int32_t star) const;
    // The highest level number, walking back from the last row while the levels
    // fall; the last row's level for rows in ascending order.
    int32_t GetMaxLv() const;

private:
    using Threshold = int32_t (*)(const ZyLevelQueryRow&);
    // The band L of `exp` on a threshold column (L = 1 to n - 2), n - 1 for
    // experience at or past row n - 1's threshold, 0 when it is in no band.
    int32_t FindBand(Threshold threshold, int32_t exp) const;
};
