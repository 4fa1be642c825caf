#pragma once
// One character card as the client knows it: what the server sends (level,
// experience, star, evolved flag, copies, sublimation steps), the values before
// the last update for the growth animations, and what the client computes from
// the tables: the four attributes at any level, star and evolve state, the caps
// by rarity and the sublimation bonuses.
//
// The attribute formula runs in single precision with its two products formed
// apart (the client library is built without floating-point contraction), so
// every platform gets the same integers:
//   value = trunc(high * x + low * (1 - x)),  x = (lv - first) / (last - first)
// then * (star value + 100) / 100, * (evolve value + 100) / 100, + sublimation.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/tables/TableEnums.h"
#include "client/common/Refresh.h"
#include "engine/core/OrderedMap.h"

class ZyCardQueryRow;
enum class EZyRareType : int32_t;

// Four attributes a card: held in the map itself, no allocation per map.
using BaseAttrMap = engine::OrderedMap<EBaseAttrDataType, int32_t, std::hash<EBaseAttrDataType>, 4>;

// The sublimation state of one card: the unlocked steps and what they add.
class SublimationData {
public:
    SublimationData();
    bool HasUnlock(int32_t sublimationID) const;
    // Bonuses back to 0 (the unlock list stays).
    void ClearValue();

    BaseAttrMap Attr;
    int32_t MaxLvUp = 0;
    int32_t DateHeart = 0;
    std::vector<int32_t> DateEffect1;
    std::vector<int32_t> DateEffect2;
    std::vector<int32_t> UnlockList;
};

// A new card, or more copies of a held one (refresh 5).
class CardUpdateData : public IRefreshData {
public:
    int32_t ID = 0;
    bool IsNew = false;
};

class CardData {
public:
    // With the card's row: the caps by rarity and the attributes of that level.
    // Without one (logged by the table): caps 5 and 1, no attributes.
    CardData(int32_t id, int32_t lv);
    CardData(int32_t id, int32_t lv, int32_t star, bool isEvolve);

    void CaculateMaxLv();
    void CalculateRarityMaxLv();
    void CalculateSublimationMaxLv();
    // The four attributes for those inputs and this card's row; nothing, logged,
    // when the row or an ability row the formula needs is missing.
    std::optional<BaseAttrMap> CalculateAttr(int32_t lv, int32_t star, bool isEvolve,
                                             const SublimationData* sublimationData) const;
    // CalculateAttr of the card's own values into BaseAttr and OldBaseAttr, and
    // MaxType; a failed computation changes nothing.
    void CaculateAttr();
    static int32_t GetAttrValue(int32_t lv, int32_t startLevel, int32_t endLevel, int32_t startValue, int32_t endValue);
    // Rebuilds the sublimation bonuses from UnlockList, then the caps, BaseAttr and
    // MaxType (not OldBaseAttr). False, logged, when the card's row or an ability
    // row is missing: then caps and attributes stay as they were.
    bool RefreshSublimation();
    int32_t GetMaxLevelBeforeEvolved() const;
    int32_t GetMaxLevelAfterEvolved() const;
    int32_t GetEvolveCost() const;
    // The row's rarity; eRT_None without a row.
    EZyRareType GetRareType() const;
    int32_t GetCardReputationValue() const { return Reputation; }
    bool CheckCanStarUp() const;
    // The attribute with the highest value (the lower key on a tie; 0 when none is above 0).
    static int32_t MaxTypeOf(const BaseAttrMap& attrs);

    int32_t ID = 0;
    int32_t Lv = 0;
    int32_t OldLv = 0;
    int32_t Exp = 0;
    int32_t OldExp = 0;
    int32_t Star = 1;
    int32_t OldStar = 1;
    int32_t MaxStar = 1;
    int32_t Num = 1;
    int32_t MaxLv = 5;
    int32_t MaxType = 0;
    int32_t Reputation = 0;
    bool ShowEvolve = false;
    bool IsEvolve = false;
    bool IsShowEvolve = true;
    const ZyCardQueryRow* data = nullptr;
    SublimationData SublimateData;
    BaseAttrMap OldBaseAttr;
    BaseAttrMap BaseAttr;
    int32_t AllAttr = 0;

private:
    void Init();
};
