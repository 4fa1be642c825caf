#pragma once
// Daily and weekly missions of the calendar.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"

// Daily or weekly.
enum class EMissionType : int32_t {
    EMT_None = 0,
    EMT_Daily = 1,
    EMT_Weekly = 2,
};

// What a mission asks of the player.
enum class EMissionActionType : int32_t {
    EMA_None = 0,
    EMA_PVPWin = 1,
    EMA_PVPFinish = 2,
    EMA_NormalFinish = 3,
    EMA_Normal3Star = 4,
    EMA_HardFinish = 5,
    EMA_Hard3Star = 6,
    EMA_FanLvUp = 7,
    EMA_CardDecompose = 8,
    EMA_CardLvUp = 9,
    EMA_FriendHp = 10,
    EMA_NormalGacha = 11,
    EMA_SpecialGacha = 12,
    EMA_Date = 13,
    EMA_Part = 14,
    EMA_ShowFinish = 15,
    EMA_CatFeed = 16,
    EMA_CatTreasure = 17,
};

class MissionQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "MissionQueryRow";
    static constexpr int32_t unlockStagesIndex = 13;

    MissionQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_ID = 0;
    std::string m_missionName;
    EMissionType m_Type{};
    int32_t m_levelLimit = 0;
    EMissionActionType m_actionType{};
    int32_t m_actionValue01 = 0;
    int32_t m_actionValue02 = 0;
    int32_t m_time = 0;
    int32_t m_finishActivity = 0;
    int32_t m_finishMoney = 0;
    int32_t m_finishExp = 0;
    int32_t m_finishItemID = 0;
    int32_t m_finishItemNum = 0;
    std::vector<int32_t> m_UnlockStages;

    int32_t ID() const override { return m_ID; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    static QueryFields Fields();

private:
    static constexpr int32_t kSpecialColumns[] = {unlockStagesIndex};
};

class MissionQueryTable : public IQueryTable<MissionQueryRow> {
public:
    static constexpr std::string_view TypeName = "MissionQueryTable";
    MissionQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Mission"; }
    std::string_view GetTableName() const override { return "活躍任務表"; }

    // The id index, then the type index over every row, whatever the id index
    // build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const MissionQueryRow*>;
    // The daily or weekly missions in table order, or nothing.
    const RowList* GetTypeListByType(EMissionType type) const;

private:
    std::unordered_map<EMissionType, RowList> m_MissionType;
};
