#pragma once
// Steps of the achievement chains.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/OrderedMap.h"

// Achievement pages.
enum class EAchievementFlag : int32_t {
    eAF_None = 0,
    eAF_Type1 = 1,
    eAF_Type2 = 2,
    eAF_Type3 = 3,
    eAF_Type4 = 4,
    eAF_Max = 5,
};

// What an achievement counts.
enum class EAchievementType : int32_t {
    eAT_None = 0,
    eAT_Type1 = 1,
    eAT_Type2 = 2,
    eAT_Type3 = 3,
    eAT_Type4 = 4,
    eAT_Type5 = 5,
    eAT_Type6 = 6,
    eAT_Type7 = 7,
    eAT_Type8 = 8,
    eAT_Type9 = 9,
    eAT_Type10 = 10,
    eAT_Type11 = 11,
    eAT_Type12 = 12,
    eAT_Type13 = 13,
    eAT_Type14 = 14,
    eAT_Type15 = 15,
    eAT_Type16 = 16,
    eAT_Type17 = 17,
    eAT_Type18 = 18,
    eAT_Type19 = 19,
    eAT_Type20 = 20,
    eAT_Type21 = 21,
    eAT_Type22 = 22,
    eAT_Type23 = 23,
    eAT_Type24 = 24,
    eAT_Max = 25,
};

// Achievement rewards.
enum class EAchievementRewardType : int32_t {
    eART_None = 0,
    eART_Itemmall = 1,
    eART_Coin = 2,
    eART_Item = 3,
    eART_HP = 4,
    eART_Date = 5,
};

class AchievementQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "AchievementQueryRow";

    int32_t m_ID = 0;
    EAchievementFlag m_achievementFlag{};
    std::string m_achievementName;
    int32_t m_group = 0;
    int32_t m_groupID = 0;
    std::string m_content;
    EAchievementType m_achievementType{};
    int32_t m_achievementTypeValue1 = 0;
    int32_t m_achievementTypeValue2 = 0;
    int32_t m_achievementTypeValue3 = 0;
    EAchievementRewardType m_rewardType{};
    int32_t m_achievementRewardTypeValue1 = 0;
    int32_t m_achievementRewardTypeValue2 = 0;

    int32_t ID() const override { return m_ID; }
    static QueryFields Fields();
};

class AchievementQueryTable : public IQueryTable<AchievementQueryRow> {
public:
    static constexpr std::string_view TypeName = "AchievementQueryTable";
    AchievementQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Achievement"; }
    std::string_view GetTableName() const override { return "成就表"; }

    // The id index, then the type, page and chain indexes; those are built only
    // when the id index build succeeded. A chain step that comes twice keeps its
    // first row and is reported (the build then answers false).
    bool RuntimeInitQueryTable() override;

    // Achievements by id, in table order.
    using IdMap = engine::OrderedMap<int32_t, const AchievementQueryRow*>;
    // The achievements that count one action, or nothing.
    const IdMap* GetAchievementByType(EAchievementType type) const;
    // The achievements of one page, or nothing.
    const IdMap* GetAchievementByType(EAchievementFlag flag) const;
    // The step of a chain, or nothing.
    const AchievementQueryRow* GetDataByGroupID(int32_t group, int32_t groupID) const;
    // False when the chain holds a later step than `groupID`; true otherwise,
    // also for an absent chain.
    bool IsLastGroupData(int32_t group, int32_t groupID) const;

private:
    std::unordered_map<EAchievementType, IdMap> m_AllAchievementGoal;
    std::unordered_map<EAchievementFlag, IdMap> m_AchievementFlag;
    std::unordered_map<int32_t, std::unordered_map<int32_t, const AchievementQueryRow*>> m_AchievementGroup;
};
