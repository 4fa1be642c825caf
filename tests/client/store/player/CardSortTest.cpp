// The card lists: filters and every sort order, as tables of cards.
#include "tests/client/store/player/PlayerTestSupport.h"

namespace {

using playertest::PlayerTest;
using namespace ZyType;
using Ids = std::vector<int32_t>;

// Reduces a list to its IDs so that expected orders can be written out plainly. Two entries with
// the same ID look alike here, so tests that care which object comes first compare pointers
// instead.
Ids IdsOf(const CardDB::CardList& list) {
    Ids out;
    for (const auto& c : list) out.push_back(c->ID);
    return out;
}
Ids IdsOf(const CardDB::ClipList& list) {
    Ids out;
    for (const auto& c : list) out.push_back(c.ID);
    return out;
}

// Each test starts from the same five cards, whose level, star and total are set by hand. Expected
// orders follow from these numbers and from the rarity and lead in the sample rows, so changing
// one card here shifts the results of many tests.
class CardSortTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(World({}, {}, false));
        // Rarity by row: 1001 R, 1002 SR, 1003 SSR, 1004 N, 1006 SR; main attribute 1, 2, 3, 4, 1;
        // 1001 and 1006 lead 1... by number: 1001 lead 1, 1002 lead 2, 1003 lead 3, 1004 lead 4, 1006 lead 2.
        Add(1001, 10, 2, 100);
        // The values repeat on purpose: 1001 and 1002 share level 10, and 1002 and 1004 share the
        // total 300, so the later sort keys have to decide.
        Add(1002, 10, 1, 300);
        Add(1003, 5, 3, 50);
        Add(1004, 1, 1, 300);
        Add(1006, 20, 1, 0);
    }
    // The fields are written after the card is added and nothing is recalculated, so AllAttr need
    // not agree with the level or the attributes.
    CardData* Add(int32_t id, int32_t lv, int32_t star, int32_t allAttr) {
        CardData* c = Cards().AddCardByID(id);
        c->Lv = lv;
        c->Star = star;
        c->AllAttr = allAttr;
        return c;
    }
    // Entry 0 holds the sort flags, entry 1 the four main attributes and entry 2 the five groups.
    // By default each attribute and group is on, so a test names only what it narrows.
    static CardDB::CardFilter Filter(std::vector<bool> sort, std::vector<bool> attrs = std::vector<bool>(4, true),
                                     std::vector<bool> groups = std::vector<bool>(5, true)) {
        return {{0, std::move(sort)}, {1, std::move(attrs)}, {2, std::move(groups)}};
    }
};

TEST_F(CardSortTest, CardPageOrdersAndTheDisturbCard) {
    struct Case {
        std::vector<bool> sort;
        int32_t disturb;
        Ids expected;
    } cases[] = {
        {{false, false, false}, 0, {1003, 1006, 1002, 1001, 1004}},   // rarity, level, star
        {{true, false, false}, 1004, {1004, 1003, 1006, 1002, 1001}},
        {{true, true, false}, 0, {1006, 1002, 1001, 1003, 1004}},     // level first
        {{false, true, false}, 1004, {1004, 1006, 1002, 1001, 1003}},
        {{false, false, true}, 0, {1003, 1001, 1006, 1002, 1004}},    // star first
        {{true, false, true}, 1002, {1002, 1003, 1001, 1006, 1004}},
        {{false, false, false, true}, 1004, {1001, 1002, 1003, 1004, 1006}},  // no sort: the store's order
    };
    // Ties fall through to the other keys: by level, 1002 and 1001 are equal at 10 and the SR card
    // comes first. The disturb card leads whatever its rank, except in the last case, where no
    // sort runs and 1004 stays in its stored place.
    for (const Case& c : cases) EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterFilter(Filter(c.sort), c.disturb)), c.expected);
    // The last flag that is set decides the index, and no flag at all means 0, the rarity order.
    EXPECT_EQ(CardDB::GetSortIndex(Filter({true, true, false})), 1);
    EXPECT_EQ(CardDB::GetSortIndex(Filter({false, false, false})), 0);
}

TEST_F(CardSortTest, CardPageFiltersByMainAttributeAndGroup) {
    struct Case {
        std::vector<bool> attrs, groups;
        Ids expected;
    } cases[] = {
        {{false, false, false, false}, {true, true, true, true, true}, {}},
        {{true, false, false, false}, {true, true, true, true, true}, {1006, 1001}},
        {{true, true, true, true}, {false, true, false, false, false}, {1006, 1002}},
        {{true, true, true, true}, {false, false, false, false, false, true}, {}},  // entry 5 names no group
        {{true, true, true, true}, {false, false, false, false, true}, {}},         // no side character held
        {{false, true, false, true}, {true, true, true, true}, {1002, 1004}},
    };
    // A card must pass both filters. A group list with only four entries leaves the fifth group
    // out, and an empty sort list falls back to the rarity order.
    for (const Case& c : cases) EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterFilter(Filter({}, c.attrs, c.groups), 0)), c.expected);
    // Decompose: spare copies only, in the same orders, no card first.
    Cards().AddCardByID(1004);
    // Adding a held card again raises its count to 2, so 1002 and 1004 are the two cards with a
    // copy to spare.
    Cards().AddCardByID(1002);
    EXPECT_EQ(IdsOf(Cards().GetAllDecomposeCardsAfterFilter(Filter({false, true}))), (Ids{1002, 1004}));
    EXPECT_EQ(IdsOf(Cards().GetCanDecomposeCardsByUIType(ECardUIToggleType::eBT_Boy4)), Ids{1004});
}

TEST_F(CardSortTest, TeamChoicePutsTheTeamFirstInItsSlotOrder) {
    // The 0 is an empty slot and matches no card; the team members around it still keep their slot
    // order.
    const std::vector<int32_t> team = {1003, 0, 1001};
    // The recommendation is an output. Starting at -1 shows that the call really wrote it.
    int32_t recommend = -1;
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterFilter(EFilterTeamType::EFT_All, ESortSequenceType::eSST_Down, &team, recommend)),
              (Ids{1003, 1001, 1002, 1004, 1006}));
    EXPECT_EQ(recommend, 1002);  // the first of the two with 300
    // The direction turns round only the cards outside the team: 1006 with 0 now leads them, and
    // of the two with 300 the N card comes before the SR card.
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterFilter(EFilterTeamType::EFT_All, ESortSequenceType::eSST_Up, &team, recommend)),
              (Ids{1003, 1001, 1006, 1004, 1002}));
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterFilter(EFilterTeamType::EFT_All, ESortSequenceType::eSST_Down, nullptr, recommend)),
              (Ids{1002, 1004, 1001, 1003, 1006}));
    // By one attribute, among the cards of level 10 or more.
    Cards().GetCardByID(1001)->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr2, 70);
    Cards().GetCardByID(1002)->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr2, 90);
    Cards().GetCardByID(1006)->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr2, 80);
    // The level limit is inclusive, so 1001 and 1002 at exactly 10 stay in, while 1003 at 5 and
    // 1004 at 1 drop out.
    EXPECT_EQ(IdsOf(Cards().GetLimitLvCardsAfterSort(10, EFilterTeamType::EFT_Attr2, ESortSequenceType::eSST_Down, nullptr,
                                                     recommend)),
              (Ids{1002, 1006, 1001}));
    EXPECT_EQ(recommend, 1002);

    // Nothing above 0 recommends nothing; a single card above 0 recommends itself.
    CardDB::CardList list;
    for (int32_t id : {1001, 1002}) {
        list.push_back(std::make_shared<CardData>(id, 1));
        list.back()->AllAttr = 0;
    }
    CardDB::FilterWork(list, EFilterTeamType::EFT_All, ESortSequenceType::eSST_Down, nullptr, recommend);
    // The 1002 left from the call above must be overwritten with 0, not kept.
    EXPECT_EQ(recommend, 0);
    CardDB::CardList one = {std::make_shared<CardData>(1003, 1)};
    one[0]->AllAttr = 250;
    CardDB::FilterWork(one, EFilterTeamType::EFT_All, ESortSequenceType::eSST_Up, nullptr, recommend);
    EXPECT_EQ(recommend, 1003);
    CardDB::CardList none;
    CardDB::FilterWork(none, EFilterTeamType::EFT_All, ESortSequenceType::eSST_Up, nullptr, recommend);
    // An empty list also resets the value, which held 1003 until now.
    EXPECT_EQ(recommend, 0);
}

TEST_F(CardSortTest, ThousandsOfCardsSortAsTheirKeysSayWithCardsAlikeInTheListsOrder) {
    // Cards of the table's rows (so of every rarity), values alike in runs, and each id
    // twice (a card and its unevolved copy): the team first by place, then the key, the
    // rarity and the level in the direction, then the id; entries alike keep their order.
    const std::vector<int32_t> team = {1003, 0, 1001};
    const int32_t rows[] = {1001, 1002, 1003, 1004, 1006};
    for (ESortSequenceType direction : {ESortSequenceType::eSST_Down, ESortSequenceType::eSST_Up})
        for (EFilterTeamType key : {EFilterTeamType::EFT_All, EFilterTeamType::EFT_Attr2}) {
            CardDB::CardList list;
            for (int32_t i = 0; i < 3000; ++i) {
                // Each fifth card walks through the rows array, so 1006 is reached (i = 20 gives
                // rows[4]); the others spread over 1002 to 1005. Levels run from 1 to 7, which
                // makes long runs of equal keys.
                auto c = std::make_shared<CardData>(i % 5 == 0 ? rows[i % 25 / 5] : 1001 + (i * 7) % 5, 1 + (i * 13) % 7);
                c->AllAttr = (i * 31) % 4 * 100;
                c->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr2, (i * 17) % 3);
                list.push_back(c);
                // The copy equals its neighbour in every key but is a separate object, so the two
                // keep their order only if the sort is stable.
                list.push_back(std::make_shared<CardData>(*c));
            }
            // Both lists share the same card objects, which lets the results be compared by
            // pointer.
            CardDB::CardList expected = list;
            const bool down = direction == ESortSequenceType::eSST_Down;
            // Cards outside the team get 99, which is behind every slot index, so they follow the
            // team in both directions.
            auto place = [&](const CardData& c) {
                auto it = std::find(team.begin(), team.end(), c.ID);
                return it == team.end() ? 99 : static_cast<int32_t>(it - team.begin());
            };
            auto value = [&](const CardData& c) {
                const int32_t* v = c.BaseAttr.Find(EBaseAttrDataType::eBAD_Attr2);
                return key == EFilterTeamType::EFT_All ? c.AllAttr : v ? *v : 0;
            };
            auto rare = [](const CardData& c) { return static_cast<int32_t>(c.GetRareType()); };
            std::stable_sort(expected.begin(), expected.end(), [&](const CardDB::CardPtr& a, const CardDB::CardPtr& b) {
                // Downward keys are negated so that one ascending comparison serves both
                // directions: 300 becomes -300 and sorts before -200. Place and ID are never
                // negated, because they ascend either way.
                const int32_t ka[] = {place(*a), down ? -value(*a) : value(*a), down ? -rare(*a) : rare(*a), down ? -a->Lv : a->Lv, a->ID};
                const int32_t kb[] = {place(*b), down ? -value(*b) : value(*b), down ? -rare(*b) : rare(*b), down ? -b->Lv : b->Lv, b->ID};
                return std::lexicographical_compare(std::begin(ka), std::end(ka), std::begin(kb), std::end(kb));
            });
            int32_t recommend = 0;
            CardDB::FilterWork(list, key, direction, &team, recommend);
            ASSERT_EQ(list.size(), expected.size());
            // Comparing pointers catches swapped twins, which a comparison of IDs would miss. The
            // size check before this keeps the index in range.
            for (size_t i = 0; i < list.size(); ++i)
                ASSERT_EQ(list[i].get(), expected[i].get()) << "entry " << i << ", key " << static_cast<int>(key) << ", down " << down;
        }
}

TEST_F(CardSortTest, ReputationTrainingAndOneKeyOrders) {
    Cards().GetCardByID(1001)->Reputation = 8;
    Cards().GetCardByID(1002)->Reputation = 8;
    Cards().GetCardByID(1003)->Reputation = 9;
    EXPECT_EQ(IdsOf(Cards().GetReputationCardsAfterSort()), (Ids{1003, 1001, 1002, 1004, 1006}));  // R before SR

    // Here the tie at level 10 puts 1001 before 1002, the opposite of the card page's level order.
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterSort(ECardSortType1::ECS1_Lv, ESortSequenceType::eSST_Down)),
              (Ids{1006, 1001, 1002, 1003, 1004}));
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterSort(ECardSortType1::ECS1_Star, ESortSequenceType::eSST_Up)),
              (Ids{1002, 1004, 1006, 1001, 1003}));
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterSort(static_cast<ECardSortType1>(9), ESortSequenceType::eSST_Up)),
              (Ids{1001, 1002, 1003, 1004, 1006}));  // unknown key: unsorted

    // Training: R, SR and SSR only, by computed main attribute.
    for (auto& [id, card] : Cards().Cards()) card->MaxType = 2;
    Cards().GetCardByID(1003)->MaxType = 1;
    EXPECT_EQ(IdsOf(Cards().GetTraingingCardsAfterSort(EFilterTeamType::EFT_All, ESortSequenceType::eSST_Down)),
              (Ids{1006, 1001, 1002, 1003}));
    // With attribute 2 at 1, card 1006 becomes the lowest and leads the upward order. Card 1003 is
    // filtered out by its MaxType of 1, which leaves three.
    Cards().GetCardByID(1006)->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr2, 1);
    EXPECT_EQ(IdsOf(Cards().GetTraingingCardsAfterSort(EFilterTeamType::EFT_Attr2, ESortSequenceType::eSST_Up)).front(), 1006);
    EXPECT_EQ(IdsOf(Cards().GetTraingingCardsAfterSort(EFilterTeamType::EFT_Attr2, ESortSequenceType::eSST_Up)).size(), 3u);

    // The tour concert's list: level at least parameter 1003 (20).
    EXPECT_EQ(IdsOf(Cards().GetTourConcertAllCardsAfterSort(ECardSortType1::ECS1_Lv, ESortSequenceType::eSST_Down)), Ids{1006});
}

TEST_F(CardSortTest, AvatarListsShowEvolvedCardsTwice) {
    Cards().GetCardByID(1003)->Lv = 1;  // equal level with the N card 1004
    CardData* evolved = Cards().GetCardByID(1001);
    evolved->IsEvolve = true;
    const CardDB::CardList tab = Cards().GetCardsByUIType(ECardUIToggleType::eBT_All, false);
    ASSERT_EQ(IdsOf(tab), (Ids{1001, 1001, 1002, 1003, 1004, 1006}));
    // The first entry is the store's own object, and the second is a separate unevolved one with
    // the same level and star. A change to the second would therefore not reach the held card.
    EXPECT_EQ(tab[0].get(), evolved);
    EXPECT_FALSE(tab[1]->IsEvolve);
    EXPECT_EQ(tab[1]->Lv, 10);
    EXPECT_EQ(tab[1]->Star, 2);
    EXPECT_EQ(IdsOf(Cards().GetCardsByUIType(ECardUIToggleType::eBT_Boy2, true)), (Ids{1002, 1006}));
    // A tab value that matches no known tab gives an empty list.
    EXPECT_TRUE(Cards().GetCardsByUIType(static_cast<ECardUIToggleType>(9), true).empty());

    // Equal levels list the lower rarity first in both directions.
    for (auto dir : {ESortSequenceType::eSST_Up, ESortSequenceType::eSST_Down}) {
        // Cards 1003 and 1004 are both at level 1, so only the tie rule places them.
        const Ids ids = IdsOf(Cards().GetAllCardsAfterSort(ECardSortType2::ECS2_Lv, dir));
        const auto n = std::find(ids.begin(), ids.end(), 1004);
        const auto ssr = std::find(ids.begin(), ids.end(), 1003);
        EXPECT_LT(n, ssr);
        // Five held cards give six entries, because the evolved 1001 is listed twice.
        EXPECT_EQ(ids.size(), 6u);
    }
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterSort(ECardSortType2::ECS2_boy1, ESortSequenceType::eSST_Down)), (Ids{1001, 1001}));
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterSort(ECardSortType2::ECS2_Star, ESortSequenceType::eSST_Down)).front(), 1003);
}

TEST_F(CardSortTest, FragmentListsPutTheComposableFirst) {
    // Compose numbers are 30 for every sample card.
    HoldClips({{204, 30}, {203, 2}, {212, 40}, {201, 12}, {206, 30}});  // cards 1004, 1003, 2002, 1001, 1006
    // Exactly 30 fragments are enough, so 1006, 2002 and 1004 lead. Among the rest rarity decides
    // and not the number held: the SSR card 1003 with 2 comes before the R card 1001 with 12.
    EXPECT_EQ(IdsOf(Cards().GetAllClipAfterFilter(Filter({}))), (Ids{1006, 2002, 1004, 1003, 1001}));
    EXPECT_EQ(IdsOf(Cards().GetAllClipAfterFilter(Filter({}, {true, true, true, true}, {true, true, true, true}))),
              (Ids{1006, 1004, 1003, 1001}));  // without the side characters' group
    EXPECT_EQ(IdsOf(Cards().GetClipsByUIType(ECardUIToggleType::eBT_Other)), Ids{2002});
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterSort(ECardSortType3::ECS3_all, ESortSequenceType::eSST_Down)),
              (Ids{1006, 2002, 1004, 1003, 1001}));
    // Upwards, the cards that can't be composed yet come first, and lower rarities lead within
    // each part. Cards 1006 and 2002 keep the same order between them in both directions.
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterSort(ECardSortType3::ECS3_all, ESortSequenceType::eSST_Up)),
              (Ids{1001, 1003, 1004, 1006, 2002}));
    // Decompose by rarity.
    Cards().AddCardByID(1003);
    Cards().AddCardByID(1004);
    // Only 1003 and 1004 were added a second time, so no other card has a spare copy to list.
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterSort(ECardSortType4::ECS4_all, ESortSequenceType::eSST_Down)), (Ids{1003, 1004}));
    EXPECT_EQ(IdsOf(Cards().GetAllCardsAfterSort(ECardSortType4::ECS4_all, ESortSequenceType::eSST_Up)), (Ids{1004, 1003}));
}

}  // namespace
