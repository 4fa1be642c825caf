#pragma once
// Travelling-pet events: indoor events, outdoor trips, treasures.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

// Kinds of pet event.
enum class ECatEventType : int32_t {
    eCET_None = 0,
    eCET_InDoor = 1,
    eCET_OutDoor = 2,
    eCET_Cat = 3,
    eCET_NoviceTeaching = 4,
};

// Requirements on a decoration.
enum class ECatDecoLimit : int32_t {
    eCDL_None = 0,
    eCDL_Yes = 1,
    eCDL_No = 2,
    eCEL_Both = 3,
};

// Rewards of a pet event.
enum class ENormalRewardType : int32_t {
    eAR_None = 0,
    eAR_Item = 1,
    eAR_Line = 2,
    eAR_FB = 3,
    eAR_News = 4,
};

class CatQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "CatQueryRow";
    static constexpr int32_t PetClassIndex = 16;

    CatQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_Id = 0;
    ECatEventType m_EventType{};
    int32_t m_LoveLimit = 0;
    ECatDecoLimit m_Deco1Limit{};
    ECatDecoLimit m_Deco2Limit{};
    ECatDecoLimit m_Deco3Limit{};
    int32_t m_LoveCost = 0;
    int32_t m_TriggerRate = 0;
    int32_t m_LastTime = 0;
    ENormalRewardType m_RewardType{};
    int32_t m_RewardValue1 = 0;
    int32_t m_RewardValue2 = 0;
    int32_t m_RewardMsgID = 0;
    int32_t m_TreasureLvUpIndex = 0;
    int32_t m_LvUpPriceUnit = 0;
    int32_t m_LvUpPrice = 0;
    std::vector<int32_t> m_PetClass;

    int32_t ID() const override { return m_Id; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    static QueryFields Fields();

private:
    static constexpr int32_t kSpecialColumns[] = {PetClassIndex};
};

class CatQueryTable : public IQueryTable<CatQueryRow> {
public:
    static constexpr std::string_view TypeName = "CatQueryTable";
    CatQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_Cat"; }
    std::string_view GetTableName() const override { return "旅貓表"; }

    // The id index, then the indoor and outdoor event lists over every row,
    // whatever the id index build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const CatQueryRow*>;
    // The indoor (type 1) and outdoor (type 2) events in table order; empty
    // when the table has none.
    const RowList& GetInnerEvents() const { return m_InnerQueryRows; }
    const RowList& GetOutdoorEvents() const { return m_OutdoorQueryRows; }

private:
    RowList m_InnerQueryRows;
    RowList m_OutdoorQueryRows;
};
