/*
 * Drives the loading window through LoadingUI's static calls and checks when it is up and what it
 * displays. Those calls share static state, a shown flag and a login-finished flag, which the
 * fixture clears around each test. The local Window() looks the object up by name, while
 * LoadingUI::Window() gives the component whose pages, text and bar are read. Checks that the
 * window has gone come after a frame has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "client/assets/AssetBundleManager.h"
#include "client/assets/IResources.h"
#include "client/boot/LoadingUI.h"
#include "client/boot/WindowPatch.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITypes.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The loading window from the packed built-in resources.
class ObbLoadingWindowTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterUITypes();
        zytest::CopyPackedDevice();
        // Both flags are static and outlive a test; a login left marked as finished would let
        // Show(false) hide the page here.
        LoadingUI::ms_IsShow = false;
        LoadingUI::ms_IsLoginLoadingFinish = false;
    }
    void TearDown() override {
        // The window goes before the bundles and resources it was built from are released.
        LoadingUI::Destroy_WindowPatch();
        LoadingUI::ms_IsShow = false;
        LoadingUI::ms_IsLoginLoadingFinish = false;
        AssetBundleManager::UnloadAll();
        IResources::Forget();
        EngineTest::TearDown();
    }
    static engine::GameObject* Window() { return engine::GameObject::Find("window_loading"); }
};

TEST_F(ObbLoadingWindowTest, ShownPageStaysUpUntilTheLoginDataAreComplete) {
    LoadingUI::Show(true);
    engine::GameObject* first = Window();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(LoadingUI::Window(), nullptr);
    EXPECT_TRUE(LoadingUI::IsShow());
    EXPECT_TRUE(LoadingUI::Window()->m_PageLoading->activeSelf());

    LoadingUI::Show(true);  // changes nothing: the same window
    EXPECT_EQ(Window(), first);
    LoadingUI::Show(false);  // ignored while the login loading runs
    // Lets a frame pass, so that a removal put off to its end would be noticed.
    Frames(1);
    EXPECT_EQ(Window(), first);

    LoadingUI::LoginLoadingFinish();  // hides
    Frames(1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(LoadingUI::IsShow());

    // The finished flag is still set, so this time Show(false) hides the page without another
    // LoginLoadingFinish().
    LoadingUI::Show(true);
    EXPECT_NE(Window(), nullptr);
    LoadingUI::Show(false);
    Frames(1);
    EXPECT_EQ(Window(), nullptr);

    LoadingUI::ResetLoginLoading();  // a return to login: the guard holds again
    LoadingUI::Show(true);
    LoadingUI::Show(false);
    Frames(1);
    EXPECT_NE(Window(), nullptr);
}

TEST_F(ObbLoadingWindowTest, WindowSurvivesSceneLoads) {
    engine::SceneManager::RegisterScene("ObbOther", [] { engine::GameObject::Create("other"); });
    LoadingUI::Show(true);
    engine::SceneManager::LoadScene("ObbOther");
    Frames(3);
    // Proves that the other scene did load; otherwise a window still standing would say nothing.
    EXPECT_NE(engine::GameObject::Find("other"), nullptr);
    EXPECT_NE(Window(), nullptr);
}

TEST_F(ObbLoadingWindowTest, LoadingPageShowsOneOfThreeBackgroundsAndNeverTheFourthCharacter) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        LoadingUI::LoadPage(WindowPatch::WindowPatchType::EWPT_Loading);
        WindowPatch* w = LoadingUI::Window();
        ASSERT_NE(w, nullptr);
        const int n = w->m_ShownBackground;
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        seen.insert(n);
        ASSERT_EQ(w->m_Chars.size(), 4u);
        // Just the character numbered n is active: n = 2 lights index 1, and index 3 would need n
        // = 4, which the range check above rules out.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w->m_Chars[i]->activeSelf(), i + 1 == n) << "seed " << seed;
        auto* bg = w->m_PageLoading->transform()->Find("bg")->GetComponent<engine::Image>();
        ASSERT_NE(bg->sprite(), nullptr);
        // The number is padded to two digits, so n = 2 expects img_LoadingBG02.
        EXPECT_EQ(bg->sprite()->name(), engine::Format("img_LoadingBG{0:00}", n));
        LoadingUI::Destroy_WindowPatch();
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ObbLoadingWindowTest, PatchPageShowsTextAndProgress) {
    LoadingUI::ShowObbPatch(true);
    WindowPatch* w = LoadingUI::Window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->m_PageLoading->activeSelf());
    LoadingUI::UpdatePatchUI("unpacking", 0.25f);
    EXPECT_EQ(w->PatchText->text(), "unpacking");
    EXPECT_FLOAT_EQ(w->PatchSlider->value(), 0.25f);
    LoadingUI::UpdatePatchUI("again", -1);  // a negative progress leaves the bar
    EXPECT_FLOAT_EQ(w->PatchSlider->value(), 0.25f);
    LoadingUI::UpdatePatchProgressUI(0.75f);
    EXPECT_FLOAT_EQ(w->PatchSlider->value(), 0.75f);
    // The login guard does not cover this page: the finished flag is still false from SetUp, yet
    // the window goes.
    LoadingUI::ShowObbPatch(false);
    Frames(1);
    EXPECT_EQ(Window(), nullptr);
}

}  // namespace
