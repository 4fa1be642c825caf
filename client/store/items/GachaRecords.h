#pragma once
// The draw records of the item mall: one entry of a gacha's pool (kept and
// cached by the item mall, filled by its flow) and one drawn item.
#include <cstdint>

class CacheWriter;
class CacheReader;

// One entry of a gacha's pool; every field as the item-mall flow sends it.
struct GachaInfoData {
    uint32_t m_GachaID = 0;
    uint32_t m_Index = 0;    // the entry's index in its gacha (a puzzle gacha's piece)
    uint32_t m_GroupID = 0;  // group 1: the fixed contents the item window lists
    uint32_t m_GoodsID = 0;  // the item given
    uint32_t m_DropProb = 0;
    uint32_t m_DropAmount = 0;  // amount given per draw
    uint32_t m_AccumulateTimes = 0;
    uint32_t m_CertainID = 0;
    uint32_t m_AccumulateTimes2 = 0;
    uint32_t m_CertainID2 = 0;
    uint32_t m_ResetTarget = 0;
    uint32_t m_ExclusiveID = 0;  // a puzzle piece's rarity
};
void CacheWrite(CacheWriter& w, const GachaInfoData& d);
void CacheRead(CacheReader& r, GachaInfoData& d);

// One drawn item.
class GachaResultData {
public:
    GachaResultData() = default;
    GachaResultData(int32_t itemId, int32_t amount) : m_ItemId(itemId), m_Amount(amount) {}

    // A card that every owned copy of came from this draw: the item is a card
    // whose owned count equals the amount drawn.
    bool IsNew() const;

    int32_t m_ItemId = 0;
    int32_t m_Amount = 0;
};
