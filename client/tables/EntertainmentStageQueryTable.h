#pragma once
// Stages of the show activity.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// The lead a show stage belongs to.
enum class EEntertainBoyType : int32_t {
    eEBT_None = 0,
    eEBT_Char1 = 1,
    eEBT_Char2 = 2,
    eEBT_Char3 = 3,
    eEBT_Char4 = 4,
};

class EntertainmentStageQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "EntertainmentStageQueryRow";

    int32_t m_Id = 0;
    int32_t m_StageRank = 0;
    int32_t m_Reputation = 0;
    std::string m_Background;
    int32_t m_TitleID = 0;
    int32_t m_PerformChar = 0;
    int32_t m_Time = 0;
    int32_t m_Score = 0;
    int32_t m_PassDropID = 0;
    int32_t m_PassDropNum = 0;
    int32_t m_RandomRate = 0;
    int32_t m_RandomDropID = 0;
    int32_t m_GoldReward = 0;
    int32_t m_ExpReward = 0;
    EEntertainBoyType m_CharType{};
    int32_t m_ExtraScore = 0;
    int32_t m_ShowReward = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class EntertainmentStageQueryTable : public IQueryTable<EntertainmentStageQueryRow> {
public:
    static constexpr std::string_view TypeName = "EntertainmentStageQueryTable";
    EntertainmentStageQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_EntertainmentStage"; }
    std::string_view GetTableName() const override { return "娛樂通告關卡表"; }

    // The id index, then the rank index over every row, whatever the id index
    // build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const EntertainmentStageQueryRow*>;
    // The stages of a rank in table order, or nothing.
    const RowList* GetListByRank(int32_t rank) const;

private:
    std::unordered_map<int32_t, RowList> m_ShowRankDic;
};
