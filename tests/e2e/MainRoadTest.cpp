// The main road end to end: the sample servers as real processes, zy1's runtime
// headless on the test clock from the first scene "Zy1Start", the boot, the login
// scene, one tap as auto-login gives it, the SDK stand-in's account, the scripts'
// login against the sample server, and the scene that follows: "Zy1Game" for an
// account with a character, "DialogScene" for one without; from the home page's
// Story button a story stage of the map reaches "DialogScene" too, and a performance
// stage's window clears it automatically and starts it.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "client/boot/GlobalGameState.h"
#include "client/boot/LoadingUI.h"
#include "client/boot/AssetBundlePatch.h"
#include "client/boot/Zy1Start.h"
#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/net/SetupText.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/ARDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/LineDB.h"
#include "client/ui/story/chat/PhonePopups.h"
#include "client/store/social/MailDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/VarDefine.h"
#include "client/ui/login/LoginUI.h"
#include "client/ui/login/MainRoad.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/home/BannerLoop.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/social/MailWindows.h"
#include "client/ui/social/FriendCells.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/social/StarTraining.h"
#include "client/ui/social/FansUI.h"
#include "client/ui/social/GiftUI.h"
#include "client/ui/social/WindowFans.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/ui/stage/MapStageItem.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/widgets/windows/WindowGetItem.h"
#include "client/store/items/ZyItemData.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/profile/PartUI.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/stage/CooperationUI.h"
#include "client/ui/stage/MainStageEndUI.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/MainStageUI.h"
#include "client/ui/framework/WindowCheckBase.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Files.h"
#include "engine/core/HotPatch.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/profile/CalendarUI.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "native/patch/CrcTable.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/support/BootWorld.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace {

class MainRoadTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An earlier run of the sample world left this player in the server's file.
        {
            std::ofstream out(AccountsFile(), std::ios::binary);
            out << "# zy-server accounts 1\n"
                   "zy1-desktop-account\t4242\t月島\t雫\t17\t320\t1797000000\n";
        }
        m_Server = std::make_unique<zytest::ZyServerProcess>("--patch-dir " + zytest::PackedServerDir() +
                                                             " --accounts " + AccountsFile());
        ASSERT_TRUE(m_Server->ok()) << m_Server->error();
        // The device of a player who ran the client before, as ./dev.sh run installs it.
        const std::string install = "'" + zytest::BuildDir() + "/tools/zy-install/zy-install' '" +
                                    zytest::PackedDeviceDir() + "' '" + engine::Application::persistentDataPath() +
                                    "' > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        engine::PlayerPrefs::SetString("USE_OBB", "1");
        ResetSession();
        m_World.Enter(*m_Server);
    }

    void TearDown() override {
        m_Road.reset();
        EngineTest::TearDown();  // the runtime goes first: the boot object's components end with it
        m_World.Leave();
        ResetSession();
        LoginUI::m_IsWaitLogin = false;
        LoginUI::m_PlayerIDText = nullptr;
    }
    static void ResetSession() {
        ReceiveData::ms_SelectServer = false;
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_NeedCreateNewCharacter = false;
        ReceiveData::ms_ReconnectLogin = false;
        // A run's finished login loading must not let the next one pass before its data came.
        LoadingUI::ms_IsLoginLoadingFinish = false;
    }
    std::string AccountsFile() const { return m_Dir / "accounts.txt"; }
    // The process ends and the client starts again on the same device files.
    void Restart() {
        m_Road.reset();
        m_Rt.reset();
        m_World.Leave();
        ResetSession();
        LoginUI::m_IsWaitLogin = false;
        LoginUI::m_PlayerIDText = nullptr;
        engine::hotpatch::Registry::Clear();
        m_Rt = std::make_unique<zytest::TestRuntime>(m_Dir / "persistent");
        engine::PlayerPrefs::SetString("USE_OBB", "1");
        m_World.Enter(*m_Server);
    }

    // zy1 with --autologin: the first scene, then frames until the scene (bounded in
    // real time: the boot and the login wait on the servers).
    bool PlayUntilScene(const char* scene, double timeout = 60) {
        m_Road = std::make_unique<MainRoad>(true);
        engine::SceneManager::LoadScene("Zy1Start");
        return m_Rt->Until([scene] { return InScene(scene); }, timeout);
    }
    // The home screen once its notices (the daily sign-in first) are put away as a
    // player would: every window closed and home again, until nothing new shows.
    bool SettleHome() { return zytest::SettleHome(*m_Rt); }
    static bool InScene(const char* name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
    std::string PlayerField(const char* field) {
        lua_State* L = NativeBridge::luaState;
        if (!L) return "(no script state)";
        lua_getglobal(L, "PlayerInfoData");
        std::string value = "(none)";
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, field);
            if (const char* s = lua_tostring(L, -1)) value = s;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return value;
    }

    std::unique_ptr<zytest::ZyServerProcess> m_Server;
    std::unique_ptr<MainRoad> m_Road;
    zytest::BootWorld m_World;
};

TEST_F(MainRoadTest, AnAccountWithACharacterReachesTheMainSceneWithItsPlayerRecord) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    EXPECT_EQ(m_Road->taps(), 1);
    EXPECT_TRUE(ReceiveData::ms_MigrationEnd);
    EXPECT_FALSE(ReceiveData::ms_NeedCreateNewCharacter);
    // The record of the server's file, as flow 8 brought it.
    EXPECT_EQ(PlayerField("PlayerID"), "4242");
    EXPECT_EQ(PlayerField("PlayerLastName"), "月島");
    EXPECT_EQ(PlayerField("PlayerFirstName"), "雫");
    EXPECT_EQ(PlayerField("PlayerLv"), "17");
    EXPECT_FALSE(DB::IsValid() && DB::instance()->IsFirst);
    // The after-login answers arrive and end the login loading (flow 63).
    EXPECT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    EXPECT_FALSE(LoginUI::m_IsWaitLogin);
    EXPECT_EQ(m_Log->Count("zy1: auto-login taps the login screen"), 1u);
    // The player stores hold what the world sent: the record and the dozen sample cards.
    ASSERT_TRUE(DB::IsValid());
    EXPECT_EQ(DB::Char()->GetCharData()->LV(), 17);
    EXPECT_EQ(DB::Char()->GetCharData()->ServerID(), 1);
    EXPECT_EQ(DB::Card()->Cards().size(), 12u);
    // The news page the login screen opened is the sample server's own.
    const auto opened = qmsdk::StandIn::OpenedWebViews();
    ASSERT_EQ(std::count(opened.begin(), opened.end(), SetupText::ANNOUNCEMENT_URL), 1);
    httplib::Client web("127.0.0.1", m_Server->httpPort());
    auto page = web.Get(SetupText::AnnouncementPath);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("<title>最新消息</title>"), std::string::npos);
}

TEST_F(MainRoadTest, AutoLoginAnswersTheDownloadPromptOfADataFolderThatLacksABundle) {
    // A bundle lost from the device: the patcher asks before it fetches, and a run with
    // nobody at the screen answers as a tap on the prompt's button would.
    const std::string bundle = engine::Application::persistentDataPath() + "/Data/ui/data_bubble_gift";
    std::vector<uint8_t> installed;
    ASSERT_TRUE(engine::Files::ReadAllBytes(bundle, installed));
    ASSERT_TRUE(engine::Files::Delete(bundle));
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    EXPECT_GE(m_Log->Count("zy1: auto-login answers the download prompt"), 1u);
    EXPECT_EQ(m_Log->Count("zy1: auto-login taps the login screen"), 1u);
    std::vector<uint8_t> fetched;
    ASSERT_TRUE(engine::Files::ReadAllBytes(bundle, fetched));
    EXPECT_TRUE(fetched == installed) << "the bundle fetched again is the installed one";
}

TEST_F(MainRoadTest, ThePetAndTheOutingsComeWithTheLoginAndTheirNoticesReachThePlayer) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(DB::IsValid());
    ASSERT_NE(DB::Cat()->MainPet(), nullptr);
    EXPECT_EQ(DB::Cat()->MainPet()->m_Name, "花花");
    EXPECT_NE(DB::OutDoor()->GetOutDoorDataByID(101), nullptr);
    EXPECT_TRUE(DB::AR()->ContainsAR(2));
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::GetTopUI() != nullptr; }, 20)) << "no home screen";

    // The sample server's test command: a new outing and a new AR image during play.
    lua_State* L = NativeBridge::luaState;
    ASSERT_NE(L, nullptr);
    ASSERT_EQ(luaL_dostring(L, "Network.Send(Network.WORLD, Protocol.C_TEST_OUTING, {})"), 0);
    lua_settop(L, 0);
    ASSERT_TRUE(m_Rt->Until([] { return DB::AR()->ContainsAR(4); }, 10)) << "no new AR image";
    // The toast shows in the hint window; the outing shows in its banner, taken from its notice's queue.
    EXPECT_TRUE(m_Rt->Until([this] { return m_Log->Contains("zy1: window window_screenhint"); }, 10));
    WindowOutDoor* banner = nullptr;
    ASSERT_TRUE(m_Rt->Until([&banner] {
        banner = dynamic_cast<WindowOutDoor*>(UIManager::GetWindowUI(UIName::EUI::window_out_door));
        return banner && banner->m_OutDoorQueryRow;
    }, 10)) << "no outing banner";
    EXPECT_EQ(banner->m_OutDoorQueryRow->m_Id, 103);
    auto* outings = MessageCenter::Handler<OutDoorMessageHandler>(EMessageType::eMT_OutDoor);
    ASSERT_NE(outings, nullptr);
    EXPECT_TRUE(outings->m_OutDoorQueue.empty());
}

TEST_F(MainRoadTest, FriendsPhoneAndMailComeWithTheLoginAndAConfirmedApplicationIsToasted) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(DB::IsValid());
    EXPECT_EQ(DB::Friend()->FriendCount(), 4);
    EXPECT_EQ(DB::Friend()->ApplyFriendCount(), 1);
    EXPECT_EQ(DB::Line()->GetNowLineDataOfEachType().size(), 5u);
    EXPECT_EQ(DB::Mail()->GetMailNum(), 3);
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::GetTopUI() != nullptr; }, 20)) << "no home screen";

    // The sample server's test command: an application of the player's is confirmed.
    lua_State* L = NativeBridge::luaState;
    ASSERT_NE(L, nullptr);
    ASSERT_EQ(luaL_dostring(L, "Network.Send(Network.WORLD, Protocol.C_TEST_FRIEND, {})"), 0);
    lua_settop(L, 0);
    ASSERT_TRUE(m_Rt->Until([] { return DB::Friend()->ApplyFriendCount() == 2; }, 10)) << "no new application";
    // Its toast shows in the hint window.
    auto shown = [] {
        auto* w = dynamic_cast<WindowScreenHint*>(UIManager::GetWindowUI(UIName::EUI::window_screenhint));
        if (!w) return false;
        for (const auto& hint : w->m_Hints)
            if (hint->m_Txt && hint->m_Txt->text() == "好友申請已送出！") return true;
        return false;
    };
    EXPECT_TRUE(m_Rt->Until(shown, 10)) << "the toast did not show";
}

TEST_F(MainRoadTest, TheNotebooksMailTabOpensFromTheHomeScreenAndAClaimedMailLeavesIt) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    auto* home = UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu);
    ASSERT_NE(home, nullptr);
    home->ClickBotButtons(1);
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_notebook); }, 10)) << "no notebook";
    auto* notebook = UIManager::GetUI<NotebookUI>(UIName::EUI::ui_notebook);
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->m_Page, 0);
    auto mailCell = [notebook](int i) { return dynamic_cast<MailElement*>(notebook->m_MailList->liveCell(i)); };
    ASSERT_EQ(notebook->m_MailList->liveCount(), 3);
    // The pinned notice first, then the nearer deadline: mail 3 with its gold.
    MailElement* cell = mailCell(1);
    ASSERT_TRUE(cell->m_Data);
    EXPECT_EQ(cell->m_Data->MailUID(), 3);
    engine::Input::QueueClick(engine::Input::ScreenPointOf(cell->m_Element.get()));
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_mail); }, 10)) << "no mail window";
    auto* window = dynamic_cast<WindowMail*>(UIManager::GetWindowUI(UIName::EUI::window_mail));
    ASSERT_TRUE(window && window->m_Data && window->m_Data->MailUID() == 3);
    m_Rt->Frames(10);  // the open tween
    engine::Input::QueueClick(engine::Input::ScreenPointOf(window->m_GetBtn->gameObject()));
    // The server takes the mail away; the list redraws with two.
    ASSERT_TRUE(m_Rt->Until([] { return DB::Mail()->GetMailNum() == 2; }, 10)) << "the claim did not arrive";
    m_Rt->Frames(2);
    ASSERT_EQ(notebook->m_MailList->liveCount(), 2);
    EXPECT_TRUE(mailCell(0)->m_Element->activeSelf());
    EXPECT_TRUE(mailCell(1)->m_Element->activeSelf());
    EXPECT_EQ(mailCell(1)->m_Data->MailUID(), 2);
    EXPECT_EQ(notebook->m_MailList->pooledCount(), 1);
    EXPECT_TRUE(m_Rt->Until([] { return !UIManager::IsExistWindowUI(UIName::EUI::window_mail); }, 10));
}

TEST_F(MainRoadTest, TheNotebooksFriendsTabSendsAKeyAndRefreshesTheRecommendationsAgainstTheServer) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu)->ClickBotButtons(1);
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_notebook); }, 10)) << "no notebook";
    auto* notebook = UIManager::GetUI<NotebookUI>(UIName::EUI::ui_notebook);
    notebook->m_Tabs[1]->SetIsOn(true);
    m_Rt->Frames(2);
    // 小雨 (20001) has no sent-key record: her key can go; the world answers with the next day's record.
    ASSERT_FALSE(DB::Friend()->GetSendKeyData(20001));
    NotebookFriendItem* rain = notebook->m_AllFriendList->Find<NotebookFriendItem>(
        [](NotebookFriendItem* c) { return c && c->FriendData && c->FriendData->ID == 20001; });
    ASSERT_NE(rain, nullptr);
    ASSERT_TRUE(rain->m_View.m_BtnSendKey->interactable());
    rain->m_View.SendKey();
    ASSERT_TRUE(m_Rt->Until([] { return DB::Friend()->GetSendKeyData(20001) != nullptr; }, 10)) << "no key record";
    m_Rt->Frames(2);
    EXPECT_FALSE(rain->m_View.m_BtnSendKey->interactable());

    // Five recommendations came with the login; a refresh brings the next five and an hour's cool-down.
    notebook->m_FriendTabs[2]->SetIsOn(true);
    m_Rt->Frames(2);
    ASSERT_EQ(notebook->m_ApplyFriendDatas.size(), 5u);
    notebook->m_BtnTime = -100;
    notebook->RefreshRecommend();
    ASSERT_TRUE(m_Rt->Until([] { return DB::Friend()->RecommendFriendCoolDownTime() > 0; }, 10)) << "no cool-down";
    m_Rt->Frames(2);
    EXPECT_TRUE(notebook->m_CoolDownTime->gameObject()->activeSelf());
    std::vector<int32_t> ids;
    for (const auto& f : notebook->m_ApplyFriendDatas) ids.push_back(f->ID);
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 20026), ids.end());

    // 小雨's key came with the login: claiming it takes it off the key page and counts the day's claim.
    notebook->m_FriendTabs[1]->SetIsOn(true);
    m_Rt->Frames(2);
    ASSERT_EQ(DB::Friend()->KeyDatas().size(), 1u);
    auto* key = dynamic_cast<FriendKeyElement*>(notebook->m_KeyList->liveCell(0));
    ASSERT_TRUE(key && key->m_KeyData);
    key->GetKey();
    // The count comes in a message of its own after the key's removal.
    EXPECT_TRUE(m_Rt->Until([] { return DB::Friend()->KeyDatas().empty() && DB::Friend()->GetKeyTimes == 2; }, 10));
    ASSERT_TRUE(DB::Friend()->KeyDatas().empty()) << "the key was not claimed";
    EXPECT_EQ(DB::Friend()->GetKeyTimes, 2);
    m_Rt->Frames(2);
    EXPECT_EQ(notebook->m_KeyList->liveCount(), 0);
    EXPECT_FALSE(key->m_Element->activeSelf());
    EXPECT_TRUE(notebook->m_NoKey->activeSelf());
}

TEST_F(MainRoadTest, TheTrainingTabStartsATrainingInAFriendsSlotAndCollectsItOnceItEnds) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu)->ClickBotButtons(1);
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_notebook); }, 10)) << "no notebook";
    auto* notebook = UIManager::GetUI<NotebookUI>(UIName::EUI::ui_notebook);
    notebook->m_Tabs[2]->SetIsOn(true);
    m_Rt->Frames(2);
    auto slot = [notebook](int32_t friendID) -> TrainingFriendElemet* {
        for (int i = 0; i < notebook->m_TrainingList->liveCount(); ++i)
            if (auto* e = dynamic_cast<TrainingFriendElemet*>(notebook->m_TrainingList->liveCell(i)))
                if (e->m_Data && e->m_Data->m_FriendID == friendID) return e;
        return nullptr;
    };
    // 阿諾's training runs; 小雨's slot is idle.
    ASSERT_TRUE(slot(20001) && slot(20002));
    EXPECT_EQ(slot(20002)->m_Data->m_State, StarTrainingData::eRunning);
    ASSERT_EQ(slot(20001)->m_Data->m_State, StarTrainingData::eIdle);
    const int32_t gold = DB::Char()->GetCharData()->Currency[1];

    engine::Input::QueueClick(engine::Input::ScreenPointOf(slot(20001)->m_BtnStart->gameObject()));
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_select_trainingtime); }, 10));
    auto* window = dynamic_cast<WindowSelectTrainingTime*>(UIManager::GetWindowUI(UIName::EUI::window_select_trainingtime));
    m_Rt->Frames(10);  // the open tween
    window->m_Options[1]->SetIsOn(true);  // 8 hours for 240 gold
    engine::Input::QueueClick(engine::Input::ScreenPointOf(UIElement::Find(window->gameObject(), "window/btn_ok")));
    ASSERT_TRUE(m_Rt->Until([&] { return slot(20001) && slot(20001)->m_Data->m_State == StarTrainingData::eRunning; }, 10))
        << "the training did not start";
    EXPECT_EQ(DB::Char()->GetCharData()->Currency[1], gold - 240);
    EXPECT_EQ(DB::StarTraining()->GetNowTrainging(), 2);

    // The server's test command ends the trainings; the slots offer collecting.
    lua_State* L = NativeBridge::luaState;
    ASSERT_EQ(luaL_dostring(L, "Network.Send(Network.WORLD, Protocol.C_TEST_TRAINING_DONE, {})"), 0);
    lua_settop(L, 0);
    ASSERT_TRUE(m_Rt->Until([&] { return slot(20001) && slot(20001)->m_Data->m_State == StarTrainingData::eFinished; }, 10))
        << "the training did not end";
    m_Rt->Frames(2);
    ASSERT_TRUE(slot(20001)->m_FinishPanel->activeSelf());
    slot(20001)->m_BtnGet->onClick.Invoke();  // the collect button's tap
    ASSERT_TRUE(m_Rt->Until([&] { return slot(20001) && slot(20001)->m_Data->m_State == StarTrainingData::eIdle; }, 10))
        << "the training was not collected";
    EXPECT_EQ(DB::StarTraining()->GetNowTrainging(), 1);
}

TEST_F(MainRoadTest, AFanLevelsUpAWayItemRaisesTheRouteAndAGiftBringsTheActorsLineAgainstTheServer) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    UIManager::LoadUI<FansUI>(UIName::EUI::ui_fans, true);
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_fans); }, 10)) << "no fans screen";
    auto* fans = UIManager::GetUI<FansUI>(UIName::EUI::ui_fans);
    m_Rt->Frames(2);
    // Two fans of four are held: 葉蓁 (1) at level 3 comes first.
    ASSERT_EQ(fans->m_ExpertQueryRows.size(), 4u);
    EXPECT_EQ(fans->m_ExpertQueryRows[0]->m_Id, 1);
    EXPECT_EQ(fans->m_ExpertQueryRows[1]->m_Id, 5);
    auto* cell = fans->m_FansList->Find<FansItem>([](FansItem* c) { return c && c->ExpertData && c->ExpertData->ID == 1; });
    ASSERT_NE(cell, nullptr);
    engine::Input::QueueClick(engine::Input::ScreenPointOf(cell->gameObject()));
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_fans); }, 10)) << "no fan window";
    auto* window = dynamic_cast<WindowFans*>(UIManager::GetWindowUI(UIName::EUI::window_fans));
    const int32_t gold = DB::Char()->GetCharData()->Currency[1];
    window->LvUpExpert();
    ASSERT_TRUE(m_Rt->Until([] { return DB::Card()->GetExpertdByID(1)->Lv == 4; }, 10)) << "no level-up";
    m_Rt->Frames(2);
    EXPECT_EQ(window->m_FanLv->text(), "Lv.4");
    EXPECT_EQ(DB::Char()->GetCharData()->Currency[1], gold - 600);
    UIManager::OnDestroyWindowUI(window->gameObject());
    m_Rt->Frames(2);

    // The first lead leads the route (60 and 30): one way item 1 raises its normal end by 10.
    fans->m_MainTab->SetIsOn(true);
    m_Rt->Frames(2);
    auto* lead = fans->m_MainList->Find<FansMainItem>(
        [](FansMainItem* c) { return c && c->CharStateQueryRow && c->CharStateQueryRow->m_CharType == 1; });
    ASSERT_NE(lead, nullptr);
    lead->OnClick();
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsExistWindowUI(UIName::EUI::window_fans); }, 10)) << "no actor window";
    window = dynamic_cast<WindowFans*>(UIManager::GetWindowUI(UIName::EUI::window_fans));
    m_Rt->Frames(2);
    ASSERT_EQ(window->m_WayValue[0]->text(), "60");
    window->OnWayItemClick(0);
    ASSERT_TRUE(m_Rt->Until([&] { return window->m_WayValue[0]->text() == "70"; }, 10)) << "the way did not rise";
    EXPECT_EQ(window->m_WayCount[0]->text(), "2");
    UIManager::OnDestroyWindowUI(window->gameObject());
    m_Rt->Frames(2);

    // A music box to the third lead, his own gift: his line, one box left.
    UIManager::LoadUI<GiftUI>(UIName::EUI::ui_gift, false, [](GiftUI* g) {
        g->m_NowSelectChar = 3;
        UIManager::SetUI(g);
    });
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_gift); }, 10)) << "no gift screen";
    auto* gift = UIManager::GetUI<GiftUI>(UIName::EUI::ui_gift);
    m_Rt->Frames(2);
    ASSERT_EQ(gift->m_ItemData.size(), 2u);
    gift->SelectItem(1);
    ASSERT_EQ(gift->m_NowItemData->ItemID(), 802);
    gift->SendGift();
    ASSERT_TRUE(m_Rt->Until([&] { return gift->m_Talk->activeSelf(); }, 10)) << "no line";
    EXPECT_EQ(gift->m_TalkText->text(), "這首曲子……妳記得我喜歡？");
    EXPECT_EQ(DB::Item()->GetItem(802)->Amount, 1);
    EXPECT_EQ(DB::Char()->GetRelationValueByTypeID(ECharType::ECT_Man, 3), 60);
}

TEST_F(MainRoadTest, TheHomePageIsFilledAfterTheLoginAndItsEventSlotLaunchesItsEvent) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    auto* home = UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu);
    ASSERT_NE(home, nullptr);
    m_Rt->Frames(30);  // the icons requested by the slots arrive
    // The player bar shows the record of the server's file.
    EXPECT_EQ(home->m_PlayerName->text(), "月島雫");
    EXPECT_EQ(home->m_PlayerLv->text(), "Lv.17");
    // The sample events: the online reward in slot 1, the bookmark (a shelf event) in slot 2,
    // and their banner pictures with the daily stages' page.
    ASSERT_TRUE(home->m_MainMenuActivityItem01->m_Data);
    EXPECT_EQ(home->m_MainMenuActivityItem01->m_Data->m_IconMenu, "menu_online");
    ASSERT_TRUE(home->m_MainMenuActivityItem02->m_Data);
    EXPECT_EQ(home->m_MainMenuActivityItem02->m_Data->m_IconMenu, "menu_bookmark");
    EXPECT_TRUE(home->m_MainMenuActivityItem01->m_Icon->sprite());
    ASSERT_TRUE(home->m_Banner);
    EXPECT_EQ(home->m_Banner->tableData.back()->m_IconName, "dailyactivity");
    // The hint-type lock of the sample world leaves the red carpet disabled.
    EXPECT_FALSE(home->m_MidButtons[6]->interactable());
    // A tap on slot 1 asks for the online-reward screen, which is not built yet.
    m_Log->Clear();
    engine::Input::QueueClick(engine::Input::ScreenPointOf(home->m_MainMenuActivityItem01->m_Item.get()));
    EXPECT_TRUE(m_Rt->Until([this] { return m_Log->Contains("ui_online_reward"); }, 10));
    // The daily dialogue gift's state arrives and the gift shows.
    EXPECT_TRUE(home->gameObject()->FindChild("Homepage_main/DailyDialogGift")->activeSelf());
    // The world's pushed mail dots reached the dot store.
    EXPECT_TRUE(DB::RedPoint()->HasRedPoint(ERedPointType::eRPT_Mail, 2));
}

TEST_F(MainRoadTest, TheStoryButtonOpensTheMapAndATappedStoryStagePlaysInTheDialogueSceneBackToTheMapOnTheWorldsAnswer) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    auto* home = UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu);
    ASSERT_NE(home, nullptr);
    ASSERT_GE(home->m_BotButtons.size(), 3u);
    ASSERT_TRUE(home->m_BotButtons[2]);
    engine::Input::QueueClick(engine::Input::ScreenPointOf(home->m_BotButtons[2]->gameObject()));
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_map); }, 10)) << "no story map";
    auto* map = UIManager::GetUI<MapUI>(UIName::EUI::ui_map);
    ASSERT_NE(map, nullptr);
    // The prologue chapter: its first stage (1001) is a story stage.
    map->m_ChapterDropDown->SetValue(0);
    ASSERT_TRUE(m_Rt->Until([map] { return map->m_CurrentChapter == 0; }, 5));
    MapStageItem* cell = nullptr;
    for (auto& item : map->m_MapStageItems)
        if (item->m_MainMapQueryRow && item->m_MainMapQueryRow->ID() == 1001) cell = item.get();
    ASSERT_NE(cell, nullptr) << "no cell of stage 1001";
    ASSERT_TRUE(cell->m_MainMapQueryRow->IsDialogStage());
    Frames(10);  // the list settles at its selection (the delayed placement, 0.1 s)
    engine::Input::QueueClick(engine::Input::ScreenPointOf(cell->gameObject()));
    ASSERT_TRUE(m_Rt->Until([] { return InScene("DialogScene"); }, 20)) << "the dialogue scene was not reached";
    EXPECT_EQ(DB::Stage()->CurrentStageID(), 1001);
    // Played to its end: lines tapped on, the choice taken and confirmed. The ended story
    // waits for the world's finish-stage answer, which leaves it for the map.
    bool waited = false;
    ASSERT_TRUE(m_Rt->Until([&waited] {
        if (InScene(VarDefine::Zy_MAIN_SCENE) && UIManager::IsTopUI(UIName::EUI::ui_map)) return true;
        DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
        if (!ui || !InScene("DialogScene")) return false;
        if (!ui->m_BackButton->interactable()) {  // ended: its requests are sent
            waited = waited || !ui->m_Leave;
            return false;
        }
        if (auto* box = dynamic_cast<WindowCheck*>(UIManager::GetWindowUI(UIName::EUI::window_check))) {
            if (box->IsOpenTweenerEnd()) engine::Input::QueueClick(engine::Input::ScreenPointOf(box->m_BtnPositive->gameObject()));
            return false;
        }
        if (ui->m_SelectArea && ui->m_SelectArea->activeSelf()) {
            engine::Button* option = ui->m_Buttons.empty() ? nullptr : ui->m_Buttons[0].get();
            if (option && option->GetComponent<engine::Graphic>()->raycastTarget())
                engine::Input::QueueClick(engine::Input::ScreenPointOf(option->gameObject()));
            return false;
        }
        engine::Runtime::Current().AdvanceRealTime(0.7);
        engine::Input::QueueClick(engine::Input::ScreenPointOf(UIElement::Find(ui->gameObject(), "tap")));
        return false;
    }, 60)) << "the story did not come back to the map";
    EXPECT_TRUE(waited) << "the ended story left before the world's answer";
}

TEST_F(MainRoadTest, AStageWindowClearsItsStageAutomaticallyReopensAndStartsThePartnerChoice) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    auto* home = UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu);
    ASSERT_TRUE(home && home->m_BotButtons.size() >= 3u && home->m_BotButtons[2]);
    engine::Input::QueueClick(engine::Input::ScreenPointOf(home->m_BotButtons[2]->gameObject()));
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_map); }, 10)) << "no story map";
    auto* map = UIManager::GetUI<MapUI>(UIName::EUI::ui_map);
    ASSERT_NE(map, nullptr);
    map->m_ChapterDropDown->SetValue(0);
    ASSERT_TRUE(m_Rt->Until([map] { return map->m_CurrentChapter == 0; }, 5));
    MapStageItem* cell = nullptr;
    for (auto& item : map->m_MapStageItems)
        if (item->m_MainMapQueryRow && item->m_MainMapQueryRow->ID() == 1002) cell = item.get();
    ASSERT_NE(cell, nullptr) << "no cell of stage 1002";
    Frames(10);
    engine::Input::QueueClick(engine::Input::ScreenPointOf(cell->gameObject()));
    auto window = [] { return dynamic_cast<WindowMapInfo*>(UIManager::GetWindowUI(UIName::EUI::window_map)); };
    ASSERT_TRUE(m_Rt->Until([&] { return window() != nullptr; }, 10)) << "no stage window";
    ASSERT_EQ(window()->SceneData()->ID(), 1002);
    ASSERT_TRUE(window()->m_Auto->activeInHierarchy()) << "the sample record allows auto-clear";
    // Clear once: the world sends the run's drops and the completion.
    engine::Input::QueueClick(engine::Input::ScreenPointOf(window()->m_BtnAutoOnce->gameObject()));
    auto summary = [] { return dynamic_cast<WindowGetItem*>(UIManager::GetWindowUI(UIName::EUI::window_getitem)); };
    ASSERT_TRUE(m_Rt->Until([&] { return summary() != nullptr && window() == nullptr; }, 10)) << "no summary";
    ASSERT_GE(summary()->m_Items.size(), 2u);
    EXPECT_EQ(summary()->m_Items[0]->ItemID(), 304);  // the swap item (a star crystal a run), one run
    EXPECT_EQ(summary()->m_Items[0]->Amount, 1);
    EXPECT_EQ(summary()->m_Items[1]->ItemID(), 301);
    Frames(30);
    summary()->CloseBtnClick();
    ASSERT_TRUE(m_Rt->Until([&] { return window() != nullptr; }, 10)) << "the stage window did not come back";
    EXPECT_EQ(window()->SceneData()->ID(), 1002);
    // Start: the notices wait for the answer; the world accepts the entry, the home
    // screen asks for the partner choice (a bare template until its screen is built)
    // and closes the window.
    // (Called, not tapped: a notice the clear queued may cover the button by then.)
    window()->GoStage();
    ASSERT_EQ(GlobalGameState::Instance()->GetState(), EGameState::eGS_WindowMap_StageEntering);
    ASSERT_TRUE(m_Rt->Until([&] { return window() == nullptr; }, 10)) << "the start did not reach the partner choice";
    EXPECT_EQ(GlobalGameState::Instance()->GetState(), EGameState::eGS_none);
    EXPECT_EQ(DB::Stage()->CurrentStageID(), 1002);
}

TEST_F(MainRoadTest, AnAccountWithoutACharacterReachesTheDialogueScene) {
    engine::DeviceSettings::Set("qmsdk.account", "new-e2e-player");
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_OPENING_DIALOG_SCENE)) << "the dialogue scene was not reached";
    EXPECT_EQ(m_Road->taps(), 1);
    EXPECT_TRUE(ReceiveData::ms_NeedCreateNewCharacter);
    EXPECT_FALSE(ReceiveData::ms_MigrationEnd);
    ASSERT_TRUE(DB::IsValid());
    EXPECT_TRUE(DB::instance()->IsFirst);
    EXPECT_EQ(PlayerField("PlayerID"), "(none)");
}

TEST_F(MainRoadTest, ANewPlayerSkipsThePrologueTapsThroughTheTutorialNamesTheCharacterAndTheServerAcceptsIt) {
    engine::DeviceSettings::Set("qmsdk.account", "new-e2e-namer");
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_OPENING_DIALOG_SCENE)) << "the dialogue scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return DialogSystemUI::dialogSys && DialogSystemUI::dialogSys->state; }, 10));
    DialogSystemUI* ui = DialogSystemUI::dialogSys.get();
    // The opening story starts with the installed prologue video; at its first offer
    // the player taps the skip twice, as its two hints ask.
    ASSERT_TRUE(m_Rt->Until([ui] { return ui->IsProloguePlaying; }, 20)) << "the prologue did not play";
    engine::Button* skip = ui->m_PrologueState0Skip.get();
    ASSERT_TRUE(skip);
    ASSERT_TRUE(m_Rt->Until([skip] { return skip->gameObject()->activeInHierarchy(); }, 30)) << "no first offer";
    m_Rt->Frames(2);
    for (int i = 0; i < 2; ++i) {
        engine::Input::QueueClick(engine::Input::ScreenPointOf(skip->gameObject()));
        m_Rt->Frames(3);
    }
    ASSERT_TRUE(m_Rt->Until([ui] { return !ui->IsProloguePlaying && !ui->m_Prologue->activeSelf(); }, 10))
        << "the prologue did not end";
    // A player taps the lines on until the naming window shows; on the way the scene's
    // tap tutorial masks the scene and raises the tap area with its hint.
    engine::GameObject* tap = UIElement::Find(ui->gameObject(), "tap");
    bool taught = false;
    for (int i = 0; i < 40 && !ui->m_GetNameWindow->activeSelf(); ++i) {
        engine::Runtime::Current().AdvanceRealTime(0.7);
        engine::Input::QueueClick(engine::Input::ScreenPointOf(tap));
        m_Rt->Frames(3);
        if (ui->m_NoviceMask && ui->m_NoviceMask->gameObject()->activeInHierarchy() && ui->m_NoviceText->activeSelf())
            taught = true;
    }
    EXPECT_TRUE(taught) << "the tap tutorial did not show";
    EXPECT_FALSE(ui->m_NoviceMask->gameObject()->activeInHierarchy()) << "the tutorial's mask stayed";
    ASSERT_TRUE(ui->m_GetNameWindow->activeSelf()) << "the naming window";
    ui->m_SurNameInputField->SetText("夏目");
    ui->m_GivenNameInputField->SetText("千夏");
    engine::Input::QueueClick(engine::Input::ScreenPointOf(ui->m_GetNameOkBtn->gameObject()));
    // The sample server keeps the name and answers with flow 1: the window closes, the story goes on.
    ASSERT_TRUE(m_Rt->Until([ui] { return !ui->m_GetNameWindow->activeSelf(); }, 10)) << "no flow 1";
    EXPECT_EQ(DB::Char()->GetCharData()->Name(), "夏目千夏");
    ASSERT_TRUE(m_Rt->Until([ui] { return ui->m_textContext.find("夏目千夏") != std::string::npos; }, 10));
}

TEST_F(MainRoadTest, TheDailySignInAfterTheLoginOpensTheCalendarAndPlaysItsSequence) {
    // The tutorial runner is not built; the notices wait for it, so this test stands in for
    // an idle one (its registration point, as the framework tests fill it).
    NoviceTeachingUIService::Exists.Fill([] { return true; });
    NoviceTeachingUIService::IsPlaying.Fill([] { return false; });
    engine::PlayerPrefs::DeleteKey("SignInShowTime");
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    // The home screen asks for the day's sign-in; the server's notice opens the calendar
    // on its sign-in page.
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_calendar); }, 20)) << "no calendar";
    auto* calendar = UIManager::GetUI<CalendarUI>(UIName::EUI::ui_calendar);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->m_CalendarPage, CalendarUI::eCP_SignIn);
    ASSERT_TRUE(m_Rt->Until([calendar] { return !calendar->m_SignInRunning; }, 20)) << "the sequence did not end";
    EXPECT_EQ(calendar->m_SignInStop, "");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("SignInShowTime"));
    EXPECT_TRUE(calendar->m_AutoSignInCover->gameObject()->activeSelf());
    EXPECT_TRUE(calendar->m_AutoSignInCover->interactable());
    // Today's cell is signed by the server's answer.
    const int32_t today = DB::Char()->GetCharData()->SigninDay();
    const auto& signed_ = DB::Char()->GetCharData()->RewardStatus();
    EXPECT_NE(std::find(signed_.begin(), signed_.end(), today), signed_.end());
    NoviceTeachingUIService::Exists.Clear();
    NoviceTeachingUIService::IsPlaying.Clear();
}

TEST_F(MainRoadTest, ANewPlayersFirstNormalStageGoesFromTheMapThroughItsShowAndTutorialsToTheResultAndBack) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    auto* home = UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu);
    ASSERT_TRUE(home && home->m_BotButtons.size() >= 3u && home->m_BotButtons[2]);
    engine::Input::QueueClick(engine::Input::ScreenPointOf(home->m_BotButtons[2]->gameObject()));
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_map); }, 10)) << "no story map";
    auto* map = UIManager::GetUI<MapUI>(UIName::EUI::ui_map);
    ASSERT_NE(map, nullptr);
    map->m_ChapterDropDown->SetValue(0);
    ASSERT_TRUE(m_Rt->Until([map] { return map->m_CurrentChapter == 0; }, 5));
    // Stage 1005: a normal stage without a mini-game, never played.
    MapStageItem* cell = nullptr;
    for (auto& item : map->m_MapStageItems)
        if (item->m_MainMapQueryRow && item->m_MainMapQueryRow->ID() == 1005) cell = item.get();
    ASSERT_NE(cell, nullptr) << "no cell of stage 1005";
    Frames(10);
    engine::Input::QueueClick(engine::Input::ScreenPointOf(cell->gameObject()));
    auto window = [] { return dynamic_cast<WindowMapInfo*>(UIManager::GetWindowUI(UIName::EUI::window_map)); };
    ASSERT_TRUE(m_Rt->Until([&] { return window() != nullptr; }, 10)) << "no stage window";
    window()->GoStage();
    // The world accepts the entry: the partner choice, then the team screen.
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_cooperation); }, 10)) << "no partner choice";
    auto* partners = UIManager::GetUI<CooperationUI>(UIName::EUI::ui_cooperation);
    ASSERT_NE(partners, nullptr);
    ASSERT_TRUE(m_Rt->Until([partners] { return !partners->m_CooperationFriendList.empty() && partners->m_CooperationFriendList[0]->IsValid(); }, 5));
    partners->m_CooperationFriendList[0]->Select();
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_mainstage); }, 10)) << "no team screen";
    ASSERT_NE(DB::Stage()->m_StageData.m_FriendData, nullptr);
    Frames(10);
    UIManager::GetUI<MainStageUI>(UIName::EUI::ui_mainstage)->GoNext();
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_mainstage_performance); }, 10)) << "no show";
    auto* show = UIManager::GetUI<MainStagePerformanceUI>(UIName::EUI::ui_mainstage_performance);
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(m_Rt->Until([show] { return show->m_State != EPerformanceState::ePS_None; }, 10));
    EXPECT_TRUE(show->m_ExecuteNovice) << "a new player's first normal stage teaches";
    // As the player would: read each hint, tap whenever the show waits, until the result.
    auto hint = [] { return dynamic_cast<ZyUI::WindowNoviceTeaching*>(UIManager::GetWindowUI(UIName::EUI::window_novice_teaching)); };
    int hints = 0;
    bool wasActive = false;
    ASSERT_TRUE(m_Rt->Until([&] {
        if (UIManager::IsTopUI(UIName::EUI::ui_mainstage_end)) return true;
        ZyUI::WindowNoviceTeaching* w = hint();
        const bool active = w && w->IsActive();
        if (active && !wasActive) ++hints;
        wasActive = active;
        if (active) w->CloseHint();
        else if (auto* p = UIManager::GetUI<MainStagePerformanceUI>(UIName::EUI::ui_mainstage_performance);
                 p && p->m_Touch && p->m_Touch->activeSelf())
            p->NextState();
        return false;
    }, 60)) << "no result screen";
    EXPECT_GE(hints, 4);
    // The world's answer: the drops with the first-clear rewards at their head, the player's and
    // the team cards' experience.
    auto* result = UIManager::GetUI<MainStageEndUI>(UIName::EUI::ui_mainstage_end);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_Data->ID(), 1005);
    EXPECT_GE(result->m_DropCells.size(), 3u);
    EXPECT_TRUE(result->m_ExecuteNovice);
    EXPECT_GT(DB::Char()->GetCharData()->EXP(), DB::Char()->GetCharData()->OldEXP());
    ASSERT_FALSE(DB::Stage()->m_StageData.m_CardIDs.empty());
    for (int32_t id : DB::Stage()->m_StageData.m_CardIDs) {
        const CardData* card = DB::Card()->GetCardByID(id);
        ASSERT_NE(card, nullptr) << id;
        EXPECT_EQ(card->Exp, card->OldExp + 100) << id;  // the team's cards, as the world sent them
    }
    // Taps through the pages and the result's own hints; the last one points at the end button.
    bool ended = false;
    ASSERT_TRUE(m_Rt->Until([&] {
        if (!UIManager::IsExistUI(UIName::EUI::ui_mainstage_end)) return true;
        auto* r = UIManager::GetUI<MainStageEndUI>(UIName::EUI::ui_mainstage_end);
        if (auto* box = dynamic_cast<WindowCheckBase*>(UIManager::GetWindowUI(UIName::EUI::window_check_with_toggle))) {
            box->m_BtnTime = -100;
            box->CloseBtnClick();  // no friend application this time
            return false;
        }
        ZyUI::WindowNoviceTeaching* w = hint();
        if (w && w->IsActive()) {
            if (r->m_NoviceState == 4 && !ended) {
                w->CloseHint();  // the typing
                r->m_BtnEnd->onClick.Invoke();
                ended = true;
            } else if (r->m_NoviceState != 4) {
                w->CloseHint();
            }
            return false;
        }
        r->OnClick();
        return false;
    }, 60)) << "the result did not end";
    EXPECT_TRUE(ended);
    // Back on the map: every stage screen is gone.
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_map); }, 10));
    for (auto eui : {UIName::EUI::ui_cooperation, UIName::EUI::ui_mainstage, UIName::EUI::ui_mainstage_performance})
        EXPECT_FALSE(UIManager::IsExistUI(eui)) << UIName::GetUIName(eui);
}

// One flipped byte in the home screen's bundle, on a device whose CRC table vouches
// for it: the main scene cannot show the home screen, so the start names the file in
// one error, shows the hint and quits once it is closed; the next start fetches the
// file again and the home screen comes up.
TEST_F(MainRoadTest, ADamagedHomeScreenBundleEndsTheStartInTheHintAndTheNextStartShowsTheHomeScreen) {
    const std::string file = engine::Application::persistentDataPath() + "/Data/ui/data_ui_menu";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::ReadAllBytes(file, bytes));
    const std::vector<uint8_t> good = bytes;
    bytes[40] ^= 0x20;  // inside the archive's directory
    ASSERT_TRUE(engine::Files::WriteAllBytes(file, bytes.data(), bytes.size()));

    m_Road = std::make_unique<MainRoad>(true);
    engine::SceneManager::LoadScene("Zy1Start");
    ASSERT_TRUE(m_Rt->Until(
        [] { return HintUI::IsVisible() && HintUI::Main()->m_TxtContent->text() == Zy1Start::StartUpFailedText; }, 60))
        << "no hint";
    EXPECT_TRUE(InScene(VarDefine::Zy_MAIN_SCENE));
    EXPECT_EQ(m_Log->Count("Damaged file ui/data_ui_menu"), 1u);
    HintUI::Main()->CloseWindow();
    ASSERT_TRUE(m_Rt->Until([] { return engine::Application::isQuitRequested(); }, 10));

    Restart();
    m_Road = std::make_unique<MainRoad>(true);
    engine::SceneManager::LoadScene("Zy1Start");
    bool closing = false;  // the size prompt, closed once
    ASSERT_TRUE(m_Rt->Until(
        [&] {
            if (!HintUI::IsVisible()) {
                closing = false;
            } else if (!closing) {
                closing = true;
                HintUI::Main()->CloseWindow();
            }
            return InScene(VarDefine::Zy_MAIN_SCENE);
        },
        60));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    EXPECT_TRUE(UIManager::IsTopUI(UIName::EUI::ui_menu));
    std::vector<uint8_t> now;
    ASSERT_TRUE(engine::Files::ReadAllBytes(file, now));
    EXPECT_TRUE(now == good);
    EXPECT_EQ(m_Log->Count("Damaged file"), 1u);  // none in the second start
    EXPECT_FALSE(engine::Application::isQuitRequested());
}

// One flipped byte in the wish screen's bundle, found when the screen is opened from
// home: the run can go without it, so the screen does not open, the player is told
// once that the data comes again at the next start, the CRC table no longer vouches
// for it, and play goes on; the next start fetches it and the screen opens.
TEST_F(MainRoadTest, ADamagedWishScreenBundleOpenedFromHomeLeavesTheGameRunning) {
    const std::string data = engine::Application::persistentDataPath() + "/Data/";
    const std::string file = data + "ui/data_ui_wish";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::Files::ReadAllBytes(file, bytes));
    const std::vector<uint8_t> good = bytes;
    bytes[40] ^= 0x20;  // inside the archive's directory
    ASSERT_TRUE(engine::Files::WriteAllBytes(file, bytes.data(), bytes.size()));

    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    // Which damaged files end the run and which it goes without.
    for (const char* vital : {"lua/data_luasrc", "db/data_dbs", "db/data_db", "ui/data_ui", "ui/data_ui_ab_map",
                              "ui/data_ui_menu", "ui/data_zy1game", "ui/data_zy1login", "ui/data_dialogscene",
                              "ui/data_resources", "zy_client.patch.bytes"})
        EXPECT_TRUE(Zy1Start::IsVitalFile(vital)) << vital;
    for (const char* spare : {"ui/data_ui_wish", "ui/data_window_check", "ui_icon/data_card1001_0",
                              "audio/data_bgm001"})
        EXPECT_FALSE(Zy1Start::IsVitalFile(spare)) << spare;

    auto* home = UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu);
    ASSERT_NE(home, nullptr);
    m_Rt->Frames(50);  // past the home screen's button cool-down
    m_Log->Clear();
    home->ClickMidButtons(0);
    const std::string told = UIText(ETextIndex::eTI_1033_DataFetchedNextStart);
    ASSERT_NE(told, "");
    ASSERT_TRUE(m_Rt->Until([&] { return HintUI::IsVisible() && HintUI::Main()->m_TxtContent->text() == told; }, 10))
        << "the player was not told";
    EXPECT_EQ(HintUI::Main()->m_TxtTitle->text(), UIText(ETextIndex::eTI_10201_System));
    EXPECT_EQ(m_Log->Count("Damaged file ui/data_ui_wish"), 1u);
    EXPECT_FALSE(UIManager::IsExistUI(UIName::EUI::ui_wish));
    EXPECT_TRUE(UIManager::IsTopUI(UIName::EUI::ui_menu));
    ASSERT_TRUE(InitCRCTable(data.c_str(), AssetBundlePatch::CRCTableName));
    EXPECT_EQ(zynative::CrcTableCount(), 0) << "the next start reads every file again";
    FreeCRCTable();
    HintUI::Main()->CloseWindow();
    m_Rt->Frames(30);
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_FALSE(HintUI::IsVisible());

    // Play goes on: another screen opens from home, and a second try of the damaged one
    // is told no more.
    m_Rt->Frames(50);
    home->ClickMidButtons(1);
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_card); }, 10)) << "no card screen";
    MainMenu::HomeBtnClick();
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }, 10));
    m_Rt->Frames(50);
    home->ClickMidButtons(0);
    m_Rt->Frames(30);
    EXPECT_FALSE(HintUI::IsVisible());
    EXPECT_FALSE(UIManager::IsExistUI(UIName::EUI::ui_wish));
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_EQ(m_Log->Count("Damaged file"), 1u);

    Restart();
    bool closing = false;  // the size prompt, closed once
    m_Road = std::make_unique<MainRoad>(true);
    engine::SceneManager::LoadScene("Zy1Start");
    ASSERT_TRUE(m_Rt->Until(
        [&] {
            if (!HintUI::IsVisible()) {
                closing = false;
            } else if (!closing) {
                closing = true;
                HintUI::Main()->CloseWindow();
            }
            return InScene(VarDefine::Zy_MAIN_SCENE);
        },
        60));
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    std::vector<uint8_t> now;
    ASSERT_TRUE(engine::Files::ReadAllBytes(file, now));
    EXPECT_TRUE(now == good);
    home = UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu);
    ASSERT_NE(home, nullptr);
    m_Rt->Frames(50);
    home->ClickMidButtons(0);
    EXPECT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_wish); }, 10)) << "no wish screen";
    EXPECT_FALSE(engine::Application::isQuitRequested());
}

// The sample player's lessons as the lessons screen draws them: where an attribute's row
// shows a gain, it is what the lessons of that attribute say they give.
TEST_F(MainRoadTest, TheSampleLessonsScreenShowsEachAttributesGainAsItsLessonsSayIt) {
    ASSERT_TRUE(PlayUntilScene(VarDefine::Zy_MAIN_SCENE)) << "the main scene was not reached";
    ASSERT_TRUE(m_Rt->Until([] { return LoadingUI::ms_IsLoginLoadingFinish; }, 20));
    ASSERT_TRUE(SettleHome()) << "no home screen";
    ASSERT_TRUE(m_Rt->Until([] { return !DB::Item()->PartItems().empty(); }, 10)) << "no lessons";
    UIManager::LoadUI<PartUI>(UIName::EUI::ui_part, true);
    ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(UIName::EUI::ui_part); }, 10)) << "no lessons screen";
    auto* ui = UIManager::GetUI<PartUI>(UIName::EUI::ui_part);
    ASSERT_NE(ui, nullptr);
    int crossings = 0;
    for (int32_t attr = 1; attr <= 4; ++attr) {
        int32_t said = 0;
        for (const auto& slot : ui->m_PartTrainingItems) {
            const ZyItemQueryRow* row = slot->m_Data ? slot->m_Data->ItemQueryRow() : nullptr;
            if (!row || row->m_Value1 != attr || !slot->m_Use->activeSelf()) continue;
            const std::string text = slot->m_AttrTxt->text();
            const size_t plus = text.rfind('+');
            ASSERT_NE(plus, std::string::npos) << text;
            said += std::stoi(text.substr(plus + 1));
        }
        const PartAttrItem& item = *ui->m_PartAttrItems[static_cast<size_t>(attr - 1)];
        if (!item.m_GainTxt->gameObject()->activeSelf()) continue;
        ++crossings;
        EXPECT_EQ(item.m_GainTxt->text(), "+" + std::to_string(said)) << "attribute " << attr;
    }
    EXPECT_GT(crossings, 0) << "no lesson of the sample world crosses a level";
    // The rows agree with each other: one value is shown at one level, one level at one
    // value, and every bar shows some progress.
    std::map<std::string, std::string> levelOfValue, valueOfLevel;
    for (const auto& item : ui->m_PartAttrItems) {
        const std::string lv = item->m_LvTxt->text(), value = item->m_ValueTxt->text();
        EXPECT_EQ(levelOfValue.try_emplace(value, lv).first->second, lv) << "value " << value;
        EXPECT_EQ(valueOfLevel.try_emplace(lv, value).first->second, value) << "level " << lv;
        EXPECT_GT(item->m_PreviewBar->fillAmount(), 0.0f) << "level " << lv << " value " << value;
    }
}

}  // namespace
