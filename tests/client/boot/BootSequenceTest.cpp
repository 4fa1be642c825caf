// The whole boot from "Zy1Start" to "Zy1Login" on the sample world, and the ways it
// stops short: a refused permission and a network entry without scripts.
#include <lua.hpp>

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "client/boot/AssetBundlePatch.h"
#include "client/audio/AudioMgr.h"
#include "client/common/EventNote.h"
#include "client/boot/LoadingUI.h"
#include "client/boot/GlobalGameState.h"
#include "client/boot/InternetChecker.h"
#include "client/boot/SceneController.h"
#include "client/net/Mainentry.h"
#include "client/net/ReconnectWorld.h"
#include "client/net/sdk/QmCrashHandlePlugin.h"
#include "client/net/sdk/QmCrashlytics.h"
#include "client/net/sdk/QmSDKCallBack.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/LocalCache.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WaitScreen.h"
#include "native/patch/CrcTable.h"
#include "engine/assets/Texture.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "tests/client/boot/BootTestSupport.h"

namespace {

using boottest::BootTest;

// The boot object's components after the boot, in the order they were added (the
// transform first).
std::vector<std::string> ComponentTypes(engine::GameObject* go) {
    std::vector<std::string> out;
    for (auto& c : go->components()) {
        const Zy1Start* z = dynamic_cast<const Zy1Start*>(c.get());
        if (z) out.push_back("Zy1Start");
        else if (dynamic_cast<QmCrashHandlePlugin*>(c.get())) out.push_back("QmCrashHandlePlugin");
        else if (dynamic_cast<QmCrashlytics*>(c.get())) out.push_back("QmCrashlytics");
        else if (dynamic_cast<QmSDKCallBack*>(c.get())) out.push_back("QmSDKCallBack");
        else if (dynamic_cast<QmSDKLog*>(c.get())) out.push_back("QmSDKLog");
        else if (dynamic_cast<AssetBundleManager*>(c.get())) out.push_back("AssetBundleManager");
        else if (dynamic_cast<CountdownManager*>(c.get())) out.push_back("CountdownManager");
        else if (dynamic_cast<Mainentry*>(c.get())) out.push_back("Mainentry");
        else if (dynamic_cast<GlobalGameState*>(c.get())) out.push_back("GlobalGameState");
        else if (dynamic_cast<GeneralExe*>(c.get())) out.push_back("GeneralExe");
        else if (dynamic_cast<ReconnectWorld*>(c.get())) out.push_back("ReconnectWorld");
        else if (dynamic_cast<InternetChecker*>(c.get())) out.push_back("InternetChecker");
        else if (dynamic_cast<SceneLoader*>(c.get())) out.push_back("SceneLoader");
        else if (dynamic_cast<LocalCache*>(c.get())) out.push_back("LocalCache");
        else if (dynamic_cast<engine::Transform*>(c.get())) continue;
        else {
            const engine::Component* plain = c.get();
            out.push_back(typeid(*plain).name());
        }
    }
    return out;
}

std::vector<std::string> RootNames(engine::Scene* scene) {
    std::vector<std::string> out;
    if (scene)
        for (auto& r : scene->roots()) out.push_back(r->name());
    return out;
}

std::vector<std::string> SdkEntries() {
    std::vector<std::string> out;
    for (auto& c : qmsdk::StandIn::Calls())
        if (c.entry == "Native_SetLanguage" || c.entry == "Native_PermissionStartup" ||
            c.entry == "Native_FirstViewPatched")
            out.push_back(c.entry);
    return out;
}

TEST_F(BootTest, TheBootReachesTheLoginSceneWithEveryManagerCreatedInOrder) {
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    // The installed data has no CRC table yet: the patcher reads every bundle in place,
    // nothing differs, so there is nothing to fetch and no size prompt.
    int prompts = 0;
    bool closing = false;  // the dialog stays visible while it closes
    // After the patch step, while the first scene is up: its patch view without its patcher.
    bool viewKept = false, patcherKept = false;
    ASSERT_TRUE(Boot([&] {
        if (BootComponent() && BootComponent()->Step() >= 4 && InScene("Zy1Start"))
            if (engine::GameObject* view = engine::GameObject::Find("PatchView")) {
                viewKept = true;
                patcherKept |= view->GetComponent<AssetBundlePatch>() != nullptr;
            }
        if (!HintUI::IsVisible()) closing = false;
        if (BootComponent() && BootComponent()->Step() == 3 && HintUI::IsVisible() && !closing) {
            ++prompts;
            closing = true;
            HintUI::Main()->CloseWindow();
        }
        return InScene("Zy1Login");
    })) << "step " << (BootComponent() ? BootComponent()->Step() : -9);
    EXPECT_EQ(prompts, 0);
    const double seconds = engine::Time::realtimeSinceStartupAsDouble() - start;
    RecordProperty("seconds_to_login", std::to_string(seconds));

    Zy1Start* boot = BootComponent();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->Step(), 6);
    EXPECT_TRUE(boot->m_NeworkReady);
    engine::GameObject* bootObject = boot->gameObject();
    EXPECT_EQ(ComponentTypes(bootObject),
              (std::vector<std::string>{"Zy1Start", "QmCrashHandlePlugin", "QmCrashlytics", "QmSDKCallBack", "QmSDKLog",
                                        "AssetBundleManager", "CountdownManager", "Mainentry", "GlobalGameState",
                                        "GeneralExe", "ReconnectWorld", "InternetChecker", "SceneLoader", "LocalCache"}));

    // The objects that outlive the first scene, in the order they were kept: the sound
    // manager and the hint dialog of the first scene, the boot object (kept by its crash
    // handler in step 0), then step 4's wait overlay, table registry, tutorial overlay and
    // screen manager.
    EXPECT_EQ(RootNames(rt().DontDestroyScene()),
              (std::vector<std::string>{"AudioMgr", "HintUI", "Zy1Start", WaitScreen::TypeFullName(), "QueryDB",
                                        "NoviceTeachingMgr", "UIManager"}));
    EXPECT_NE(AudioMgr::GetInstance(), nullptr);
    EXPECT_NE(ResourceLoader::Instance(), nullptr);
    ASSERT_TRUE(QueryDB::IsValid());
    EXPECT_EQ(QueryDB::instance()->gameObject()->name(), "QueryDB");
    EXPECT_FALSE(QueryDB::instance()->gameObject()->activeSelf());
    EXPECT_TRUE(DB::IsValid());
    EXPECT_EQ(DB::instance()->gameObject(), QueryDB::instance()->gameObject());
    ASSERT_TRUE(UIManager::main);
    EXPECT_EQ(GlobalGameState::Instance(), bootObject->GetComponent<GlobalGameState>());
    EXPECT_EQ(InternetChecker::Instance(), bootObject->GetComponent<InternetChecker>());
    EXPECT_EQ(WaitScreen::instance()->WaitingType(), WaitScreen::EWaitingType::eWT_None);  // shown, then hidden

    // The patch view stayed, without its patcher, as long as the first scene: an object of
    // that scene beside the boot object, it went with the scene and its last message with it.
    EXPECT_TRUE(viewKept);
    EXPECT_FALSE(patcherKept);
    EXPECT_EQ(engine::GameObject::Find("PatchView"), nullptr);
    EXPECT_EQ(bootObject->FindChild("PatchView"), nullptr);
    EXPECT_FALSE(bootObject->FindChild("CanvasFrame/top")->activeSelf());  // hidden through the login scene

    // The SDK in step order; the first-view notice and event 201 after the patch run.
    EXPECT_EQ(SdkEntries(),
              (std::vector<std::string>{"Native_SetLanguage", "Native_PermissionStartup", "Native_FirstViewPatched"}));
    bool event201 = false;
    for (auto& e : qmsdk::StandIn::AnalyticsEvents()) event201 |= e.name == "201" && e.logPlatform == "0";
    EXPECT_TRUE(event201);

    // The setup text named this server's login port; the scripts were pointed at it.
    lua_State* L = NativeBridge::luaState;
    ASSERT_NE(L, nullptr);
    lua_getglobal(L, "UserInfo");
    lua_getfield(L, -1, "LoginServerPort");
    EXPECT_EQ(lua_tointeger(L, -1), m_Server.loginPort());
    lua_settop(L, 0);
    EXPECT_EQ(engine::Application::backgroundLoadingPriority(), engine::ThreadPriority::BelowNormal);

    // Nothing of the boot runs again: frames on, the same one object and the same step.
    Frames(10);
    EXPECT_EQ(engine::FindObjectsOfType<Zy1Start>().size(), 1u);
    EXPECT_EQ(BootComponent(), boot);
    EXPECT_EQ(ComponentTypes(bootObject).size(), 14u);

    // The main-scene controller on top of what the boot made: the loading page, the
    // screen manager's start, the loads; the page stays until the login data are complete.
    engine::Application::SetTargetFrameRate(60);
    engine::GameObject* controllerObject = engine::GameObject::Create("SceneController");
    controllerObject->AddComponent<SceneController>();
    Frames(1);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_TRUE(LoadingUI::IsShow());
    ASSERT_TRUE(m_Rt->Until([] { return ResourceLoader::Adapter()->IsReady(); }, 10));
    Frames(5);
    EXPECT_TRUE(LoadingUI::IsShow());
    EXPECT_TRUE(EventNote::Invoke<int>(SceneController::ENTER_MAIN_SCENE, 1));  // asks for a scene nobody ships
    EXPECT_FALSE(SceneLoader::IsSceneLoading());
    engine::Destroy(controllerObject);
    Frames(1);
    EXPECT_FALSE(EventNote::Invoke<int>(SceneController::ENTER_MAIN_SCENE, 1));  // its callback went with it
}

// The CRC table a device that ran the client before holds: every bundle of its data
// folder recorded, as zy-install records them.
void RecordCrcTable(const std::string& dataDir) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(InitCRCTable(dataDir.c_str(), AssetBundlePatch::CRCTableName));
    for (auto& e : fs::recursive_directory_iterator(dataDir)) {
        if (!e.is_regular_file()) continue;
        const std::string name = fs::relative(e.path(), dataDir).generic_string();
        if (name == AssetBundlePatch::CRCTableName || name == "version") continue;
        uint32_t crc = 0;
        int64_t size = 0;
        ASSERT_TRUE(zynative::FileCrc32(e.path().c_str(), crc, size));
        UpdateCheckFileCRC(name.c_str(), crc, size);
    }
    FreeCRCTable();
}

// A device that ran the client before, its settings file replaced by `text`: boots to
// the login scene, closing each box and keeping its text; the CRC table must stay.
class DamagedSettingsBootTest : public BootTest {
protected:
    void BootWith(const std::string& text) {
        m_Data = engine::Application::persistentDataPath() + "/Data/";
        m_Prefs = engine::Application::persistentDataPath() + "/" + engine::PlayerPrefs::FileName;
        RecordCrcTable(m_Data);
        ASSERT_TRUE(engine::Files::WriteAllText(m_Prefs, text));
        rt().prefs().Load();
        bool closing = false;
        ASSERT_TRUE(Boot([&] {
            if (!HintUI::IsVisible()) closing = false;
            if (HintUI::IsVisible() && !closing) {
                m_Boxes.push_back(HintUI::Main()->m_TxtContent->text());
                closing = true;
                HintUI::Main()->CloseWindow();
            }
            return InScene("Zy1Login");
        })) << "step " << (BootComponent() ? BootComponent()->Step() : -9);
        for (const std::string& box : m_Boxes) EXPECT_FALSE(box.empty()) << "a box without its text";
        EXPECT_TRUE(engine::Files::Exists(m_Data + AssetBundlePatch::CRCTableName)) << "the version data is kept";
        EXPECT_TRUE(engine::PlayerPrefs::HasKey("USE_OBB"));
    }
    std::string m_Data, m_Prefs;
    std::vector<std::string> m_Boxes;
};

TEST_F(DamagedSettingsBootTest, MisshapenEntriesReadAsTheirDefaultsAndTheExpansionStepStaysDone) {
    BootWith(R"({"version":1,"values":{"USE_OBB":{"int":"1"},"BGMVolume":{"float":[0.5]},"FastIP":7,"char_id":{"int":12}}})");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "stored setting \"USE_OBB\" is unreadable"));
    EXPECT_FALSE(m_Log->Contains("Obb Patch Result")) << "the expansion step is not run again";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("char_id"), 12);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("BGMVolume", 0.5f), 0.5f);
}

TEST_F(DamagedSettingsBootTest, AFileThatIsNoSettingsFileIsKeptAsideAndTheFailedExpansionStepKeepsTheTable) {
    const std::string text = "{\"version\":1,\"values\":{\"USE_OBB\":{\"int\":1}";
    BootWith(text);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "stored settings file is corrupt"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Log, "Obb Patch Result:-1 (no expansion file")) << "none here";
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "Obb Patch Result")) << "and that is nothing wrong";
    std::string kept;
    ASSERT_TRUE(engine::Files::ReadAllText(m_Prefs + ".damaged", kept));
    EXPECT_EQ(kept, text);
}

// An emptied data folder has no built-in resources until the patch has fetched them:
// the first scene's own plain dialog asks for the size, the patch view draws its
// message and its bar without a picture, and one line (no error) says the resources
// are not there yet. Then the boot goes on to login as ever.
TEST_F(BootTest, AnEmptiedDataFolderPatchesUnderAPlainViewOfItsOwn) {
    const std::string data = engine::Application::persistentDataPath() + "/Data/";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::Screen::SetResolution(720, 1280);
    engine::FrameRenderer::Reset();
    auto near = [](engine::Color32 c, int r, int g, int b) {
        return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12;
    };

    ASSERT_TRUE(Boot([] { return HintUI::IsVisible(); })) << "step " << (BootComponent() ? BootComponent()->Step() : -9);
    HintUI* dialog = HintUI::Main();
    const std::string prompt = dialog->m_TxtContent->text();
    EXPECT_EQ(prompt.rfind("需要下載 ", 0), 0u) << prompt;
    EXPECT_NE(prompt.find(" MB 的更新資料"), std::string::npos) << prompt;
    Frames(10);  // opened
    {
        const engine::Texture2D& frame = engine::FrameRenderer::DrawFrame();
        EXPECT_TRUE(near(frame.GetPixel(70, 830), 255, 255, 255)) << "the dialog's window";
        EXPECT_TRUE(near(frame.GetPixel(360, 780), 229, 153, 178)) << "its button";
    }
    dialog->CloseWindow();

    // Half way through the downloads: the message and the bar, its fill and its track.
    auto* view = engine::GameObject::Find("PatchView");
    ASSERT_NE(view, nullptr);
    AssetBundlePatch* patcher = view->GetComponent<AssetBundlePatch>();
    ASSERT_NE(patcher, nullptr);
    ASSERT_TRUE(m_Rt->Until([&] {
        return !patcher->m_PatchSlider || !patcher->m_PatchText ||
               (patcher->m_PatchSlider->value() > 0.3f &&
                patcher->m_PatchText->text().rfind("正在下載更新資料", 0) == 0);
    }, 60));
    ASSERT_TRUE(patcher->m_PatchSlider && patcher->m_PatchText);
    {
        const engine::Texture2D& frame = engine::FrameRenderer::DrawFrame();
        EXPECT_TRUE(near(frame.GetPixel(64, 1180), 229, 153, 178)) << "the bar's fill";
        EXPECT_TRUE(near(frame.GetPixel(656, 1180), 64, 64, 64)) << "its track";
        int lit = 0;
        for (int x = 20; x < 700; ++x) lit += frame.GetPixel(x, 1140).r > 128;
        EXPECT_GT(lit, 20) << "the message";
    }

    bool closing = false;
    ASSERT_TRUE(m_Rt->Until([&] {
        if (!HintUI::IsVisible()) {
            closing = false;
        } else if (!closing) {
            closing = true;
            HintUI::Main()->CloseWindow();
        }
        return InScene("Zy1Login");
    }, 60)) << "step " << (BootComponent() ? BootComponent()->Step() : -9);
    EXPECT_EQ(m_Log->Count("InitResourceBundle"), 1u);
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "InitResourceBundle"));
    EXPECT_TRUE(engine::Files::Exists(data + "ui/data_resources"));
}

// The scene's own patch messages are the built-in resources' lines.
TEST(StartSceneTest, ThePlainPatchMessagesAreTheBuiltInOnes) {
    std::string text;
    ASSERT_TRUE(engine::Files::ReadAllText(zytest::SourceDir() + "/content/ui/resources/Text/patch_message.txt", text));
    EXPECT_EQ(StartScene::PlainPatchMessages()->text(), text);
}

TEST_F(BootTest, AReviewBuildSendsNoPatchedNoticeAndAnActiveTableRegistryIsKept) {
    engine::GameObject* tables = engine::GameObject::Create("Tables");
    QueryDB* registry = tables->AddComponent<QueryDB>();
    bool closing = false;
    ASSERT_TRUE(Boot([&] {
        if (!HintUI::IsVisible()) closing = false;
        if (BootComponent() && BootComponent()->Step() == 3) {
            SetupText::review = 1;  // what the setup text said
            if (HintUI::IsVisible() && !closing) {
                closing = true;
                HintUI::Main()->CloseWindow();
            }
        }
        return InScene("Zy1Login");
    }));
    for (auto& c : qmsdk::StandIn::Calls()) EXPECT_NE(c.entry, "Native_FirstViewPatched");
    for (auto& e : qmsdk::StandIn::AnalyticsEvents()) EXPECT_NE(e.name, "201");
    EXPECT_EQ(QueryDB::instance(), registry);
    EXPECT_EQ(engine::GameObject::Find("QueryDB"), nullptr);
    EXPECT_FALSE(DB::IsValid());  // the store root comes with the registry the boot makes
}

TEST_F(BootTest, ARefusedStartUpPermissionQuits) {
    engine::DeviceSettings::Set("qmsdk.permission.startup", "0");
    ASSERT_TRUE(Boot([] { return engine::Application::isQuitRequested(); }));
    EXPECT_EQ(BootComponent()->Step(), 0);
    Frames(3);
    EXPECT_FALSE(ResourceLoader::Instance());
    EXPECT_TRUE(InScene("Zy1Start"));
}

TEST_F(BootTest, WithoutScriptsTheBootShowsTheHintAndQuitsOnceItIsClosed) {
    // No script set: the network entry cannot open its Lua state. The first scene has
    // no patch view here, so nothing brings the scripts back.
    std::filesystem::remove_all(engine::Application::persistentDataPath() + "/Data/lua");
    engine::SceneManager::RegisterScene("Zy1Start", [] {
        StartScene::Build();
        engine::GameObject* boot = engine::GameObject::Find("Zy1Start");
        engine::DestroyImmediate(boot->GetComponent<Zy1Start>()->m_assetBndlePath.get());
    });
    ASSERT_TRUE(Boot([] { return HintUI::IsVisible(); })) << "step " << BootComponent()->Step();
    EXPECT_EQ(BootComponent()->Step(), 4);
    EXPECT_EQ(NativeBridge::luaState, nullptr);
    EXPECT_EQ(HintUI::Main()->m_TxtTitle->text(), Zy1Start::StartUpFailedTitle);
    EXPECT_EQ(HintUI::Main()->m_TxtContent->text(), Zy1Start::StartUpFailedText);
    Frames(30);  // it waits for the player
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_TRUE(InScene("Zy1Start"));
    HintUI::Main()->CloseWindow();
    ASSERT_TRUE(m_Rt->Until([] { return engine::Application::isQuitRequested(); }, 10));
    EXPECT_EQ(engine::Application::quitCode(), 1);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "could not finish its start-up"));
}

// One flipped byte in a bundle the start reads (the scripts, the tables), on a device
// whose CRC table vouches for it: the start that reads it names it in one error, shows
// the hint and quits once it is closed; the next start fetches it and reaches login.
TEST_F(BootTest, ADamagedScriptOrTableBundleEndsTheStartInTheHintAndTheNextStartFetchesIt) {
    const std::string data = engine::Application::persistentDataPath() + "/Data/";
    for (const char* file : {"lua/data_luasrc", "db/data_dbs"}) {
        SCOPED_TRACE(file);
        // The device of a player who ran the client before: its table records every file.
        const std::string install = "'" + zytest::BuildDir() + "/tools/zy-install/zy-install' '" +
                                    zytest::PackedDeviceDir() + "' '" + engine::Application::persistentDataPath() +
                                    "' > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(engine::Files::ReadAllBytes(data + file, bytes));
        const std::vector<uint8_t> good = bytes;
        bytes[bytes.size() / 2] ^= 0x20;
        ASSERT_TRUE(engine::Files::WriteAllBytes(data + file, bytes.data(), bytes.size()));

        auto hinted = [] {
            return HintUI::IsVisible() && HintUI::Main()->m_TxtContent->text() == Zy1Start::StartUpFailedText;
        };
        ASSERT_TRUE(Boot(hinted)) << "step " << (BootComponent() ? BootComponent()->Step() : -9);
        EXPECT_EQ(m_Log->Count(std::string("Damaged file ") + file), 1u);
        EXPECT_FALSE(engine::Application::isQuitRequested());
        HintUI::Main()->CloseWindow();
        ASSERT_TRUE(m_Rt->Until([] { return engine::Application::isQuitRequested(); }, 10));

        Restart();
        bool closing = false;  // the size prompt, closed once
        ASSERT_TRUE(Boot([&] {
            if (!HintUI::IsVisible()) {
                closing = false;
            } else if (!closing) {
                closing = true;
                HintUI::Main()->CloseWindow();
            }
            return InScene("Zy1Login");
        })) << "step " << (BootComponent() ? BootComponent()->Step() : -9);
        std::vector<uint8_t> now;
        ASSERT_TRUE(engine::Files::ReadAllBytes(data + file, now));
        EXPECT_TRUE(now == good);
        EXPECT_EQ(m_Log->Count(std::string("Damaged file ") + file), 1u);  // none in the second start
        EXPECT_FALSE(engine::Application::isQuitRequested());
        Restart();
    }
}

}  // namespace
