// The team-setting family's direction toggle: it acts only when it disagrees with
// the direction, on meaning ascending.
#include <gtest/gtest.h>

#include "client/ui/tour/TeamSetting.h"

namespace {

using ZyType::ESortSequenceType;

TEST(TeamSettingTest, DirectionToggleActsOnlyWhenItDisagrees) {
    struct Case {
        bool on;
        ESortSequenceType before, after;
        bool changed;
    };
    const Case cases[] = {
        {true, ESortSequenceType::eSST_Down, ESortSequenceType::eSST_Up, true},
        {true, ESortSequenceType::eSST_Up, ESortSequenceType::eSST_Up, false},
        {false, ESortSequenceType::eSST_Up, ESortSequenceType::eSST_Down, true},
        {false, ESortSequenceType::eSST_Down, ESortSequenceType::eSST_Down, false},
    };
    for (const Case& c : cases) {
        ESortSequenceType d = c.before;
        EXPECT_EQ(TeamSetting::ChangeDirection(c.on, d), c.changed) << c.on;
        EXPECT_EQ(d, c.after) << c.on;
    }
}

TEST(TeamSettingTest, MembersAreTheNonZeroIds) {
    const std::vector<int32_t> team{1001, 0, 1003};
    EXPECT_TRUE(TeamSetting::IsMember(team, 1001));
    EXPECT_TRUE(TeamSetting::IsMember(team, 1003));
    EXPECT_FALSE(TeamSetting::IsMember(team, 0));  // an empty slot is no member
    EXPECT_FALSE(TeamSetting::IsMember(team, 1002));
}

}  // namespace
