#pragma once
// One row per level number; each ladder (player, card by rarity, attribute, show rank, expert,
// star, re-sign) reads its own columns.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
};
