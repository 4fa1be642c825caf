#pragma once
// The character store (DB::Char()): the player record, favor per male lead and
// the pending favor level-up, the story end-way values, dialog selections, the
// displayed base-attribute totals and the feature locks, plus the random name
// suggestions of the naming screens. Replaced whole by DB.ReSet; nothing else
// clears it, and the favor records only grow.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/store/core/SystemLockData.h"
#include "client/store/player/CharData.h"
#include "client/store/player/CharRecords.h"
#include "client/store/player/SelectGroup.h"

class ValueChangeData;

namespace ZyType {
enum class EEndWayType : int32_t { EEW_None = 0, EEW_Way1 = 1, EEW_Way2 = 2 };
}  // namespace ZyType

class CharDB {
public:
    using EEndWayType = ZyType::EEndWayType;
    using FavorMap = std::map<int32_t, FavorData>;

    // A new player record with its four base attributes (level 1, not yet sent),
    // every feature locked, displayed totals 1.
    CharDB();

    ::CharData* GetCharData() { return m_CharData.get(); }
    const ::CharData* GetCharData() const { return m_CharData.get(); }
    DisplayCharData& DisplayData() { return m_DisplayData; }
    std::map<ECharType, FavorMap>& RelationValue() { return m_RelationValue; }
    FavorLevelUpData& FavorLevelUp() { return m_FavorLevelUpData; }
    std::map<EEndWayType, int32_t>& WayValue() { return m_WayValue; }
    SystemLockData& GetSystemLockData() { return m_SystemLockData; }

    // --- favor (kind and id of the character) ---
    // The server's values; a rise of a known record is shown (chat scene, favor
    // window or its refresh).
    void UpdateRelation(ECharType kind, int32_t id, int32_t lv, int32_t favor);
    int32_t GetRelationValueByTypeID(ECharType kind, int32_t id) const;
    // 1 for an unknown character.
    int32_t GetRelationLvByTypeID(ECharType kind, int32_t id) const;
    float GetRelationExpPerByTypeID(ECharType kind, int32_t id) const;
    std::pair<float, float> GetRelationExp(ECharType kind, int32_t id) const;
    std::string GetRelationExpByTypeID(ECharType kind, int32_t id) const;
    FavorData* GetFavorData(ECharType kind, int32_t id);

    // --- end ways, selections, totals, names, locks ---
    int32_t GetRoadBytType(EEndWayType way) const;
    void UpdateRelationEndWay(const ValueChangeData& data);
    const SelectGroup* GetSelect(int32_t id) const;
    void AddSelectData(int32_t id, int32_t select);
    int32_t AllCharValue() const;
    // The show team's reputation: the cards of team 6's first six slots.
    int32_t ShowTeamAllValue() const;
    int32_t GetReputation() const;
    void UpdateSystemLockData(bool isInit, int32_t lockID, bool isLock, bool hasExeNoviceTeach);
    std::string RandomSurName() const;
    std::string RandomGiveName() const;
    // Local experience gain (nothing calls it): old values kept, level from the table.
    void GetExp(int32_t amount);

    std::unique_ptr<::CharData> m_CharData;
    DisplayCharData m_DisplayData;
    std::map<ECharType, FavorMap> m_RelationValue;
    FavorLevelUpData m_FavorLevelUpData;
    std::map<EEndWayType, int32_t> m_WayValue;
    std::vector<SelectGroup> m_SelectDatas;
    SystemLockData m_SystemLockData;
};
