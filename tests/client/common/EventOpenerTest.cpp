// The event screen openers against the sample event tables and the bare event
// and selection templates of the sample content: the selection screen or the
// one target type, the chosen story route, the guide story played once per
// device (also after a restart), the screen each row names with its set-up
// and rank requests, and the openers that open nothing.
#include "client/boot/SceneLoader.h"
#include "client/common/EventScreenServices.h"
#include "client/common/Util.h"
#include "client/script/ScriptTypes.h"
#include "client/store/core/MiscDB.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/EventTypes.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "tests/client/store/player/EventsTestSupport.h"

namespace {

using RAT = ERecommendActivityType;

class EventOpenerTest : public eventtest::EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        RegisterScriptTypes();  // the guide story's scene: its runner and screen
        RegisterDialogTypes();
        RegisterEventTypes();  // the select and story screens the templates name
        // The rank requests as the scripts receive them.
        Lua("Calls = {}"
            "function UIGetSelfScoreRank(e, k) Calls[#Calls + 1] = 'self ' .. e .. ' ' .. k end "
            "function UIGetScoreRank(e, k, n) Calls[#Calls + 1] = 'top ' .. e .. ' ' .. k .. ' ' .. n end");
        EventScreenService::SetSelectData.Fill([this](ZyUI::UI* ui, std::shared_ptr<RecommendActivityQueryData> data) {
            m_SetUp.push_back(ui->gameObject()->name() + " " + std::to_string(data->m_ID));
        });
        EventScreenService::SetActivityData.Fill(
            [this](ZyUI::UI* ui, std::shared_ptr<RecommendActivityQueryData> data, int32_t target) {
                m_SetUp.push_back(ui->gameObject()->name() + " " + std::to_string(data->m_ID) + " " + std::to_string(target));
            });
    }
    void TearDown() override {
        EventScreenService::SetSelectData.Clear();
        EventScreenService::SetActivityData.Clear();
        SceneLoader::m_IsSceneLoading = false;
        EventTest::TearDown();
    }
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        lua_getglobal(m_L, "Calls");
        for (int i = 1;; ++i) {
            lua_rawgeti(m_L, -1, i);
            if (lua_isnil(m_L, -1)) {
                lua_pop(m_L, 1);
                break;
            }
            out.emplace_back(lua_tostring(m_L, -1));
            lua_pop(m_L, 1);
        }
        lua_settop(m_L, 0);
        Lua("Calls = {}");
        return out;
    }
    bool Opened(const char* name) {
        return Until([name] { return UIManager::IsTopUI(name); });
    }
    // Frames for a load that should not come: the top stays the home screen.
    void Settle() {
        Frames(10);
        EXPECT_TRUE(UIManager::IsTopUI(UIName::EUI::ui_menu));
    }
    static bool MenuShown() {
        ZyUI::UI* menu = UIManager::GetUI(UIName::GetUIName(UIName::EUI::ui_menu));
        return menu && menu->GetCanvas() && menu->GetCanvas()->enabled();
    }
    std::vector<std::string> m_SetUp;
};

TEST_F(EventOpenerTest, OneTargetTypeSkipsTheSelectionAndSeveralOpenIt) {
    // Score group 2 has one target type (row 6); group 1 has three.
    auto single = Define(5201, RAT::eRAT_ScoreActivity, 2);
    Util::OpenScoreActivitySelectUI(single);
    ASSERT_TRUE(Opened("ui_scoreactivity"));
    EXPECT_EQ(m_SetUp, std::vector<std::string>{"ui_scoreactivity 5201 1"});
    EXPECT_EQ(Requests(), (std::vector<std::string>{"self 5201 6", "top 5201 6 3"}));
    Frames(3);
    EXPECT_TRUE(MenuShown());  // the score screen leaves the screen below visible

    m_SetUp.clear();
    auto several = Define(5202, RAT::eRAT_ScoreActivity, 1);
    Util::OpenScoreActivitySelectUI(several);
    ASSERT_TRUE(Opened("ui_scoreactivity_select"));
    EXPECT_EQ(m_SetUp, std::vector<std::string>{"ui_scoreactivity_select 5202"});
    EXPECT_TRUE(Requests().empty());
}

TEST_F(EventOpenerTest, TheSelectOpenersOfMissionAndComplexEvents) {
    auto mission = Define(5301, RAT::eRAT_MissionActivity, 1);
    Util::OpenMissionActivitySelectUI(mission);
    ASSERT_TRUE(Opened("ui_missionactivity_select"));
    auto complex = Define(5302, RAT::eRAT_ComplexActivity, 1);
    Util::OpenComplexActivitySelectUI(complex);
    ASSERT_TRUE(Opened("ui_complexactivity_select"));
    EXPECT_EQ(m_SetUp, (std::vector<std::string>{"ui_missionactivity_select 5301", "ui_complexactivity_select 5302"}));
}

TEST_F(EventOpenerTest, TheGuideStoryPlaysOnceThenTheScreenOpensAlsoAfterARestart) {
    auto score = Define(5401, RAT::eRAT_ScoreActivity, 1);
    Util::OpenScoreActivityUI(score, EScoreTargetType::eSTT_Character1);
    // Row 2 is the guide story of group 1, target type 1.
    EXPECT_EQ(DB::Activity()->CurrentWatchActivityData, score);
    EXPECT_EQ(DB::Activity()->ScoreTargetType, EScoreTargetType::eSTT_Character1);
    EXPECT_EQ(DB::Misc()->DialogPlayType(), ZyDB::EDialogPlayType::eDPT_ScoreActivity);
    EXPECT_EQ(DB::Misc()->DialogEventName(), "story_score_1");
    EXPECT_TRUE(SceneLoader::IsSceneLoading());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("SCORE_ACTIVITY_HAS_SEEN_5401_1_eSTT_Character1"));
    ASSERT_TRUE(Until([] {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == "DialogScene";
    }));
    SceneLoader::m_IsSceneLoading = false;  // no scene loader component here to clear it
    // The story's screen goes with its scene, as leaving it would take it.
    engine::SceneManager::RegisterScene("AfterStory", [] {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("AfterStory"));
    Frames(2);
    EXPECT_TRUE(m_SetUp.empty());
    EXPECT_TRUE(Requests().empty());

    // A restart: the mark is in the settings file, the stores are new.
    engine::PlayerPrefs::Save();
    engine::PrefsStore file(engine::Application::persistentDataPath() + "/" + engine::PlayerPrefs::FileName);
    file.Load();
    EXPECT_TRUE(file.values.contains("SCORE_ACTIVITY_HAS_SEEN_5401_1_eSTT_Character1"));
    World({}, eventtest::EventSheets());
    Lua("Calls = {}");
    auto again = Define(5401, RAT::eRAT_ScoreActivity, 1);
    Util::OpenScoreActivityUI(again, EScoreTargetType::eSTT_Character1);
    ASSERT_TRUE(Opened("ui_scoreactivity"));
    EXPECT_EQ(DB::Activity()->CurrentWatchActivityData, nullptr);
    EXPECT_EQ(m_SetUp, std::vector<std::string>{"ui_scoreactivity 5401 1"});
    EXPECT_EQ(Requests(), (std::vector<std::string>{"self 5401 1", "top 5401 1 3"}));
}

TEST_F(EventOpenerTest, TheComplexScreenHidesTheScreenBelowAndItsGuideStoryIsItsOwn) {
    auto complex = Define(5501, RAT::eRAT_ComplexActivity, 1);
    // Target type 1 has no guide story: its screen row 1 opens.
    Util::OpenComplexActivityUI(complex, EComplexTargetType::eCTT_Character1);
    ASSERT_TRUE(Opened("ui_complexactivity"));
    EXPECT_EQ(m_SetUp, std::vector<std::string>{"ui_complexactivity 5501 1"});
    EXPECT_EQ(Requests(), (std::vector<std::string>{"self 5501 1", "top 5501 1 3"}));
    Frames(3);
    EXPECT_FALSE(MenuShown());
    // Target type 6 has the guide story of row 3.
    Util::OpenComplexActivityUI(complex, EComplexTargetType::eCTT_General);
    EXPECT_EQ(DB::Misc()->DialogPlayType(), ZyDB::EDialogPlayType::eDPT_ComplexActivity);
    EXPECT_EQ(DB::Misc()->DialogEventName(), "story_complex_1");
    EXPECT_EQ(DB::Activity()->ComplexTargetType, EComplexTargetType::eCTT_General);
}

TEST_F(EventOpenerTest, AMissionOpensTheScreenItsGuideStoryRowNamesWithoutRankRequests) {
    auto mission = Define(5601, RAT::eRAT_MissionActivity, 1);
    engine::PlayerPrefs::SetInt("MISSION_ACTIVITY_HAS_SEEN_5601_1_eMTT_None", 1);  // seen already
    Util::OpenMissionActivityUI(mission, EMissionTargetType::eMTT_None);
    ASSERT_TRUE(Opened("ui_missionactivity"));
    EXPECT_EQ(m_SetUp, std::vector<std::string>{"ui_missionactivity 5601 0"});
    EXPECT_TRUE(Requests().empty());
    Frames(3);
    EXPECT_TRUE(MenuShown());
}

TEST_F(EventOpenerTest, AChosenStoryRouteOpensItsScreenAndNoRouteOpensTheSelection) {
    auto plot = Define(5701, RAT::eRAT_PlotActivity, 1);
    Util::OpenPlotActivitySelectUI(plot);
    ASSERT_TRUE(Opened("ui_plotactivity_select"));
    EXPECT_EQ(m_SetUp, std::vector<std::string>{"ui_plotactivity_select 5701"});
    m_SetUp.clear();
    // Route 2: the first plot row of group 1 and target type 2 (row 5) names the screen.
    Flow(35, 14, "ActivityInfo = {{RecommendID = 5701, GroupID = 1, Chapter = 1, Stage = 2, StageWayType = 2}}");
    Util::OpenPlotActivitySelectUI(plot);
    ASSERT_TRUE(Opened("ui_plotactivity_c2"));
    EXPECT_EQ(m_SetUp, std::vector<std::string>{"ui_plotactivity_c2 5701 0"});
    EXPECT_EQ(Requests(), (std::vector<std::string>{"self 5701 1", "top 5701 1 3"}));  // the group is the board key
}

TEST_F(EventOpenerTest, MissingRowsOrGroupsOpenNothing) {
    // A group no table holds: logged, nothing opens.
    Util::OpenScoreActivitySelectUI(Define(5801, RAT::eRAT_ScoreActivity, 99));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "event 5801 names group 99"));
    // A mission target type without a guide-story row; a score target type without a screen row.
    Util::OpenMissionActivityUI(Define(5802, RAT::eRAT_MissionActivity, 1), EMissionTargetType::eMTT_Character2);
    Util::OpenScoreActivityUI(Define(5803, RAT::eRAT_ScoreActivity, 1), EScoreTargetType::eSTT_NPC);
    // No definition at all.
    Util::OpenPlotActivitySelectUI(nullptr);
    Util::OpenComplexActivityUI(nullptr, EComplexTargetType::eCTT_Character1);
    Settle();
    EXPECT_TRUE(m_SetUp.empty());
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
}

}  // namespace
