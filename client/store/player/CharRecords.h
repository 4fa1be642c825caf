#pragma once
// The small records of the character store and of the stores beside it: favor
// per male lead and the last favor level-up, the displayed base-attribute totals,
// card fragment stacks, stars per chapter and owned experts.
#include <cstdint>

#include "client/tables/TableEnums.h"
#include "client/store/player/CardData.h"
#include "engine/core/OrderedMap.h"

class ZyCardQueryRow;
class ZyExpertQueryRow;

// Favor with one character: level, points (cumulative over levels) and the
// points before the last server update.
class FavorData {
public:
    FavorData() = default;
    FavorData(int32_t lv, int32_t favor) : m_Lv(lv), m_Favor(favor), m_OldFavor(favor) {}
    int32_t m_Lv = 0;
    int32_t m_Favor = 0;
    int32_t m_OldFavor = 0;
};

// The last favor level-up the server sent.
class FavorLevelUpData {
public:
    void UpdateFavorLevelUpData(int32_t mainActorID, int32_t oriLevel, int32_t nowLevel) {
        m_MainActorID = mainActorID;
        m_OriLevel = oriLevel;
        m_NowLevel = nowLevel;
    }
    int32_t m_MainActorID = 0;
    int32_t m_OriLevel = 0;
    int32_t m_NowLevel = 0;
};

// The displayed total of each base attribute: its level's value plus the
// experts' bonus.
class DisplayCharData {
public:
    // 0 for a key it lacks.
    int32_t GetAttr(EBaseAttrDataType type) const;
    // Rebuilds the totals, keys in their current order, from the player record
    // and the card store of the store root; keys the record lacks are dropped. A
    // level the table lacks keeps that key's last total (the lookup logs it).
    void CaculateAttr();

    BaseAttrMap m_BaseAttr;
};

// A card fragment stack: the card, the fragments held, the card's row.
class ClipData {
public:
    ClipData(int32_t id, int32_t num);
    // Enough fragments to compose the card (false without a row).
    bool IsEnough() const;
    int32_t ID = 0;
    int32_t Num = 0;
    const ZyCardQueryRow* data = nullptr;
};

// Stars reached in one chapter of a stage class and type.
class ChapterStarData {
public:
    ChapterStarData() = default;
    ChapterStarData(int32_t stageClassType, int32_t stageType, int32_t chapter, int32_t starAmount)
        : m_StageClassType(stageClassType), m_StageType(stageType), m_Chapter(chapter), m_StarAmount(starAmount) {}
    int32_t m_StageClassType = 0;
    int32_t m_StageType = 0;
    int32_t m_Chapter = 0;
    int32_t m_StarAmount = 0;
};

// An owned expert: its level and the value that level gives.
class ExpertData {
public:
    ExpertData(int32_t id, int32_t lv);
    // Value = the level row's expert value; a level the table lacks keeps the value.
    void CaculateValue();
    int32_t ID = 0;
    int32_t Lv = 0;
    const ZyExpertQueryRow* data = nullptr;
    int32_t Value = 0;
};
