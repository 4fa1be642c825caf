// Go on the tour team: the request as the script sees it, and the store's own copy of the team.
#include <gtest/gtest.h>

#include "client/store/social/TourConcertDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/tour/TourConcertRules.h"
#include "tests/support/NetTestSupport.h"

namespace {

class TourGoTeamTest : public zytest::NetTest {
protected:
    // The script calls made so far, "text globals" each, joined by "|".
    std::string Calls() {
        Run("CallText = '' for i, c in ipairs(ScriptCalls) do CallText = CallText .. (i > 1 and '|' or '') .. c.text .. "
            "(c.globals ~= '' and (' ' .. c.globals) or '') end ScriptCalls = {}");
        return Global("CallText");
    }
};

TEST_F(TourGoTeamTest, GoSendsTheStagePositionAndKeepsACopyOfTheTeam) {
    ASSERT_TRUE(OpenState());
    ASSERT_TRUE(Run("ScriptCalls = {}"));
    TourConcertDB db;
    ZyMainMapQueryRow stage;
    stage.m_Stage = 2;
    std::vector<int32_t> team = {1001, 1002, 0};
    EXPECT_FALSE(TourConcertRules::GoTeam(db, ConcertKey(7, 3), nullptr, team));
    EXPECT_EQ(Calls(), "");
    ASSERT_TRUE(TourConcertRules::GoTeam(db, ConcertKey(7, 3), &stage, team));
    EXPECT_EQ(Calls(), "UIEnterConcertTour(7,3,1,3) CardIDMap={1=1001,2=1002,3=0}");
    team[0] = 1005;  // an edit after Go
    EXPECT_EQ(db.m_NowTeamCards, (std::vector<int32_t>{1001, 1002, 0}));
}

}  // namespace
