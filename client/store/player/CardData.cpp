/*
 * Turns a card's id, level, star, evolution and unlocked sublimation steps into its level and star
 * caps and its attribute values, using table rows. Construction looks up the card's row, then
 * computes caps and attributes; without a row both are skipped. Sublimation has to be summed
 * before it is used, since both calculations read the totals in SublimateData, and
 * RefreshSublimation keeps that order. CalculateAttr is const and returns nothing when a row it
 * requires is missing, so its callers here write attributes only from a complete result.
 */
#include "client/store/player/CardData.h"

#include <algorithm>
#include <limits>

#include "client/tables/AbilityQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CardSublimationQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

constexpr int32_t kAttrFirst = static_cast<int32_t>(EBaseAttrDataType::eBAD_Start);
constexpr int32_t kAttrLast = static_cast<int32_t>(EBaseAttrDataType::eBAD_End);
// A card's attribute maps hold every attribute: room for them all at once, not grown one by one.
constexpr size_t kAttrCount = static_cast<size_t>(kAttrLast - kAttrFirst + 1);

int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// a * (bonus + 100) / 100 in 32-bit integers that wrap, the division truncating.
int32_t ApplyPercent(int32_t a, int32_t bonus) { return WrapMul(a, WrapAdd(bonus, 100)) / 100; }

// Truncation toward zero; a value outside the 32-bit range (or NaN) gives the
// lowest integer, as the processor's own conversion does.
int32_t TruncToInt(float v) {
    // Written as a negated range test so that NaN, which fails both comparisons, also lands here;
    // converting such a value directly would be undefined.
    if (!(v >= -2147483648.0f && v < 2147483648.0f)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

const ZyAbilityQueryRow* Ability(int32_t id) {
    const AbilityQueryTable* table = QueryDB::Ability();
    return table ? table->GetDataByID(id) : nullptr;
}

// The sublimation level cap of a rarity: the parameter, its default when it
// cannot be read, nothing when it reads 0 or for another rarity.
std::optional<int32_t> SublimationCap(EZyRareType rare) {
    EParamIndex index;
    int32_t fallback = 0;
    switch (rare) {
        case EZyRareType::eRT_R: index = EParamIndex::e324_SublimationRMaxLv, fallback = 50; break;
        case EZyRareType::eRT_SR: index = EParamIndex::e325_SublimationSRMaxLv, fallback = 60; break;
        case EZyRareType::eRT_SSR: index = EParamIndex::e326_SublimationSSRMaxLv, fallback = 70; break;
        default: return std::nullopt;
    }
    int32_t value = 0;
    const ParameterQueryTable* param = QueryDB::Param();
    // A parameter that cannot be read and one that reads 0 differ: the first gives the default
    // cap, the second gives no cap at all.
    if (!param || !param->GetIntValue(index, value)) return fallback;
    if (value == 0) return std::nullopt;
    return value;
}

}  // namespace

SublimationData::SublimationData() {
    Attr.reserve(kAttrCount);
    for (int32_t n = kAttrFirst; n <= kAttrLast; ++n) Attr.Set(static_cast<EBaseAttrDataType>(n), 0);
}

bool SublimationData::HasUnlock(int32_t sublimationID) const {
    return std::find(UnlockList.begin(), UnlockList.end(), sublimationID) != UnlockList.end();
}

void SublimationData::ClearValue() {
    // UnlockList is kept, as RefreshSublimation rebuilds these totals from it.
    for (int32_t n = kAttrFirst; n <= kAttrLast; ++n) Attr.Set(static_cast<EBaseAttrDataType>(n), 0);
    MaxLvUp = 0;
    DateHeart = 0;
    DateEffect1.clear();
    DateEffect2.clear();
}

CardData::CardData(int32_t id, int32_t lv) : ID(id), Lv(lv), OldLv(lv) { Init(); }

CardData::CardData(int32_t id, int32_t lv, int32_t star, bool isEvolve)
    : ID(id), Lv(lv), OldLv(lv), Star(star), OldStar(star), IsEvolve(isEvolve) {
    Init();
}

void CardData::Init() {
    BaseAttr.reserve(kAttrCount);
    if (const CardQueryTable* table = QueryDB::Card()) data = table->GetDataByID(ID);
    if (!data) return;
    OldBaseAttr.reserve(kAttrCount);
    CaculateMaxLv();
    CaculateAttr();
}

void CardData::CaculateMaxLv() {
    ZY_HOTFIX("CardData.CaculateMaxLv");
    if (!data) {
        MaxStar = 1;
        MaxLv = 5;
        return;
    }
    // The rarity step assigns MaxLv afresh and the sublimation step adds to it, so they run in
    // this order, and the second must not run twice on its own. An evolved SR card starts at 50;
    // with MaxLvUp 15 it reaches 65 and the default cap brings it back to 60.
    CalculateRarityMaxLv();
    CalculateSublimationMaxLv();
}

void CardData::CalculateRarityMaxLv() {
    ZY_HOTFIX("CardData.CalculateRarityMaxLv");
    switch (GetRareType()) {
        case EZyRareType::eRT_N: MaxStar = 1, MaxLv = 5; break;
        case EZyRareType::eRT_NH: MaxStar = 1, MaxLv = 10; break;
        case EZyRareType::eRT_R: MaxStar = 5, MaxLv = IsEvolve ? 40 : 20; break;
        case EZyRareType::eRT_SR: MaxStar = 6, MaxLv = IsEvolve ? 50 : 30; break;
        case EZyRareType::eRT_SSR: MaxStar = 7, MaxLv = IsEvolve ? 60 : 40; break;
        default: break;
    }
}

void CardData::CalculateSublimationMaxLv() {
    ZY_HOTFIX("CardData.CalculateSublimationMaxLv");
    MaxLv = WrapAdd(MaxLv, SublimateData.MaxLvUp);
    if (const std::optional<int32_t> cap = SublimationCap(GetRareType())) MaxLv = std::min(MaxLv, *cap);
}

int32_t CardData::GetAttrValue(int32_t lv, int32_t startLevel, int32_t endLevel, int32_t startValue, int32_t endValue) {
    // x is how far lv lies between the two levels, 0 at startLevel and 1 at endLevel. Level 3
    // between 1 and 5 gives 0.5, so values 100 and 200 give 150. The levels must differ, or the
    // division has no usable result; CalculateAttr passes bounds 4 or 9 apart.
    const float x = static_cast<float>(WrapAdd(lv, -startLevel)) / static_cast<float>(WrapAdd(endLevel, -startLevel));
    const float high = static_cast<float>(endValue) * x;
    const float low = static_cast<float>(startValue) * (1.0f - x);
    return TruncToInt(high + low);
}

std::optional<BaseAttrMap> CardData::CalculateAttr(int32_t lv, int32_t star, bool isEvolve,
                                                   const SublimationData* sublimationData) const {
    ZY_HOTFIX_R("CardData.CalculateAttr", lv, star, isEvolve, sublimationData);
    // No row: the table logged the id when the card was made (a message of many such
    // cards logs each once, not once per lookup); the attributes stay as they are.
    if (!data) return std::nullopt;
    // Ability rows come in pairs per level band, 5 levels wide for rarity N and 10 for the rest.
    // For an SR card at level 25, k is 24 / 10 = 2, the band is 21 to 30, and the rows are
    // m_AttriID + 4 and + 5. Subtracting 1 first keeps level 20 in the band 11 to 20.
    const int32_t w = data->m_RareType == EZyRareType::eRT_N ? 5 : 10;
    const int32_t k = WrapAdd(lv, -1) / w;
    const int32_t first = WrapAdd(k * w, 1);
    const int32_t last = WrapAdd(k * w, w);
    const int32_t lowID = WrapAdd(data->m_AttriID, WrapMul(2, k));
    const ZyAbilityQueryRow* low = Ability(lowID);
    const ZyAbilityQueryRow* high = Ability(WrapAdd(lowID, 1));
    const ZyAbilityQueryRow* starRow = Ability(WrapAdd(data->m_StarID, WrapAdd(star, -1)));
    const ZyAbilityQueryRow* evolveRow = isEvolve ? Ability(data->m_EvolveID) : nullptr;
    // A missing star row is no error: the star step is then skipped below. The two band rows are
    // required, and so is the evolution row when isEvolve is set.
    if (!low || !high || (isEvolve && !evolveRow)) {
        engine::Debug::LogError(engine::Format(
            "CardData: card {0} at level {1} lacks an ability row of its formula; its attributes stay as they are", ID,
            lv));
        return std::nullopt;
    }
    BaseAttrMap result;
    result.reserve(kAttrCount);
    for (int32_t n = kAttrFirst; n <= kAttrLast; ++n) {
        // Each percentage truncates, so the order counts: 105 with a star bonus of 10 gives 115,
        // and an evolution bonus of 20 on that gives 138. The sublimation bonus comes last and is
        // not scaled by either.
        int32_t a = GetAttrValue(lv, first, last, low->GetValue(n), high->GetValue(n));
        if (starRow) a = ApplyPercent(a, starRow->GetValue(n));
        if (isEvolve) a = ApplyPercent(a, evolveRow->GetValue(n));
        if (sublimationData)
            if (const int32_t* bonus = sublimationData->Attr.Find(static_cast<EBaseAttrDataType>(n))) a = WrapAdd(a, *bonus);
        result.Set(static_cast<EBaseAttrDataType>(n), a);
    }
    return result;
}

// Only a strictly larger value takes over, so a tie goes to the lower attribute number: 30, 50,
// 50, 10 gives 2. The result is 0 when no value is positive.
int32_t CardData::MaxTypeOf(const BaseAttrMap& attrs) {
    int32_t best = 0;
    int32_t bestKey = 0;
    for (int32_t n = kAttrFirst; n <= kAttrLast; ++n) {
        const int32_t* v = attrs.Find(static_cast<EBaseAttrDataType>(n));
        if (v && *v > best) {
            best = *v;
            bestKey = n;
        }
    }
    return bestKey;
}

// Sets OldBaseAttr along with BaseAttr, so the two agree afterwards; RefreshSublimation writes
// BaseAttr alone and leaves the earlier values in OldBaseAttr.
void CardData::CaculateAttr() {
    ZY_HOTFIX("CardData.CaculateAttr");
    const std::optional<BaseAttrMap> attrs = CalculateAttr(Lv, Star, IsEvolve, &SublimateData);
    if (!attrs) return;
    if (BaseAttr.empty() && OldBaseAttr.empty()) {
        // A new card: the same entries in the same order, copied whole.
        BaseAttr = *attrs;
        OldBaseAttr = *attrs;
    } else {
        for (const auto& [key, value] : *attrs) {
            BaseAttr.Set(key, value);
            OldBaseAttr.Set(key, value);
        }
    }
    MaxType = MaxTypeOf(*attrs);
}

bool CardData::RefreshSublimation() {
    ZY_HOTFIX_R("CardData.RefreshSublimation");
    // Clearing first makes this a rebuild from UnlockList; without it a second call would add each
    // step's bonus again.
    SublimateData.ClearValue();
    const CardSublimationQueryTable* table = QueryDB::CardSublimation();
    for (int32_t id : SublimateData.UnlockList) {
        const CardSublimationQueryRow* row = table ? table->GetDataByID(id) : nullptr;
        if (!row) continue;
        switch (row->m_UnlockType) {
            case ESublimationUnlockType::eSUT_None: {
                // The array starts at 0 while attributes start at kAttrFirst, hence the offset
                // below; its four entries have to cover the whole attribute range.
                const int32_t add[] = {row->m_Attr1, row->m_Attr2, row->m_Attr3, row->m_Attr4};
                for (int32_t n = kAttrFirst; n <= kAttrLast; ++n) {
                    int32_t& v = SublimateData.Attr[static_cast<EBaseAttrDataType>(n)];
                    v = WrapAdd(v, add[n - kAttrFirst]);
                }
                break;
            }
            case ESublimationUnlockType::eSUT_LevelBound: SublimateData.MaxLvUp = WrapAdd(SublimateData.MaxLvUp, row->m_Var1); break;
            case ESublimationUnlockType::eSUT_Heart: SublimateData.DateHeart = WrapAdd(SublimateData.DateHeart, row->m_Var1); break;
            case ESublimationUnlockType::eSUT_Date:
                if (row->m_Var1 != 0) SublimateData.DateEffect1.push_back(row->m_Var1);
                if (row->m_Var2 != 0) SublimateData.DateEffect2.push_back(row->m_Var2);
                break;
            default: break;  // eSUT_Item and unknown kinds add nothing
        }
    }
    // Computed before anything is written: a missing row leaves caps and attributes alone.
    const std::optional<BaseAttrMap> attrs = CalculateAttr(Lv, Star, IsEvolve, &SublimateData);
    // On false the totals in SublimateData have already been rebuilt; only the caps, BaseAttr and
    // MaxType are unchanged.
    if (!attrs) return false;
    CaculateMaxLv();
    for (const auto& [key, value] : *attrs) BaseAttr.Set(key, value);
    MaxType = MaxTypeOf(*attrs);
    return true;
}

// These are the unevolved caps of CalculateRarityMaxLv, repeated without sublimation; a change to
// one has to be made in both.
int32_t CardData::GetMaxLevelBeforeEvolved() const {
    ZY_HOTFIX_R("CardData.GetMaxLevelBeforeEvolved");
    switch (GetRareType()) {
        case EZyRareType::eRT_R: return 20;
        case EZyRareType::eRT_SR: return 30;
        case EZyRareType::eRT_SSR: return 40;
        default: return 0;
    }
}

int32_t CardData::GetMaxLevelAfterEvolved() const {
    ZY_HOTFIX_R("CardData.GetMaxLevelAfterEvolved");
    switch (GetRareType()) {
        case EZyRareType::eRT_R: return 40;
        case EZyRareType::eRT_SR: return 50;
        case EZyRareType::eRT_SSR: return 60;
        default: return 0;
    }
}

int32_t CardData::GetEvolveCost() const {
    ZY_HOTFIX_R("CardData.GetEvolveCost");
    EParamIndex index;
    switch (GetRareType()) {
        case EZyRareType::eRT_R: index = EParamIndex::e321_EvolveRCost; break;
        case EZyRareType::eRT_SR: index = EParamIndex::e322_EvolveSRCost; break;
        case EZyRareType::eRT_SSR: index = EParamIndex::e323_EvolveSSRCost; break;
        default: return 0;
    }
    int32_t cost = 0;
    if (const ParameterQueryTable* param = QueryDB::Param()) param->GetIntValue(index, cost);
    return cost;
}

EZyRareType CardData::GetRareType() const { return data ? data->m_RareType : EZyRareType::eRT_None; }

bool CardData::CheckCanStarUp() const {
    ZY_HOTFIX_R("CardData.CheckCanStarUp");
    int32_t blockedStar = 0;
    switch (GetRareType()) {
        case EZyRareType::eRT_R: blockedStar = 2; break;
        case EZyRareType::eRT_SR: blockedStar = 3; break;
        case EZyRareType::eRT_SSR: blockedStar = 4; break;
        default: return false;
    }
    // One star per rarity is blocked until the card is evolved: an unevolved SR card is refused at
    // star 3 and accepted at star 2 or 4. MaxStar plays no part here.
    return !(Star == blockedStar && !IsEvolve);
}
