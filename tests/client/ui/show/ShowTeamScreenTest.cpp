// The show team screen against the sample world: a login, then the screen on a stored
// show team with cards in closed slots too (1002, 2002, 1006, 0, 0, 1008): the open slots
// by player level with the closed slots' level texts, taps that remove in place and add
// to the first empty slot, the reputation total and its two parts, and OK sending kind 6
// with all six slots; and the world's own team, whose total is what its slots show.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/TeamDB.h"
#include "client/ui/show/ShowTeamUI.h"
#include "client/ui/show/ShowUI.h"
#include "engine/ui/Selectable.h"
#include "tests/client/ui/show/ShowWorldTest.h"

namespace {

using EUI = UIName::EUI;

class ShowTeamScreenTest : public zytest::ShowWorldTest {
protected:
    // A stored team reaching past the slots a low level opens.
    static void StoreTeam() {
        TeamData* stored = DB::Team()->GetTeamData(ShowTeamUI::kTeamKind);
        ASSERT_TRUE(stored);
        stored->GetTeamIDList() = {1002, 2002, 1006, 0, 0, 1008};
    }
    void SetLevel(int32_t lv) {
        CharData& p = *DB::Char()->GetCharData();
        p.SetOldLV(0);  // a first value: no level-up notice
        p.SetLV(lv);
    }
    ShowTeamUI* OpenTeam() {
        UIManager::LoadUI<ShowTeamUI>(EUI::ui_show_team, true);
        if (!Until([] { return UIManager::IsTopUI(EUI::ui_show_team); })) return nullptr;
        return UIManager::GetUI<ShowTeamUI>(EUI::ui_show_team);
    }
    bool CloseTeam(ShowTeamUI* team) {
        team->Back();
        return Until([] { return !UIManager::GetUI<ShowTeamUI>(EUI::ui_show_team); });
    }
    // The list row that shows the card (the list's first rows are live).
    ShowTeamItem* Row(ShowTeamUI* team, int32_t cardID) {
        return team->m_List->Find<ShowTeamItem>([cardID](ShowTeamItem* r) { return r && r->m_CardData && r->m_CardData->ID == cardID; });
    }
    static void Tap(engine::Button* b) {
        ASSERT_TRUE(b);
        b->onClick.Invoke();
    }
    static int32_t ReputationOf(int32_t id) {
        const CardData* c = DB::Card()->GetCardByID(id);
        return c ? c->Reputation : 0;
    }
    static int32_t Total(const ShowTeamRules::Team& ids) {
        int32_t sum = DB::Char()->AllCharValue() / 20;
        for (int32_t id : ids) sum += ReputationOf(id);
        return sum;
    }
};

TEST_F(ShowTeamScreenTest, OpenSlotsFollowThePlayerLevel) {
    StoreTeam();
    const struct { int32_t level, open; } cases[] = {{1, 1}, {9, 1}, {10, 2}, {24, 4}, {29, 5}, {30, 6}, {99, 6}};
    for (const auto& c : cases) {
        SetLevel(c.level);
        ShowTeamUI* team = OpenTeam();
        ASSERT_TRUE(team) << c.level;
        EXPECT_EQ(team->OpenSize, c.open) << c.level;
        for (size_t i = 0; i < team->m_Slots.size(); ++i) {
            const ShowTeamElement& slot = team->m_Slots[i];
            const bool open = static_cast<int32_t>(i) < c.open;
            EXPECT_EQ(slot.m_IsOpen, open) << c.level << " slot " << i;
            EXPECT_EQ(Active(slot.m_Cover.get()), !open) << c.level << " slot " << i;
            if (!open) {
                EXPECT_EQ(Text(slot.m_CoverText.get()), "Lv." + std::to_string(5 * (i + 1)) + "開放") << c.level << " slot " << i;
                EXPECT_FALSE(Active(slot.m_CardRoot.get()));
                EXPECT_EQ(team->m_IDs[i], 0) << c.level << " slot " << i;
            }
        }
        ASSERT_TRUE(CloseTeam(team));
    }
}

TEST_F(ShowTeamScreenTest, TapsRemoveInPlaceAndAddToTheFirstEmptySlot) {
    StoreTeam();
    SetLevel(20);  // four open slots: the stored 1008 of slot 6 is dropped
    ShowTeamUI* team = OpenTeam();
    ASSERT_TRUE(team);
    using T = ShowTeamRules::Team;
    EXPECT_EQ(team->m_IDs, (T{1002, 2002, 1006, 0, 0, 0}));
    EXPECT_EQ(Text(team->m_ReputationText.get()), std::to_string(DB::Char()->GetReputation()));
    // The list: every owned card, reputation first; members marked.
    ASSERT_EQ(team->m_CardData.size(), DB::Card()->GetReputationCardsAfterSort().size());
    EXPECT_TRUE(std::is_sorted(team->m_CardData.begin(), team->m_CardData.end(),
                               [](const auto& a, const auto& b) { return a->Reputation > b->Reputation; }));
    // The slot draws its card with text 5152 and the reputation.
    ASSERT_TRUE(Active(team->m_Slots[0].m_CardRoot.get()));
    EXPECT_EQ(Text(team->m_Slots[0].m_Parts.m_Reputation.get()), "人氣 " + std::to_string(ReputationOf(1002)));
    EXPECT_FALSE(Active(team->m_Slots[3].m_CardRoot.get()));
    EXPECT_FALSE(Active(team->m_Slots[3].m_Cover.get()));

    // A member's row removes it in place; the next card takes the first empty slot.
    std::vector<int32_t> others;
    for (const auto& c : team->m_CardData)
        if (c->ID != 1002 && c->ID != 2002 && c->ID != 1006) others.push_back(c->ID);
    ASSERT_GE(others.size(), 3u);
    const int32_t outsider = others[0], second = others[1], third = others[2];
    ShowTeamItem* row = Row(team, 2002);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->m_IsUsing);
    EXPECT_TRUE(Active(row->m_Using.get()));
    row->ClickSelf();
    EXPECT_EQ(team->m_IDs, (T{1002, 0, 1006, 0, 0, 0}));
    EXPECT_EQ(Text(team->m_ReputationText.get()), std::to_string(Total(team->m_IDs)));
    EXPECT_FALSE(Active(team->m_Slots[1].m_CardRoot.get()));
    team->SelectWindowItem(outsider);
    EXPECT_EQ(team->m_IDs, (T{1002, outsider, 1006, 0, 0, 0}));
    team->SelectWindowItem(second);
    EXPECT_EQ(team->m_IDs, (T{1002, outsider, 1006, second, 0, 0}));
    // Full: a further card changes nothing.
    team->SelectWindowItem(third);
    EXPECT_EQ(team->m_IDs, (T{1002, outsider, 1006, second, 0, 0}));
    EXPECT_EQ(Text(team->m_ReputationText.get()), std::to_string(Total(team->m_IDs)));
    // A tap on a slot's card removes it; an empty open slot ignores taps.
    Tap(UIElement::Get<engine::Button>(team->m_Slots[0].m_Slot.get(), "card"));
    EXPECT_EQ(team->m_IDs, (T{0, outsider, 1006, second, 0, 0}));
    Tap(UIElement::Get<engine::Button>(team->m_Slots[0].m_Slot.get(), "card"));
    EXPECT_EQ(team->m_IDs, (T{0, outsider, 1006, second, 0, 0}));

    // OK: kind 6 with all six slots, then the screen closes.
    ClearCalls();
    Tap(team->m_OkBtn.get());
    EXPECT_EQ(FirstCall(), "UISetTeamMembers(6,6) CardIDMap={1=0,2=" + std::to_string(outsider) + ",3=1006,4=" +
                               std::to_string(second) + ",5=0,6=0}");
    EXPECT_TRUE(Until([] { return !UIManager::GetUI<ShowTeamUI>(EUI::ui_show_team); }));
    // The world's answer stores the team.
    const std::vector<int32_t> sent = {0, outsider, 1006, second, 0, 0};
    EXPECT_TRUE(Until([&sent] {
        const TeamData* t = DB::Team()->GetTeamData(ShowTeamUI::kTeamKind);
        return t && t->GetTeamIDList() == sent;
    }));
}

// The world's stored team sits in the slots its producer has open, so the total at opening
// is the shown cards' reputation plus the producer's share, and its two parts say so.
TEST_F(ShowTeamScreenTest, TheWorldsTotalIsWhatItsSlotsShow) {
    ShowTeamUI* team = OpenTeam();
    ASSERT_TRUE(team);
    const TeamData* stored = DB::Team()->GetTeamData(ShowTeamUI::kTeamKind);
    ASSERT_TRUE(stored);
    int32_t members = 0;
    for (int32_t id : stored->GetTeamIDList()) members += id != 0;
    EXPECT_GE(members, 1);
    EXPECT_LE(members, team->OpenSize) << "a stored member the screen cannot show";
    int32_t shown = 0;
    for (size_t i = 0; i < team->m_Slots.size(); ++i)
        if (team->m_Slots[i].m_IsOpen) shown += ReputationOf(team->m_IDs[i]);
    const int32_t producer = DB::Char()->AllCharValue() / 20;
    EXPECT_EQ(Text(team->m_ReputationText.get()), std::to_string(shown + producer));
    EXPECT_EQ(Text(team->m_ReputationText.get()), std::to_string(DB::Char()->GetReputation()));
    EXPECT_EQ(Text(team->m_CardsText.get()), std::to_string(shown));
    EXPECT_EQ(Text(team->m_ProducerText.get()), std::to_string(producer));
    // A tap redraws both parts with the total.
    team->SelectWindowItem(team->m_IDs[0]);
    EXPECT_EQ(Text(team->m_CardsText.get()), "0");
    EXPECT_EQ(Text(team->m_ReputationText.get()), std::to_string(producer));
    EXPECT_EQ(Text(team->m_ProducerText.get()), std::to_string(producer));
}

TEST_F(ShowTeamScreenTest, TheShowScreenOpensItAndOkSendsEvenUnchanged) {
    SetLevel(5);
    // A stored member no longer owned counts as no card.
    TeamData* stored = DB::Team()->GetTeamData(ShowTeamUI::kTeamKind);
    ASSERT_TRUE(stored);
    stored->GetTeamIDList()[0] = 9999;
    ShowUI* show = OpenShow();
    ASSERT_TRUE(show);
    Tap(show->m_ReputationBtn.get());
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_team); }));
    ShowTeamUI* team = UIManager::GetUI<ShowTeamUI>(EUI::ui_show_team);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->m_IDs, (ShowTeamRules::Team{0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Active(team->m_Slots[0].m_CardRoot.get()));
    // Cancel sends nothing.
    ClearCalls();
    Tap(team->m_CancelBtn.get());
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show); }));
    EXPECT_EQ(FirstCall(), "");
    Tap(show->m_ReputationBtn.get());
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show_team); }));
    team = UIManager::GetUI<ShowTeamUI>(EUI::ui_show_team);
    ASSERT_TRUE(team);
    Tap(team->m_OkBtn.get());
    EXPECT_EQ(FirstCall(), "UISetTeamMembers(6,6) CardIDMap={1=0,2=0,3=0,4=0,5=0,6=0}");
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_show); }));
}

}  // namespace
