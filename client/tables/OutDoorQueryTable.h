#pragma once
// Outings: dates at places, each with the dialogue event it plays.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

// Where an outing goes.
enum class EOutDoorType : int32_t {
    eODT_None = 0,
    eODT_Char1Home = 1,
    eODT_Char2Home = 2,
    eODT_Char3Home = 3,
    eODT_Char4Home = 4,
    eODT_Place1 = 5,
    eODT_Place2 = 6,
    eODT_Place3 = 7,
    eODT_Place4 = 8,
    eODT_Place5 = 9,
    eODT_Other = 10,
};

// Normal, special or event outings.
enum class EOutDoorEventType : int32_t {
    eODT_None = 0,
    eODT_Normal = 1,
    eODT_Special = 2,
    eODT_Activity = 3,
};

// The lead whose favour an outing changes.
enum class EOutDoorFavorType : int32_t {
    eODFT_None = 0,
    eODFT_Char1 = 1,
    eODFT_Char2 = 2,
    eODFT_Char3 = 3,
    eODFT_Char4 = 4,
};

// What an outing needs of the one before it.
enum class EOutDoorUnlockType : int32_t {
    eODUT_None = 0,
    eODUT_Unlock = 1,
    eODUT_UnlockAndRead = 2,
};

class OutDoorQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "OutDoorQueryRow";
    static constexpr int32_t unlockType = 13;
    static constexpr int32_t unlockID = 14;

    OutDoorQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_Id = 0;
    EOutDoorType m_Type{};
    EOutDoorEventType m_EventType{};
    int32_t m_EventGroup = 0;
    std::string m_EventFile;
    std::string m_EventName;
    std::string m_EventIcon;
    int32_t m_EventRate = 0;
    int32_t m_DateNeed = 0;
    int32_t m_Record = 0;
    int32_t m_MemoryID = 0;
    EOutDoorFavorType m_FavorType{};
    int32_t m_Favor = 0;
    std::vector<EZyEventType> m_UnlockEventType;
    std::vector<int32_t> m_UnlockEventID;
    std::string m_UnlockIcon;
    int32_t m_Info = 0;
    EOutDoorUnlockType m_UnlockType{};
    int32_t m_UnlockID = 0;

    int32_t ID() const override { return m_Id; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    // The event-type reader of the import: any text is kept, as ToInt reads it.
    static bool SetEeventType(std::string_view text, EZyEventType& value);
    static QueryFields Fields();

private:
    static constexpr int32_t kSpecialColumns[] = {unlockType, unlockID};
};

class OutDoorQueryTable : public IQueryTable<OutDoorQueryRow> {
public:
    static constexpr std::string_view TypeName = "OutDoorQueryTable";
    OutDoorQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_OutDoor"; }
    std::string_view GetTableName() const override { return "外出表"; }

    // The id index, then the event-group and type indexes over every row,
    // whatever the id index build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const OutDoorQueryRow*>;
    // Event group -> its event outings (event type 3), in table order. Readable
    // by every part (the registry hands out const tables).
    engine::OrderedMap<int32_t, RowList> m_ActivityList;
    // Outing type -> event type -> outings, in table order. Readable by every part.
    engine::OrderedMap<EOutDoorType, engine::OrderedMap<EOutDoorEventType, RowList>> m_TypeList;

    // The event outings of a group, or the shared empty list.
    const RowList& GetActivityOutDoorByGroup(int32_t group) const;
    // The outings of that type and event type, or the shared empty list.
    const RowList& GetOutDoorByType(EOutDoorType type, EOutDoorEventType eventType) const;
    // One event outing of the group, picked by m_EventRate: a draw below the sum
    // of the weights, then the first outing whose running total is greater than
    // the draw, so a weight of 0 (or below) is never picked while another weight
    // is positive. A group whose weights are all 0 gives its first outing;
    // nothing for an absent group.
    const OutDoorQueryRow* GetActivityOutDoorByGroupRate(int32_t group) const;

private:
    const RowList m_EmptyList;
};
