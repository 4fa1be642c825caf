// The tour concert screens' decisions: stage looks and taps, reward cells,
// guard and team slot edits, dispatch texts and amounts.
#include <gtest/gtest.h>

#include "client/store/social/TourConcertDB.h"
#include "client/tables/DropQueryTable.h"
#include "client/ui/tour/TourConcertRules.h"

namespace {

using namespace TourConcertRules;
using Ids = std::vector<int32_t>;

TEST(TourConcertRulesTest, StageLookAndTapByOpenStage) {
    // The first flag says that the stage has a reward, the second that it was taken: waiting has
    // only the first, taken has both, running neither. All three carry id 1 although the cases
    // pair them with other stages, so the expected looks follow the stage argument and not the
    // record's id.
    const TourConcertData waiting(1, true, false), taken(1, true, true), running(1, false, false);
    struct Case {
        int32_t open, stage;
        const TourConcertData* record;
        bool current, locked, hint;
        EStageTap tap;
    };
    // The open stage is the current one, lower stages are passed and higher ones locked. With
    // stage 3 open, stages 1 and 2 are both behind it, and only the record separates them: a
    // waiting reward turns the tap into taking it, a taken one opens the window.
    const Case cases[] = {
        {1, 1, nullptr, true, false, false, EStageTap::OpenWindow},
        {1, 2, nullptr, false, true, false, EStageTap::NotOpen},  // a new tour: stage 2 locked
        {3, 1, &waiting, false, false, true, EStageTap::TakeReward},
        {3, 2, &taken, false, false, false, EStageTap::OpenWindow},
        {3, 3, &running, true, false, false, EStageTap::OpenWindow},
    };
    for (const Case& c : cases) {
        const StageLook look = GetStageLook(c.open, c.stage, c.record);
        // Passed and locked stages share the same faded, shrunken look, alpha 140 / 255 or about
        // 0.55, so only the lock and the number tell them apart.
        EXPECT_EQ(look.m_Alpha, c.current ? 1.0f : 140.0f / 255.0f) << c.stage;
        EXPECT_EQ(look.m_Scale.x, c.current ? 1.0f : 0.75f);
        EXPECT_EQ(look.m_Scale.y, c.current ? 1.0f : 0.75f);
        EXPECT_EQ(look.m_Scale.z, 1.0f);
        EXPECT_EQ(look.m_Locked, c.locked);
        EXPECT_EQ(look.m_ShowNumber, !c.locked);
        EXPECT_EQ(look.m_RewardHint, c.hint);
        EXPECT_EQ(TapStage(c.open, c.stage, c.record), c.tap);
    }
    EXPECT_TRUE(IsCleared(&taken));
    // A reward that still waits keeps the stage from counting as cleared, and so does a lack of
    // any record.
    EXPECT_FALSE(IsCleared(&waiting));
    EXPECT_FALSE(IsCleared(nullptr));
}

TEST(TourConcertRulesTest, CollectAllNeedsAWaitingReward) {
    TourConcertDB db;
    const ConcertKey key(7, 3);
    EXPECT_FALSE(HasRewardToCollect(db, key));  // no records at all
    // Neither of these two records has something to collect: 101 was already taken and 102 has no
    // reward yet. Adding 103 below is what flips the answer.
    db.AddTourConcertStageData(key, 101, std::make_shared<TourConcertData>(101, true, true));
    db.AddTourConcertStageData(key, 102, std::make_shared<TourConcertData>(102, false, false));
    EXPECT_FALSE(HasRewardToCollect(db, key));
    db.AddTourConcertStageData(key, 103, std::make_shared<TourConcertData>(103, true, false));
    EXPECT_TRUE(HasRewardToCollect(db, key));
    // This key shares only its first part with the filled one, so the records stored above must
    // not answer for it.
    EXPECT_FALSE(HasRewardToCollect(db, ConcertKey(7, 4)));
}

TEST(TourConcertRulesTest, RewardCellsMainThenExtraAtMostFour) {
    DropQueryRow drop;
    auto entry = [](int32_t id) {
        DropData d;
        d.m_ID = id;
        d.m_Count = 1;
        return d;
    };
    // Entries with id 0 are skipped and use up no cell. The main list gives 11, 12 and 13, the
    // extra list fills the fourth cell with 21, and 22 falls to the limit of four.
    drop.m_Scrop1Drop = {entry(11), entry(0), entry(12), entry(13)};
    drop.m_ExtDrop = {entry(0), entry(21), entry(22)};
    const std::vector<RewardCell> cells = GetRewardCells(&drop);
    ASSERT_EQ(cells.size(), 4u);
    const int32_t ids[] = {11, 12, 13, 21};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cells[i].m_ID, ids[i]);
        EXPECT_EQ(cells[i].m_IsExtra, i == 3);
    }
    EXPECT_TRUE(GetRewardCells(nullptr).empty());
}

TEST(TourConcertRulesTest, HpBadgeHiddenAtFull) {
    EXPECT_EQ(HpBadge(100), "");
    EXPECT_EQ(HpBadge(50), "50%");
    // Zero still yields a text, so a card out of HP shows its badge.
    EXPECT_EQ(HpBadge(0), "0%");
}

TEST(TourConcertRulesTest, GuardAndTeamSlotEdits) {
    struct Case {
        Ids slots;
        int32_t card;
        bool list;  // a list tap, else a slot tap
        Ids after;
    };
    // The two edits treat holes differently. A list tap clears the slot where it is, so the other
    // guard keeps its position, and a new card goes into the first hole. A slot tap closes the gap
    // and puts a 0 at the end, so the length never changes in these cases.
    const Case cases[] = {
        {{1, 2}, 1, true, {0, 2}},          // the list takes A out in place
        {{1, 2}, 1, false, {2, 0}},         // the slot removes A and packs
        {{0, 2}, 5, true, {5, 2}},          // first empty slot
        {{1, 2}, 5, true, {1, 2}},          // both filled: nothing
        {{1, 2, 3}, 1, false, {2, 3, 0}},   // a team without its first member
        {{1, 2, 3}, 2, false, {1, 3, 0}},
        {{1, 2, 3}, 9, false, {1, 2, 3}},   // not a member
        {{1, 0, 3}, 0, false, {1, 0, 3}},   // an empty slot is no card
    };
    for (const Case& c : cases) {
        // Both edits work in place, so each case runs on its own copy of the slots.
        Ids s = c.slots;
        if (c.list)
            SelectGuard(s, c.card);
        else
            RemoveAndPack(s, c.card);
        EXPECT_EQ(s, c.after) << c.card;
    }
}

TEST(TourConcertRulesTest, TeamRowTapsAndTheGoCheck) {
    Ids team = {1, 2, 3};
    RemoveAndPack(team, 1);
    EXPECT_EQ(team, (Ids{2, 3, 0}));
    EXPECT_EQ(TapTeamRow(team, 4, 100), ETeamTap::Added);
    EXPECT_EQ(team, (Ids{2, 3, 4}));
    EXPECT_EQ(TapTeamRow(team, 5, 80), ETeamTap::TeamFull);
    // HP is judged before membership: card 3 is in the team, yet a tap at 0 HP is refused, while
    // the same tap at 50 HP below removes it and packs the team to 2, 4, 0.
    EXPECT_EQ(TapTeamRow(team, 3, 0), ETeamTap::HpOut);  // a member at 0 HP leaves only through its slot
    EXPECT_EQ(team, (Ids{2, 3, 4}));
    EXPECT_EQ(TapTeamRow(team, 3, 50), ETeamTap::Removed);
    EXPECT_EQ(team, (Ids{2, 4, 0}));

    // Stands in for the HP lookup: card 9 is exhausted and any other id is at 100.
    const auto hp = [](int32_t id) { return id == 9 ? 0 : 100; };
    EXPECT_EQ(CheckGoTeam(Ids{0, 0, 0}, hp), ETeamGo::NoMember);
    // One exhausted member is enough to hold the team back, even beside a healthy one. In the next
    // check a single healthy member in the middle slot is enough to go.
    EXPECT_EQ(CheckGoTeam(Ids{2, 9, 0}, hp), ETeamGo::MemberOutOfHp);
    EXPECT_EQ(CheckGoTeam(Ids{0, 2, 0}, hp), ETeamGo::Go);
}

TEST(TourConcertRulesTest, DispatchTimesAndAmounts) {
    struct Time {
        int32_t seconds;
        const char* text;
    };
    // Hours do not wrap at a day and may grow past two digits: 360000 / 3600 = 100. A negative
    // time shows as zero.
    const Time times[] = {{5400, "01:30:00"}, {0, "00:00:00"}, {59, "00:00:59"}, {360000, "100:00:00"}, {-5, "00:00:00"}};
    for (const Time& t : times) EXPECT_EQ(FormatDispatchTime(t.seconds), t.text);

    // The buff is a percentage applied to the count first, and the bonus is then taken from that
    // result: 40 x 150 / 100 = 60, and 25 % of 60 is 15, not 25 % of 40. The amounts are whole
    // numbers, so 33 % of 7, which is 2.31, gives 2.
    struct Amount {
        int32_t buff, count, bonus, base, extra;
    };
    // The worked values: bonus 25 on 40 is 40 (+10); with a buff of 150, 60 (+15).
    const Amount amounts[] = {{100, 40, 25, 40, 10}, {150, 40, 25, 60, 15}, {100, 7, 33, 7, 2}, {100, 3, 0, 3, 0}};
    for (const Amount& a : amounts) {
        const DispatchAmount d = GetDispatchAmount(a.buff, a.count, a.bonus);
        EXPECT_EQ(d.m_Base, a.base);
        EXPECT_EQ(d.m_Extra, a.extra);
    }
    // The extra part is shown beside the base in its own colour tag and is not added in, so the
    // text reads 40 and +10, not 50.
    EXPECT_EQ(FormatDispatchAmount({40, 10}), "40(<color=#5cff85ff>+10</color>)");
}

}  // namespace
