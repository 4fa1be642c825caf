// The pick-and-place editing of the star arena and new voice team screens, on the
// cases the screens must get right: the opening selection, swaps, replacements, a
// selected list row and the long press.
#include <gtest/gtest.h>

#include "client/ui/tour/TeamPicker.h"

namespace {

using TeamPicker::Picker;
using Ids = std::vector<int32_t>;

// A team [A, B, C] lists A, B, C at positions 0 to 2, then the other cards.
constexpr int32_t A = 11, B = 12, C = 13, D = 14, E = 15, F = 16;

Picker Opened(Ids team) {
    Picker p;
    p.m_Team = std::move(team);
    return p;
}

TEST(TeamPickerTest, OpeningSelectsPositionZero) {
    Picker p = Opened({A, B, C});
    EXPECT_TRUE(p.Row(0, A, 0).m_IsSelect);
    EXPECT_FALSE(p.Row(1, B, 0).m_IsSelect);
    // A first tap on row 0 only clears the selection.
    EXPECT_TRUE(p.SelectMember(A, 0));
    EXPECT_EQ(p.m_Team, (Ids{A, B, C}));
    EXPECT_EQ(p.m_SelectLoc, -1);
    // A first tap on another row places it in slot 0, swapping a member.
    Picker q = Opened({A, B, C});
    q.SelectMember(C, 2);
    EXPECT_EQ(q.m_Team, (Ids{C, B, A}));
    Picker r = Opened({A, B, C});
    r.SelectMember(E, 4);
    EXPECT_EQ(r.m_Team, (Ids{E, B, C}));
}

TEST(TeamPickerTest, SlotSelectedSwapsOrReplaces) {
    struct Case {
        int32_t slot, card, pos;
        Ids team;
    };
    const Case cases[] = {
        {0, B, 1, {B, A, C}},  // slot 0, then the member of slot 1: they trade
        {2, D, 3, {A, B, D}},  // slot 2, then a card outside: C leaves the team
        {1, B, 1, {A, B, C}},  // the selected position's own row: nothing changes
    };
    for (const Case& c : cases) {
        Picker p = Opened({A, B, C});
        p.SetSelection(c.slot);
        p.SelectMember(c.card, c.pos);
        EXPECT_EQ(p.m_Team, c.team) << c.slot << " " << c.card;
        EXPECT_EQ(p.m_SelectLoc, -1);
    }
}

TEST(TeamPickerTest, SelectedListRowCoversTheOthers) {
    Picker p = Opened({A, B, C});
    p.ResetSelect();
    p.SelectMember(F, 5);
    EXPECT_EQ(p.m_SelectLoc, 5);
    for (int32_t row : {3, 4, 6, 7}) EXPECT_FALSE(p.Row(row, 100 + row, 0).m_CanUse) << row;
    for (int32_t row : {0, 1, 2, 5}) EXPECT_TRUE(p.Row(row, 100 + row, 0).m_CanUse) << row;
    EXPECT_TRUE(p.Row(5, F, 0).m_IsSelect);
    // Row 1 takes the selected card.
    p.SelectMember(B, 1);
    EXPECT_EQ(p.m_Team, (Ids{A, F, C}));
    // Tapping the selected row again only clears the selection.
    Picker q = Opened({A, B, C});
    q.ResetSelect();
    q.SelectMember(F, 5);
    q.SelectMember(F, 5);
    EXPECT_EQ(q.m_Team, (Ids{A, B, C}));
    EXPECT_EQ(q.m_SelectLoc, -1);
    // A slot tap drops the list selection; every row is usable again.
    Picker r = Opened({A, B, C});
    r.ResetSelect();
    r.SelectMember(F, 5);
    r.SetSelection(2);
    EXPECT_TRUE(r.Row(6, E, 0).m_CanUse);
    r.SelectMember(E, 6);
    EXPECT_EQ(r.m_Team, (Ids{A, B, E}));
}

TEST(TeamPickerTest, ListRowIsNeverWrittenPastTheTeam) {
    Picker p = Opened({A, B, C});
    p.ResetSelect();
    p.SelectMember(F, 5);
    // A covered row cannot be tapped, but the picker refuses it too.
    p.SelectMember(E, 4);
    EXPECT_EQ(p.m_Team, (Ids{A, B, C}));
    EXPECT_EQ(p.m_Team.size(), 3u);
}

TEST(TeamPickerTest, LongPressOnlyClearsItsFlag) {
    Picker p = Opened({A, B, C});
    p.m_IsLongPress = true;
    EXPECT_FALSE(p.SelectMember(D, 3));
    EXPECT_FALSE(p.m_IsLongPress);
    EXPECT_EQ(p.m_Team, (Ids{A, B, C}));
    EXPECT_EQ(p.m_SelectLoc, 0);
    p.SelectMember(D, 3);
    EXPECT_EQ(p.m_Team, (Ids{D, B, C}));
}

TEST(TeamPickerTest, RowMarksAndStoredKind) {
    Picker p = Opened({A, 0, B});
    const TeamPicker::RowLook b = p.Row(1, B, B);
    EXPECT_TRUE(b.m_IsUsing);
    EXPECT_EQ(b.m_UsingLoc, 2);
    EXPECT_TRUE(b.m_IsRecommend);
    const TeamPicker::RowLook d = p.Row(2, D, B);
    EXPECT_FALSE(d.m_IsUsing);
    EXPECT_EQ(d.m_UsingLoc, -1);
    EXPECT_FALSE(d.m_IsRecommend);
    EXPECT_EQ(TeamPicker::NewVoiceStoredKind({0, 0, 0}), 5);
    EXPECT_EQ(TeamPicker::NewVoiceStoredKind({A, 0, 0}), 7);
    EXPECT_EQ(TeamPicker::NewVoiceStoredKind({}), 5);
}

}  // namespace
