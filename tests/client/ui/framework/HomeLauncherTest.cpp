// The event launcher of the home event slots and of the banner, over every event
// type: the lock check, the action and the seen mark.
#include "client/net/SetupText.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/ui/framework/home/BannerLoop.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/ui/framework/HomeScreenTest.h"

namespace {

using EUI = UIName::EUI;
using hometest::HomeScreenTest;
using ZyUI::ELauncher;

class HomeLauncherTest : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        HomeRedPointService::SeeCalenderRecommend.Fill([this](int32_t id) { seen.push_back(id); });
        Home();
    }
    static std::shared_ptr<RecommendActivityQueryData> Record(int32_t type, int32_t typeValue = 1) {
        auto r = std::make_shared<RecommendActivityQueryData>();
        r->m_ID = 900 + type;
        r->m_Type = static_cast<ERecommendActivityType>(type);
        r->m_TypeValue = typeValue;
        return r;
    }
    // What one launch did: the screens and windows it asked for (opened, or whose
    // load failed with the framework's logged error), the requests it sent and the
    // web page it opened. Then back to the home screen alone.
    std::string Launch(const std::shared_ptr<RecommendActivityQueryData>& r, ELauncher variant) {
        m_Log->Clear();
        ClearSent();
        ZyUI::MainMenuActivityItem::Launch(r, variant);
        Frames(4);
        std::string out = Opened();
        for (auto& s : Sent()) out += " " + s;
        for (auto& w : qmsdk::StandIn::OpenedWebViews()) out += " web:" + w;
        qmsdk::StandIn::Reset();
        BackHome();
        return out;
    }

    std::vector<int32_t> seen;
};

TEST_F(HomeLauncherTest, EachTypeLeadsToItsScreenWindowOrRequestAndIsMarkedSeen) {
    const std::string web = " web:" + SetupText::WEB_URL;
    struct Case {
        int32_t type;
        std::string slot, banner;
    };
    const Case cases[] = {
        {0, "", ""},
        // The sample's event groups 1 have several targets: their selection screens.
        {2, "ui_missionactivity_select", "ui_missionactivity_select"},
        {3, "ui_scoreactivity_select", "ui_scoreactivity_select"},
        {4, "ui_complexactivity_select", "ui_complexactivity_select"},
        {5, "ui_itemmall", "ui_itemmall"},
        {6, "ui_star UIUpdatePVPPlayerData()", "ui_star UIUpdatePVPPlayerData()"},
        {7, "ui_show", "ui_show"},
        {8, "window_recharge_reward", "window_recharge_reward"},
        {9, "", ""},
        {10, " UIQueryConcertTour(910,1)", " UIQueryConcertTour(910,1)"},
        {11, "ui_newvoice", "ui_newvoice"},
        {12, "window_mindtest", ""},
        {13, "ui_fund", "ui_fund"},
        {14, "ui_bookmark", "ui_bookmark"},
        {15, "ui_step", "ui_step"},
        {16, "window_pass", "window_pass"},
        {17, "window_luckytree", "window_luckytree"},
        {18, "ui_exchange_activity", "ui_exchange_activity"},
        {19, "window_reward_buff", ""},
        {20, "ui_plotactivity_select", "ui_plotactivity_select"},
        {21, "", ""},
        {22, web, ""},
        // The settlement follows the push in both; the banner also sends it at once.
        {23, "ui_online_reward", "ui_online_reward UISettleOnlineTime()"},
        {24, "window_daily_draw", "window_daily_draw"},
        {99, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        seen.clear();
        EXPECT_EQ(Launch(Record(c.type), ELauncher::Slot), c.slot);
        EXPECT_EQ(Launch(Record(c.type), ELauncher::Banner), c.banner);
        EXPECT_EQ(seen, (std::vector<int32_t>{900 + c.type, 900 + c.type}));
    }
}

TEST_F(HomeLauncherTest, ALockedFeatureGivesItsHintAndNeitherOpensNorMarks) {
    // Row 5 locks the item mall (kind 12), row 22 the star (kind 9); tour concert and
    // new voice have no row and pass.
    SetLock(5, true);
    SetLock(22, true);
    for (ELauncher v : {ELauncher::Slot, ELauncher::Banner}) {
        EXPECT_EQ(Launch(Record(5), v), "");
        EXPECT_EQ(Launch(Record(6), v), "");
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"此功能尚未開放。", "星光大道將在等級提升後開放。", "此功能尚未開放。",
                                                  "星光大道將在等級提升後開放。"}));
    SetLock(5, false);
    EXPECT_EQ(Launch(Record(5), ELauncher::Slot), "ui_itemmall");
    EXPECT_EQ(seen, std::vector<int32_t>{905});
}

TEST_F(HomeLauncherTest, TheNineGridOpensOnlyAScreenNameOfItsAllCompleteRow) {
    struct Case {
        int32_t group;
        std::string action;
        bool seen;
    };
    // Group 4's row names the screen ui_squareup; group 1's names no screen; group 3 has none.
    // Group 6 names ui_fund, a screen but no bingo template: refused like a name that is no screen.
    for (const Case& c : {Case{4, "ui_squareup", true}, Case{1, "", false}, Case{3, "", false}, Case{6, "", false}}) {
        SCOPED_TRACE(c.group);
        seen.clear();
        EXPECT_EQ(Launch(Record(1, c.group), ELauncher::Slot), c.action);
        EXPECT_EQ(seen.size(), c.seen ? 1u : 0u);
    }
    Launch(Record(1, 1), ELauncher::Banner);
    EXPECT_TRUE(m_Log->Contains("Square-up screen is not a bingo template: \"ui_squareupactivity\""));
    EXPECT_TRUE(seen.empty());
}

}  // namespace
