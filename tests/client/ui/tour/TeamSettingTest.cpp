// The team-setting family: the direction toggle acts only when it disagrees with the
// direction (on meaning ascending); totals are coloured against the stored team; a
// team counts as changed when some slot differs.
#include <gtest/gtest.h>

#include "client/store/player/CardData.h"
#include "client/ui/tour/TeamSetting.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "tests/support/TestSupport.h"

namespace {

using ZyType::ESortSequenceType;

TEST(TeamSettingTest, DirectionToggleActsOnlyWhenItDisagrees) {
    struct Case {
        bool on;
        ESortSequenceType before, after;
        bool changed;
    };
    // Each row gives the toggle state, the direction before, the direction expected after, and
    // whether a change must be reported; together they cover all four pairings of toggle and
    // direction.
    const Case cases[] = {
        {true, ESortSequenceType::eSST_Down, ESortSequenceType::eSST_Up, true},
        {true, ESortSequenceType::eSST_Up, ESortSequenceType::eSST_Up, false},
        {false, ESortSequenceType::eSST_Up, ESortSequenceType::eSST_Down, true},
        {false, ESortSequenceType::eSST_Down, ESortSequenceType::eSST_Down, false},
    };
    for (const Case& c : cases) {
        ESortSequenceType d = c.before;
        // The direction is passed in and rewritten in place, while the return value only tells
        // whether it flipped. The next check therefore has to read d itself.
        EXPECT_EQ(TeamSetting::ChangeDirection(c.on, d), c.changed) << c.on;
        EXPECT_EQ(d, c.after) << c.on;
    }
}

TEST(TeamSettingTest, MembersAreTheNonZeroIds) {
    // The hole sits in the middle, so finding 1003 shows that the search does not stop at an empty
    // slot.
    const std::vector<int32_t> team{1001, 0, 1003};
    EXPECT_TRUE(TeamSetting::IsMember(team, 1001));
    EXPECT_TRUE(TeamSetting::IsMember(team, 1003));
    EXPECT_FALSE(TeamSetting::IsMember(team, 0));  // an empty slot is no member
    EXPECT_FALSE(TeamSetting::IsMember(team, 1002));
}

TEST(TeamSettingTest, TotalColourAndChangedTeams) {
    EXPECT_EQ(TeamSetting::TotalColour(11, 10), engine::Color::green());
    EXPECT_EQ(TeamSetting::TotalColour(9, 10), engine::Color::red());
    EXPECT_EQ(TeamSetting::TotalColour(10, 10), engine::Color::white());
    EXPECT_FALSE(TeamSetting::TeamChanged({1, 2, 0}, {1, 2, 0}));
    EXPECT_TRUE(TeamSetting::TeamChanged({2, 1, 0}, {1, 2, 0}));  // slot by slot
    // Teams of different length also differ, here because the third slot holds 3 on one side and
    // has no counterpart on the other.
    EXPECT_TRUE(TeamSetting::TeamChanged({1, 2, 3}, {1, 2}));
}

class TeamCardValuePanelTest : public zytest::EngineTest {};

TEST_F(TeamCardValuePanelTest, ShowsTheFourValuesOnceAndCloses) {
    engine::GameObject* panel = engine::GameObject::Create("panel");
    // Hidden first, so that the active check after the show proves the call itself opened the
    // panel.
    panel->SetActive(false);
    std::array<engine::UIText*, 4> texts{};
    for (auto& t : texts) t = engine::GameObject::Create("value", panel)->AddComponent<engine::UIText>();
    TeamSetting::TeamCardValuePanel pop;
    pop.Bind(panel, texts);
    CardData card(0, 1);
    // Attributes count from 1 and texts from 0, so attribute k must land in texts[k - 1]. Giving
    // each a different value, 10 to 40, would expose a shifted order.
    for (int32_t k = 1; k <= 4; ++k) card.BaseAttr.Set(static_cast<EBaseAttrDataType>(k), 10 * k);
    pop.ShowTeamCardValue(&card);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(pop.m_IsLongPress);
    EXPECT_EQ(texts[0]->text(), "10");
    EXPECT_EQ(texts[3]->text(), "40");
    // The held press calls again: the panel keeps what it shows.
    CardData other(0, 1);
    // 99 differs from the 10 already shown, so a second call that rewrote the texts would be
    // noticed.
    other.BaseAttr.Set(static_cast<EBaseAttrDataType>(1), 99);
    pop.ShowTeamCardValue(&other);
    EXPECT_EQ(texts[0]->text(), "10");
    pop.CloseTeamCardValue();
    EXPECT_FALSE(panel->activeSelf());
    // Destroyed only after the last call on pop, which works on this panel and its texts.
    engine::DestroyImmediate(panel);
}

}  // namespace
