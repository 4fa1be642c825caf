/*
 * Reads the card rows and answers questions about a card's star-up costs, evolution costs,
 * rewards, events and rarity frame. The numbered columns are separate fields, so the row methods
 * translate a star or slot number into the matching field. The table groups cards in two levels,
 * by character type and then by m_CharTypeNum, and the group lookups build on GetDataByGroup. The
 * groups hold pointers into m_TableData, so the table must be built before they are asked for and
 * its rows must stay in place afterwards.
 */
#include "client/tables/CardQueryTable.h"

#include <utility>

// The star blocks differ in shape: star 1 has no heart number, and star 7 has no item columns.
// GetStarUpItem and GetStarReward follow these gaps in the stars they accept.
QueryFields ZyCardQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Id),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_RareType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_CardType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_CharTypeNum),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_MaxType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Name),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Lv1Icon),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Lv2Icon),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_AttriID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_StarID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_MsgStr),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star1Reward),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star1EventType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star1EventID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star1Item1),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star1Item1Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star1Item2),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star1Item2Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star1Item3),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star1Item3Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2Reward),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2HeartNum),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2EventType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2EventID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2Item1),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2Item1Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2Item2),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2Item2Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2Item3),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star2Item3Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3Reward),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3HeartNum),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3EventType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3EventID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3Item1),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3Item1Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3Item2),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3Item2Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3Item3),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star3Item3Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4Reward),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4HeartNum),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4EventType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4EventID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4Item1),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4Item1Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4Item2),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4Item2Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4Item3),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star4Item3Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5Reward),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5HeartNum),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5EventType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5EventID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5Item1),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5Item1Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5Item2),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5Item2Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5Item3),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star5Item3Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6Reward),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6HeartNum),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6EventType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6EventID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6Item1),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6Item1Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6Item2),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6Item2Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6Item3),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star6Item3Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star7Reward),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star7HeartNum),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star7EventType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Star7EventID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveNeedStar),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveItem1),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveItem1Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveItem2),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveItem2Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveItem3),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveItem3Num),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveReward),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveEventType),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_EvolveEventID),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_DecomposeNum),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_ComposeNum),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_Cooperation),
        ZY_QUERY_FIELD(ZyCardQueryRow, m_SublimationGroup),
    };
    return fields;
}

namespace {

// One star's three item and amount pairs. GetStarUpItem fills it by position, so the order of
// members must match its braces; as they share one type, a swapped pair would still compile.
struct StarItems {
    int32_t item1, num1, item2, num2, item3, num3;
};

}  // namespace

// Picks the star's block first, then the slot in it. Star 3 with slot 2 returns m_Star3Item2 and
// sets count to m_Star3Item2Num.
int32_t ZyCardQueryRow::GetStarUpItem(int32_t slot, int32_t star, int32_t& count) const {
    StarItems s{};
    switch (star) {
        case 1: s = {m_Star1Item1, m_Star1Item1Num, m_Star1Item2, m_Star1Item2Num, m_Star1Item3, m_Star1Item3Num}; break;
        case 2: s = {m_Star2Item1, m_Star2Item1Num, m_Star2Item2, m_Star2Item2Num, m_Star2Item3, m_Star2Item3Num}; break;
        case 3: s = {m_Star3Item1, m_Star3Item1Num, m_Star3Item2, m_Star3Item2Num, m_Star3Item3, m_Star3Item3Num}; break;
        case 4: s = {m_Star4Item1, m_Star4Item1Num, m_Star4Item2, m_Star4Item2Num, m_Star4Item3, m_Star4Item3Num}; break;
        case 5: s = {m_Star5Item1, m_Star5Item1Num, m_Star5Item2, m_Star5Item2Num, m_Star5Item3, m_Star5Item3Num}; break;
        case 6: s = {m_Star6Item1, m_Star6Item1Num, m_Star6Item2, m_Star6Item2Num, m_Star6Item3, m_Star6Item3Num}; break;
        // Stars outside 1 to 6, star 7 among them, have no item columns. The count is set here as
        // well, so the caller never keeps an old amount.
        default: count = 0; return 0;
    }
    if (slot == 1) {
        count = s.num1;
        return s.item1;
    }
    if (slot == 2) {
        count = s.num2;
        return s.item2;
    }
    // Slot 3 is not tested for: a slot other than 1 or 2 ends up here, so callers must pass 1 to
    // 3.
    count = s.num3;
    return s.item3;
}

// A card has a single evolution cost, so the slot alone picks the pair. Unlike GetStarUpItem, a
// slot outside 1 to 3 gives item 0 and count 0.
int32_t ZyCardQueryRow::GetEvolveItem(int32_t slot, int32_t& count) const {
    switch (slot) {
        case 1: count = m_EvolveItem1Num; return m_EvolveItem1;
        case 2: count = m_EvolveItem2Num; return m_EvolveItem2;
        case 3: count = m_EvolveItem3Num; return m_EvolveItem3;
        default: count = 0; return 0;
    }
}

// Answers with the star's heart number, not its m_StarNReward field. Star 1 has no heart column
// and so gives 0, as does a star outside 2 to 7.
int32_t ZyCardQueryRow::GetStarReward(int32_t star) const {
    switch (star) {
        case 2: return m_Star2HeartNum;
        case 3: return m_Star3HeartNum;
        case 4: return m_Star4HeartNum;
        case 5: return m_Star5HeartNum;
        case 6: return m_Star6HeartNum;
        case 7: return m_Star7HeartNum;
        default: return 0;
    }
}

// Collects the card's events with stars 1 to 7 first, in rising order, and the evolution event
// last. A card without events gives an empty list.
std::vector<CardEvent> ZyCardQueryRow::GetCardEvents() const {
    // The position gives the star, entry 0 being star 1, so the order of the pairs matters.
    const std::pair<EZyEventType, int32_t> stars[] = {
        {m_Star1EventType, m_Star1EventID}, {m_Star2EventType, m_Star2EventID}, {m_Star3EventType, m_Star3EventID},
        {m_Star4EventType, m_Star4EventID}, {m_Star5EventType, m_Star5EventID}, {m_Star6EventType, m_Star6EventID},
        {m_Star7EventType, m_Star7EventID},
    };
    std::vector<CardEvent> events;
    for (int32_t i = 0; i < 7; ++i) {
        const auto& [type, id] = stars[i];
        // An event needs both a type and a non-zero id. If star 1 has a type but id 0 and star 3
        // has a type and id 12, the list gets one star entry, for star 3.
        if (type != EZyEventType::eRE_None && id != 0) events.emplace_back(i + 1, false, type, id);
    }
    // The evolution event passes the same test but is entered with star 0 and the flag set to
    // true, which sets it apart from the star entries.
    if (m_EvolveEventType != EZyEventType::eRE_None && m_EvolveEventID != 0)
        events.emplace_back(0, true, m_EvolveEventType, m_EvolveEventID);
    return events;
}

// Finds the frame image by place of display (row) and rarity (column). The names are literals, so
// the returned view stays valid after the row is gone.
std::string_view ZyCardQueryRow::GetRareFrameImgName(ERareFromType type) const {
    // Columns N, NH, R, SR, SSR.
    static constexpr std::string_view frames[6][5] = {
        {"rarity_total04", "rarity_total03", "rarity_total02", "rarity_total01", "rarity_total00"},
        {"rarity_total_s_4", "rarity_total_s_3", "rarity_total_s_2", "rarity_total_s_1", "rarity_total_s_0"},
        {"rarity_large_4", "rarity_large_3", "rarity_large_2", "rarity_large_1", "rarity_large_0"},
        {"rarity_friend_4", "rarity_friend_3", "rarity_friend_2", "rarity_friend_1", "rarity_friend_0"},
        {"rarity_4", "rarity_3", "rarity_2", "rarity_1", "rarity_0"},
        {"rarity_shop_4", "rarity_shop_3", "rarity_shop_2", "rarity_shop_1", "rarity_shop_0"},
    };
    const int32_t kind = static_cast<int32_t>(type);
    // Counting from eRT_N makes that rarity column 0. The number at the end of a name runs the
    // other way: column 0 ends in 4 and column 4 in 0, so type 2 with column 3 gives
    // "rarity_large_1".
    const int32_t rare = static_cast<int32_t>(m_RareType) - static_cast<int32_t>(EZyRareType::eRT_N);
    // Both indexes come from enum values that may lie outside the array, so they are checked
    // before use; a value out of range gives an empty name.
    if (kind < 0 || kind >= 6 || rare < 0 || rare >= 5) return {};
    return frames[kind][rare];
}

bool CardQueryTable::RuntimeInitQueryTable() {
    const bool result = IQueryTable::RuntimeInitQueryTable();
    // The groups are filled whatever the id index build reported; its result is only passed on.
    // Cards that share a character type and number stay in table order within their list.
    for (const ZyCardQueryRow& row : m_TableData) m_GroupMapping[row.m_CardType][row.m_CharTypeNum].push_back(&row);
    return result;
}

// Null for a type without cards; the three group methods below test for it.
const CardQueryTable::CharCards* CardQueryTable::GetDataByGroup(ECharType type) const { return m_GroupMapping.Find(type); }

// Joins the type's lists into a new one, number by number and not in plain table order. If rows A,
// B and C have numbers 1, 2 and 1, the result is A, C, B. A type without cards gives an empty
// list, and the caller may reorder the copy without touching the groups.
CardQueryTable::CardList CardQueryTable::GetDataListByGroup(ECharType type) const {
    CardList list;
    if (const CharCards* group = GetDataByGroup(type)) {
        // The count is summed beforehand so that the list is allocated once and not regrown while
        // the parts are joined.
        list.reserve(static_cast<size_t>(GetDataCountByGroupID(type)));
        for (const auto& [num, cards] : *group) list.insert(list.end(), cards.begin(), cards.end());
    }
    return list;
}

// Sums the sizes of the type's lists on each call, giving cards rather than distinct numbers: two
// cards under number 1 and one under number 2 make 3.
int32_t CardQueryTable::GetDataCountByGroupID(ECharType type) const {
    size_t count = 0;
    if (const CharCards* group = GetDataByGroup(type))
        for (const auto& [num, cards] : *group) count += cards.size();
    return static_cast<int32_t>(count);
}

// Returns the stored list itself, so it must not be kept beyond the table. Null covers both an
// absent type and an absent number.
const CardQueryTable::CardList* CardQueryTable::GetDataByGroupID(ECharType type, int32_t num) const {
    const CharCards* group = GetDataByGroup(type);
    return group ? group->Find(num) : nullptr;
}

bool CardQueryTable::IsCardCanEvolve(int32_t cardID) const {
    const ZyCardQueryRow* card = GetDataByID(cardID);
    // Goes by rarity alone: N and NH cards can't evolve, other rarities can, and an unknown id
    // gives false. The needed star, m_EvolveNeedStar, and the evolution items are not looked at,
    // so callers must check those themselves.
    return card && card->m_RareType != EZyRareType::eRT_N && card->m_RareType != EZyRareType::eRT_NH;
}
