// Every form `zy1 --open-list` prints (what --help names and the gallery opens), opened
// as `--device open=FORM` opens it in a run against the sample servers, from the settled
// home screen: it opens what it names, shows something of its own and logs no warning or
// error; a window's close control (its button btn_close or close_btn) closes
// it. The screens and windows are dealt out over a few cases, each on its own login, so
// the shards run them side by side; a form that leaves the main scene (a story, chat,
// call or live scene, the walk) or starts a tutorial has a login of its own.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "client/boot/InternetChecker.h"
#include "client/host/SampleOpen.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "tests/e2e/SampleRoad.h"
#include "tests/support/BootWorld.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

constexpr int kCases = 6;

bool IsWindowName(const std::string& name) { return name.rfind("window_", 0) == 0; }
bool IsScreenName(const std::string& name) { return name.rfind("ui_", 0) == 0; }
std::string NameOf(const std::string& form) { return SampleOpen::Parse(form).name; }

// The forms of the screens and windows; the others.
std::vector<std::string> Forms(bool screensAndWindows) {
    std::vector<std::string> out;
    for (const std::string& form : SampleOpen::Forms()) {
        const std::string name = NameOf(form);
        if ((IsWindowName(name) || IsScreenName(name)) == screensAndWindows) out.push_back(form);
    }
    return out;
}

bool Under(const engine::GameObject* go, const engine::GameObject* root) {
    if (!root) return true;
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

class ListedFormsTest : public zytest::SampleRoadTest {
protected:
    void SetUp() override {
        SampleRoadTest::SetUp();
        // The connectivity watchdog asks the sample world, as ./dev.sh run points it.
        m_SavedPing = InternetChecker::pingAddress;
        if (m_Server) InternetChecker::pingAddress = "127.0.0.1:" + std::to_string(m_Server->httpPort());
    }
    void TearDown() override {
        SampleRoadTest::TearDown();
        InternetChecker::pingAddress = m_SavedPing;
    }

    // Windows closed and home pressed until the home screen is on top with nothing loading.
    bool BackHome() {
        int calm = 0;
        return m_Rt->Until([&] {
            UIManager* manager = UIManager::main.get();
            if (!manager) return false;
            bool busy = manager->IsLoading || !UIManager::IsTopUI(EUI::ui_menu);
            for (auto& w : std::vector<engine::Ref<ZyUI::WindowUI>>(manager->m_WindowUI))
                if (w && w->gameObject()->name() != "window_screenhint") {
                    busy = true;
                    UIManager::OnDestroyWindowUI(w->gameObject());
                }
            if (!manager->IsLoading && !UIManager::IsTopUI(EUI::ui_menu)) MainMenu::HomeBtnClick();
            calm = busy ? 0 : calm + 1;
            return calm >= 5;
        }, 20);
    }
    // What shows once the form has opened, or null: the window or screen it names, the
    // scene it enters; the whole screen (whose root is none) for the rest.
    static bool Showing(const std::string& name, engine::GameObject*& root) {
        root = nullptr;
        UIManager* manager = UIManager::main.get();
        if (IsWindowName(name)) {
            ZyUI::WindowUI* w = manager && !manager->IsLoading ? UIManager::GetWindowUI(name) : nullptr;
            root = w && w->IsOpened() ? w->gameObject() : nullptr;
            return root != nullptr;
        }
        if (IsScreenName(name)) {
            ZyUI::UI* top = manager && !manager->IsLoading ? UIManager::GetTopUI() : nullptr;
            root = top && top->gameObject()->name() == name ? top->gameObject() : nullptr;
            return root != nullptr;
        }
        if (name == "walkscene") return engine::GameObject::Find("walkscene") != nullptr;
        if (name == "novice") return NoviceTeachingUI::dialogSys && NoviceTeachingUI::dialogSys->IsPlaying();
        if (name == "newvoice_room") return UIManager::IsTopUI(EUI::ui_newvoice_room);
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == name;
    }
    // What it draws of its own: texts with words and pictures with a sprite, not hidden.
    static int DrawnOfItsOwn(const engine::GameObject* root) {
        int n = 0;
        for (const engine::DrawItem& d : engine::UISystem::Get().DrawList()) {
            if (d.color.a < 0.05f || !Under(d.gameObject, root)) continue;
            if (auto* t = dynamic_cast<const engine::UIText*>(d.graphic); t && !t->text().empty()) ++n;
            if (auto* i = dynamic_cast<const engine::Image*>(d.graphic); i && i->sprite()) ++n;
        }
        return n;
    }
    // A window's close controls, shown ones first.
    static std::vector<engine::Button*> CloseControls(engine::GameObject* window) {
        std::vector<engine::Button*> buttons, out;
        window->GetComponentsInChildren<engine::Button>(buttons);
        for (engine::Button* b : buttons) {
            const std::string& n = b->gameObject()->name();
            if (n == "btn_close" || n == "close_btn") out.push_back(b);
        }
        return out;
    }

    // Opens the form from the home screen and looks at what it shows; a window is closed by
    // its close control, once for each it has (the window opened again for the next).
    void Check(const std::string& form) {
        SCOPED_TRACE(form);
        const std::string name = NameOf(form);
        for (size_t control = 0;; ++control) {
            ASSERT_TRUE(BackHome()) << "not home before " << form;
            m_Log->Clear();
            ASSERT_TRUE(SampleOpen::Open(form)) << form << " does not open";
            engine::GameObject* root = nullptr;
            ASSERT_TRUE(m_Rt->Until([&] { return Showing(name, root); }, 10)) << form << " shows no " << name;
            Frames(45);
            ASSERT_TRUE(Showing(name, root)) << form << " did not stay";
            if (control == 0) {
                EXPECT_GE(DrawnOfItsOwn(root), 2) << form << " shows nothing of its own";
                for (const std::string& w : m_Log->warnings()) ADD_FAILURE() << form << " warns: " << w;
                for (const std::string& e : m_Log->errors()) ADD_FAILURE() << form << " logs the error: " << e;
            }
            if (!IsWindowName(name)) return;
            const std::vector<engine::Button*> controls = CloseControls(root);
            if (control >= controls.size()) return;
            engine::Button* close = controls[control];
            if (!close->gameObject()->activeInHierarchy() || !close->interactable()) continue;
            const std::string path = close->gameObject()->name();
            engine::Input::QueueClick(engine::Input::ScreenPointOf(close->gameObject()));
            EXPECT_TRUE(m_Rt->Until([&] { return UIManager::GetWindowUI(name) == nullptr; }, 5))
                << form << ": its " << path << " does not close it";
        }
    }

    std::string m_SavedPing;
};

class ListedScreensTest : public ListedFormsTest, public ::testing::WithParamInterface<int> {};
class ListedScenesTest : public ListedFormsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ListedScreensTest, EachOpensWithItsContentAndEachWindowsCloseControlsCloseIt) {
    ASSERT_TRUE(Home()) << "no home screen";
    const std::vector<std::string> forms = Forms(true);
    for (size_t i = static_cast<size_t>(GetParam()); i < forms.size(); i += kCases) Check(forms[i]);
}

TEST_P(ListedScenesTest, OpensWithItsContent) {
    ASSERT_TRUE(Home()) << "no home screen";
    Check(GetParam());
}

TEST_F(ListedFormsTest, AMiniGameOnAStageOfAnotherGameDoesNotOpenAndSaysWhy) {
    ASSERT_TRUE(Home()) << "no home screen";
    // Stage 1005 has no mini-game, 1004 the rhythm game.
    for (const char* form : {"ui_mainstage_music:1002", "ui_mainstage_music:1005", "ui_mainstage_combo:1004",
                             "ui_mainstage_selection:1004", "ui_mainstage_option:1002", "ui_mainstage_random:1002",
                             "ui_mainstage_bulletscreen:1002"}) {
        SCOPED_TRACE(form);
        m_Log->Clear();
        EXPECT_FALSE(SampleOpen::Open(form));
        EXPECT_EQ(m_Log->Count("zy1: stage "), 1u);
        Frames(5);
        EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
    }
}

INSTANTIATE_TEST_SUITE_P(Dealt, ListedScreensTest, ::testing::Range(0, kCases));
INSTANTIATE_TEST_SUITE_P(Each, ListedScenesTest, ::testing::ValuesIn(Forms(false)),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n;
                             for (char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

}  // namespace
