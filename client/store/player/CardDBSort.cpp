// The card lists of the card, compose, decompose, team-choice, show-team,
// training, avatar and tour-concert screens.
#include <algorithm>
#include <functional>
#include <numeric>

#include "client/store/player/CardDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

using namespace ZyType;

namespace {

using CardPtr = CardDB::CardPtr;

int32_t Rare(const CardData& c) { return static_cast<int32_t>(c.GetRareType()); }
// A missing attribute reads as 0, so it sorts like a real zero.
int32_t Attr(const CardData& c, int32_t n) {
    const int32_t* v = c.BaseAttr.Find(static_cast<EBaseAttrDataType>(n));
    return v ? *v : 0;
}
bool Down(ESortSequenceType t) { return t == ESortSequenceType::eSST_Down; }

// -1, 0 or 1 for a before, equal to or after b in the direction.
int Cmp(int32_t a, int32_t b, bool down) {
    if (a == b) return 0;
    return (down ? a > b : a < b) ? -1 : 1;
}

// A sort key: what it reads of a card, and whether larger values come first.
struct Key {
    // 64-bit so that negating the lowest 32-bit value cannot overflow, and so that a key can use a
    // number beyond the 32-bit range, as FilterWork does for cards outside the team.
    std::function<int64_t(const CardData&)> value;
    bool down = false;
};

// Sorts by the keys in order (the first that differs decides), then the card id
// ascending. Each key is read once per card, not per comparison: a card's row and
// values lie apart in memory, and a list of many cards is compared many times each.
// Stable: entries that tie on every key and the id (an evolved card and its unevolved
// copy) keep the list's order, so the same store gives the same list.
void SortBy(CardDB::CardList& list, std::initializer_list<Key> keys) {
    const size_t width = keys.size() + 1;
    std::vector<int64_t> values(list.size() * width);
    for (size_t i = 0; i < list.size(); ++i) {
        int64_t* row = &values[i * width];
        // A descending key is stored negated, so one ascending comparison serves both directions.
        // Level 30 descending, rarity 2 ascending and id 7 become the row -30, 2, 7, which sorts
        // before -20, 1, 3.
        for (const Key& k : keys) *row++ = k.down ? -k.value(*list[i]) : k.value(*list[i]);
        *row = list[i]->ID;
    }
    std::vector<size_t> order(list.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Indices are sorted instead of the cards, so each row of values stays where it was computed
    // and needs no moving.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int64_t* x = &values[a * width];
        const int64_t* y = &values[b * width];
        return std::lexicographical_compare(x, x + width, y, y + width);
    });
    CardDB::CardList sorted;
    sorted.reserve(list.size());
    for (size_t i : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

// Card-page order s (0 rarity, 1 level, 2 star first); no sort for 3 or more.
void SortCardPage(CardDB::CardList& list, int32_t s, int32_t disturbID) {
    // The keys are all descending. With s = 1, a level 40 card comes before a level 30 one of
    // higher rarity; rarity decides only between equal levels.
    const Key rare{[](const CardData& c) { return Rare(c); }, true};
    const Key lv{[](const CardData& c) { return c.Lv; }, true};
    const Key star{[](const CardData& c) { return c.Star; }, true};
    // The disturbed card first (none without one).
    const Key disturb{[disturbID](const CardData& c) { return disturbID != 0 && c.ID == disturbID ? 1 : 0; }, true};
    switch (s) {
        case 0: SortBy(list, {disturb, rare, lv, star}); break;
        case 1: SortBy(list, {disturb, lv, rare, star}); break;
        case 2: SortBy(list, {disturb, star, rare, lv}); break;
        default: break;
    }
}

// Compose order, and the fragment order with `down`: IsEnough first, then rarity;
// the other direction puts the records without IsEnough first, rarity ascending.
void SortClips(CardDB::ClipList& clips, bool down) {
    auto rare = [](const ClipData& c) { return c.data ? static_cast<int32_t>(c.data->m_RareType) : 0; };
    // The direction applies to the first two keys but not to the id. Going down, a record with
    // IsEnough of rarity 2 precedes one of rarity 1, and both precede a rarity 5 record without
    // it.
    std::sort(clips.begin(), clips.end(), [&](const ClipData& a, const ClipData& b) {
        if (int c = Cmp(a.IsEnough() ? 1 : 0, b.IsEnough() ? 1 : 0, down)) return c < 0;
        if (int c = Cmp(rare(a), rare(b), down)) return c < 0;
        return a.ID < b.ID;
    });
}

// ECardSortType2, 3 and 4 number their groups 1 to 5 alike, so one mapping on the raw value serves
// them. 0 and the attribute and star choices of ECardSortType2 (6 to 10) fall through to the whole
// set.
ECardUIToggleType TabOf(int32_t sortType) {
    switch (sortType) {
        case 1: return ECardUIToggleType::eBT_Boy1;
        case 2: return ECardUIToggleType::eBT_Boy2;
        case 3: return ECardUIToggleType::eBT_Boy3;
        case 4: return ECardUIToggleType::eBT_Boy4;
        case 5: return ECardUIToggleType::eBT_Other;
        default: return ECardUIToggleType::eBT_All;
    }
}

// EFilterTeamType values 1 to 4 are used directly as attribute numbers, so the two enums must keep
// the same numbering.
int32_t TeamKey(const CardData& c, EFilterTeamType type) {
    return type == EFilterTeamType::EFT_All ? c.AllAttr : Attr(c, static_cast<int32_t>(type));
}

// A card must pass both toggle sets. A filter lacking key 1 or key 2 therefore lets nothing
// through, rather than everything.
bool Passes(const CardDB::CardFilter& filter, const CardData& card) {
    return CardDB::CheckFilter2(filter, card.data) && CardDB::CheckFilter3(filter, card.data);
}

// The result refers into filter, or to a static empty vector that outlives the call, so no copy is
// made; it must not be used after filter is gone.
const std::vector<bool>& Entries(const CardDB::CardFilter& filter, int32_t key) {
    static const std::vector<bool> none;
    auto it = filter.find(key);
    return it == filter.end() ? none : it->second;
}

}  // namespace

// The list is new but the records are shared with the store: reordering it changes nothing there,
// while writing to a card does.
CardDB::CardList CardDB::AllCards() const {
    CardList list;
    list.reserve(m_Cards.size());
    for (const auto& [id, card] : m_Cards) list.push_back(card);
    return list;
}

// Tabs 0 to 3 stand for m_CharTypeNum 1 to 4, hence the + 1. A card without a row is in no tab,
// not even eBT_All.
bool CardDB::IsInTab(const ZyCardQueryRow* row, ECardUIToggleType uiType) {
    if (!row) return false;
    switch (uiType) {
        case ECardUIToggleType::eBT_Boy1:
        case ECardUIToggleType::eBT_Boy2:
        case ECardUIToggleType::eBT_Boy3:
        case ECardUIToggleType::eBT_Boy4:
            return row->m_CardType == ECharType::ECT_Man && row->m_CharTypeNum == static_cast<int32_t>(uiType) + 1;
        case ECardUIToggleType::eBT_Other: return row->m_CardType == ECharType::ECT_Other;
        case ECardUIToggleType::eBT_All: return true;
        default: return false;
    }
}

// The unevolved entry is a fresh record built from id, level and star, so its caps and attributes
// are computed without evolution, and writes to it do not reach the store. The list can thus hold
// two entries with one id.
CardDB::CardList CardDB::GetCardsByUIType(ECardUIToggleType uiType, bool sort) const {
    ZY_HOTFIX_R("CardDB.GetCardsByUIType", uiType, sort);
    CardList list;
    for (const auto& [id, card] : m_Cards) {
        if (!IsInTab(card->data, uiType)) continue;
        list.push_back(card);
        // The same card shown unevolved, right after it.
        if (card->IsEvolve) list.push_back(std::make_shared<CardData>(card->ID, card->Lv, card->Star, false));
    }
    // Must be stable: the unevolved entry has the same id as its original and has to stay directly
    // behind it.
    if (sort) std::stable_sort(list.begin(), list.end(), [](const CardPtr& a, const CardPtr& b) { return a->ID < b->ID; });
    return list;
}

CardDB::CardList CardDB::GetCanDecomposeCardsByUIType(ECardUIToggleType uiType) const {
    ZY_HOTFIX_R("CardDB.GetCanDecomposeCardsByUIType", uiType);
    CardList list;
    for (const auto& [id, card] : m_Cards)
        if (card->Num > 1 && IsInTab(card->data, uiType)) list.push_back(card);
    return list;
}

CardDB::ClipList CardDB::GetClipsByUIType(ECardUIToggleType uiType) const {
    ZY_HOTFIX_R("CardDB.GetClipsByUIType", uiType);
    ClipList clips;
    for (const auto& [cardID, amount] : HeldClips()) {
        ClipData clip(cardID, amount);
        if (IsInTab(clip.data, uiType)) clips.push_back(clip);
    }
    return clips;
}

bool CardDB::CheckFilter2(const CardFilter& filter, const ZyCardQueryRow* row) {
    if (!row) return false;
    // Toggle i stands for m_MaxType i + 1: {false, true} lets through only cards whose m_MaxType
    // is 2. One match is enough, and with no toggle set nothing matches.
    const std::vector<bool>& toggles = Entries(filter, 1);
    for (size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] && static_cast<int32_t>(row->m_MaxType) == static_cast<int32_t>(i) + 1) return true;
    return false;
}

bool CardDB::CheckFilter3(const CardFilter& filter, const ZyCardQueryRow* row) {
    if (!row) return false;
    const std::vector<bool>& toggles = Entries(filter, 2);
    // Indices 0 to 4 are the five group tabs. Stopping there keeps a sixth toggle from being read
    // as eBT_All, which would let every card with a row through.
    for (size_t i = 0; i < toggles.size() && i <= 4; ++i)
        if (toggles[i] && IsInTab(row, static_cast<ECardUIToggleType>(i))) return true;
    return false;
}

int32_t CardDB::GetSortIndex(const CardFilter& filter) {
    const std::vector<bool>& choice = Entries(filter, 0);
    // The test compares before it decrements, so the unsigned index runs from size - 1 down to 0
    // and an empty vector skips the loop. {true, false, true} gives 2.
    for (size_t i = choice.size(); i-- > 0;)
        if (choice[i]) return static_cast<int32_t>(i);
    return 0;
}

CardDB::CardList CardDB::GetAllCardsAfterFilter(const CardFilter& filter, int32_t disturbID) const {
    ZY_HOTFIX_R("CardDB.GetAllCardsAfterFilter", disturbID);
    CardList list;
    for (const auto& [id, card] : m_Cards)
        if (Passes(filter, *card)) list.push_back(card);
    SortCardPage(list, GetSortIndex(filter), disturbID);
    return list;
}

CardDB::CardList CardDB::GetAllDecomposeCardsAfterFilter(const CardFilter& filter) const {
    ZY_HOTFIX_R("CardDB.GetAllDecomposeCardsAfterFilter");
    CardList list;
    for (const auto& [id, card] : m_Cards)
        if (card->Num > 1 && Passes(filter, *card)) list.push_back(card);
    // An id of 0 turns the disturbed-card key off.
    SortCardPage(list, GetSortIndex(filter), 0);
    return list;
}

CardDB::ClipList CardDB::GetAllClipAfterFilter(const CardFilter& filter) const {
    ZY_HOTFIX_R("CardDB.GetAllClipAfterFilter");
    ClipList clips;
    for (const auto& [cardID, amount] : HeldClips()) {
        ClipData clip(cardID, amount);
        if (CheckFilter2(filter, clip.data) && CheckFilter3(filter, clip.data)) clips.push_back(clip);
    }
    SortClips(clips, true);
    return clips;
}

CardDB::CardList CardDB::GetAllCardsAfterFilter(EFilterTeamType type1, ESortSequenceType type2,
                                                const std::vector<int32_t>* teamData, int32_t& RecommendID) const {
    ZY_HOTFIX_R("CardDB.GetAllCardsAfterFilterTeam", type1, type2);
    CardList list = AllCards();
    FilterWork(list, type1, type2, teamData, RecommendID);
    return list;
}

CardDB::CardList CardDB::GetLimitLvCardsAfterSort(int32_t Lv, EFilterTeamType type1, ESortSequenceType type2,
                                                  const std::vector<int32_t>* teamData, int32_t& RecommendID) const {
    ZY_HOTFIX_R("CardDB.GetLimitLvCardsAfterSort", Lv, type1, type2);
    CardList list;
    for (const auto& [id, card] : m_Cards)
        if (card->Lv >= Lv) list.push_back(card);
    // The level limit is inclusive and applies before FilterWork, so the recommended card is also
    // one that meets it.
    FilterWork(list, type1, type2, teamData, RecommendID);
    return list;
}

void CardDB::FilterWork(CardList& list, EFilterTeamType type1, ESortSequenceType type2,
                        const std::vector<int32_t>* teamData, int32_t& RecommendID) {
    ZY_HOTFIX_S("CardDB.FilterWork", type1, type2);
    const bool down = Down(type2);
    // The place of a card in the team (its id's first slot), none for an empty slot or a stranger.
    auto place = [teamData](const CardData& c) -> int32_t {
        if (!teamData || c.ID == 0) return -1;
        auto it = std::find(teamData->begin(), teamData->end(), c.ID);
        return it == teamData->end() ? -1 : static_cast<int32_t>(it - teamData->begin());
    };
    // Members first, by their place; the others after them, alike.
    const Key team{[&](const CardData& c) -> int64_t {
                       const int32_t p = place(c);
                       // The large value puts strangers behind every slot and is the same for them
                       // all, so the later keys order them. The team key is never descending:
                       // members lead in both directions.
                       return p >= 0 ? p : INT64_MAX / 2;
                   },
                   false};
    SortBy(list, {team, {[type1](const CardData& c) { return TeamKey(c, type1); }, down},
                  {[](const CardData& c) { return Rare(c); }, down}, {[](const CardData& c) { return c.Lv; }, down}});
    // The recommendation is the card with the highest key above 0, members included. Only a
    // strictly larger key replaces it, so ties go to the card that is earlier in the sorted list:
    // keys 30, 50, 50 pick the second card. It stays 0 for an empty list or when no key is
    // positive.
    RecommendID = 0;
    int32_t best = 0;
    for (const CardPtr& card : list) {
        const int32_t v = TeamKey(*card, type1);
        if (v > best) {
            best = v;
            RecommendID = card->ID;
        }
    }
}

void CardDB::SortOrderE(CardList& list, ECardSortType1 type1, ESortSequenceType type2) {
    const bool down = Down(type2);
    const int32_t t = static_cast<int32_t>(type1);
    if (t < 0 || t > static_cast<int32_t>(ECardSortType1::ECS1_Star)) return;  // unsorted
    // Values 1 to 4 of type1 are attribute numbers, passed on as they are.
    auto key = [t](const CardData& c) {
        if (t == static_cast<int32_t>(ECardSortType1::ECS1_Lv)) return c.Lv;
        if (t == static_cast<int32_t>(ECardSortType1::ECS1_Star)) return c.Star;
        return Attr(c, t);
    };
    SortBy(list, {{key, down}});
}

CardDB::CardList CardDB::GetAllCardsAfterSort(ECardSortType1 type1, ESortSequenceType type2) const {
    ZY_HOTFIX_R("CardDB.GetAllCardsAfterSort1", type1, type2);
    CardList list = AllCards();
    SortOrderE(list, type1, type2);
    return list;
}

CardDB::CardList CardDB::GetReputationCardsAfterSort() const {
    ZY_HOTFIX_R("CardDB.GetReputationCardsAfterSort");
    CardList list = AllCards();
    SortBy(list, {{[](const CardData& c) { return c.Reputation; }, true}, {[](const CardData& c) { return Rare(c); }, false}});
    return list;
}

CardDB::CardList CardDB::GetTraingingCardsAfterSort(EFilterTeamType type1, ESortSequenceType type2) const {
    ZY_HOTFIX_R("CardDB.GetTraingingCardsAfterSort", type1, type2);
    CardList list;
    for (const auto& [id, card] : m_Cards) {
        const EZyRareType rare = card->GetRareType();
        if (rare != EZyRareType::eRT_R && rare != EZyRareType::eRT_SR && rare != EZyRareType::eRT_SSR) continue;
        // MaxType is the number of the card's strongest attribute, so a choice other than EFT_All
        // keeps only cards that are strongest in it.
        if (type1 != EFilterTeamType::EFT_All && card->MaxType != static_cast<int32_t>(type1)) continue;
        list.push_back(card);
    }
    const bool down = Down(type2);
    auto key = [type1](const CardData& c) { return type1 == EFilterTeamType::EFT_All ? c.Lv : Attr(c, static_cast<int32_t>(type1)); };
    SortBy(list, {{key, down}});
    return list;
}

CardDB::CardList CardDB::GetAllCardsAfterSort(ECardSortType2 type1, ESortSequenceType type2) const {
    ZY_HOTFIX_R("CardDB.GetAllCardsAfterSort2", type1, type2);
    const int32_t t = static_cast<int32_t>(type1);
    // The list includes unevolved entries. In level or star order they tie with their original on
    // every key and stay behind it; in attribute order their own values can place them apart.
    CardList list = GetCardsByUIType(TabOf(t), false);
    const bool down = Down(type2);
    if (t >= 0 && t <= static_cast<int32_t>(ECardSortType2::ECS2_Other)) {
        // Only the level follows the direction; rarity is ascending in both.
        SortBy(list, {{[](const CardData& c) { return c.Lv; }, down}, {[](const CardData& c) { return Rare(c); }, false}});
    } else if (t >= static_cast<int32_t>(ECardSortType2::ECS2_Attr1) && t <= static_cast<int32_t>(ECardSortType2::ECS2_Attr4)) {
        // ECS2_Attr1 to ECS2_Attr4 are 6 to 9, so 6 - 5 gives attribute 1 and 9 - 5 gives
        // attribute 4.
        const int32_t n = t - 5;
        SortBy(list, {{[n](const CardData& c) { return Attr(c, n); }, down}});
    } else if (type1 == ECardSortType2::ECS2_Star) {
        SortBy(list, {{[](const CardData& c) { return c.Star; }, down}});
    }
    return list;
}

CardDB::ClipList CardDB::GetAllCardsAfterSort(ECardSortType3 type1, ESortSequenceType type2) const {
    ZY_HOTFIX_R("CardDB.GetAllCardsAfterSort3", type1, type2);
    ClipList clips = GetClipsByUIType(TabOf(static_cast<int32_t>(type1)));
    SortClips(clips, Down(type2));
    return clips;
}

CardDB::CardList CardDB::GetAllCardsAfterSort(ECardSortType4 type1, ESortSequenceType type2) const {
    ZY_HOTFIX_R("CardDB.GetAllCardsAfterSort4", type1, type2);
    CardList list = GetCanDecomposeCardsByUIType(TabOf(static_cast<int32_t>(type1)));
    const bool down = Down(type2);
    SortBy(list, {{[](const CardData& c) { return Rare(c); }, down}});
    return list;
}

CardDB::CardList CardDB::GetTourConcertAllCardsAfterSort(ECardSortType1 type1, ESortSequenceType type2) const {
    ZY_HOTFIX_R("CardDB.GetTourConcertAllCardsAfterSort", type1, type2);
    int32_t limit = 0;
    // Without the table the limit stays 0, and a card needs only a level of 0 or more.
    if (const ParameterQueryTable* param = QueryDB::Param()) param->GetIntValue(EParamIndex::e1003_ConcertLimitLv, limit);
    CardList list;
    for (const auto& [id, card] : m_Cards)
        if (card->Lv >= limit) list.push_back(card);
    SortOrderE(list, type1, type2);
    return list;
}
