/*
 * Runs the opening video screen to its possible endings and checks what is left behind: either the
 * screens below come back, or the request for dialog stage 4 goes out and they stay hidden. A
 * table pairs the endings with the m_AutoPlayChap04 flag, which says whether the opening should
 * lead into that stage. For endings that need a bad file, the real movie is renamed away before
 * the screen opens and renamed back after the checks. Two shorter tests cover declining the skip
 * and starting from the options menu.
 */
#include <filesystem>

#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/video/VideoPlayer.h"
#include "client/ui/widgets/windows/CommonWindowTypes.h"
#include "client/ui/widgets/windows/WindowSystem.h"
#include "tests/client/ui/stage/MapTest.h"
#include "tests/support/MediaFiles.h"

namespace maptest {
namespace {

class OpUITest : public MapTest {
protected:
    // The opening over the home screen and another full screen.
    OpUI* OpenOp(bool autoPlay) {
        Home();
        // The company screen survives from one case to the next, so it is loaded only if it is
        // missing.
        if (!UIManager::IsExistUI(EUI::ui_company)) {
            UIManager::LoadUI<MainMenu>(EUI::ui_company, true);
            EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_company); }));
        }
        UIManager::LoadUI<OpUI>(EUI::ui_op, false, [autoPlay](OpUI* op) {
            // Set before SetUI, so the screen has the flag by the time it is shown.
            op->m_AutoPlayChap04 = autoPlay;
            UIManager::SetUI(op);
        });
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_op); }));
        return UIManager::GetUI<OpUI>(EUI::ui_op);
    }
    // The screens below the top one stay hidden until the scene changes.
    bool HomeShown() { return CanvasOf(UIManager::GetUI<MainMenu>(EUI::ui_menu))->enabled(); }
};

// The last three replace the opening's file: none, a picture named .mp4 (no declared
// length), the movie with its index intact and its pictures scrambled (none decodes).
enum class Ending { ClipEnd, SkipYes, BackRefresh, MissingFile, PictureFile, ScrambledFile };

// Decides both the renaming away and the renaming back, so the movie is restored in just those
// cases that moved it.
bool Replaces(Ending e) { return e == Ending::MissingFile || e == Ending::PictureFile || e == Ending::ScrambledFile; }

struct Case {
    Ending ending;
    bool autoPlay;
    bool entersStage4;
};

TEST_F(OpUITest, EveryEndingResumesTheScreensOrEntersStageFour) {
    // With the flag set, a clip that ends, is skipped or cannot be played goes on to stage 4, so a
    // broken file does not stop the story. A back refresh never enters the stage, even with the
    // flag.
    const Case cases[] = {
        {Ending::ClipEnd, false, false},     {Ending::ClipEnd, true, true},
        {Ending::SkipYes, false, false},     {Ending::SkipYes, true, true},
        {Ending::BackRefresh, false, false}, {Ending::BackRefresh, true, false},
        {Ending::MissingFile, false, false}, {Ending::MissingFile, true, true},
        {Ending::PictureFile, false, false}, {Ending::PictureFile, true, true},
        {Ending::ScrambledFile, false, false}, {Ending::ScrambledFile, true, true},
    };
    const std::string file = engine::Application::persistentDataPath() + "/Data/op.mp4";
    const std::string kept = file + ".kept";
    std::vector<uint8_t> movie;
    ASSERT_TRUE(engine::Files::ReadAllBytes(file, movie));
    std::vector<uint8_t> scrambled = movie;
    ASSERT_TRUE(zytest::ScrambleMoviePictures(scrambled));
    const std::vector<uint8_t> rgba(64 * 64 * 4, 200);
    const std::vector<uint8_t> picture = engine::Texture2D::EncodePNG(64, 64, rgba.data());
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ending) * 2 + c.autoPlay);
        ClearSent();
        // Emptied so that the error looked for below comes from this case and not from an earlier
        // one.
        m_Log->Clear();
        // Has to come before the writes, which would otherwise overwrite the real movie, and
        // before the screen opens the file.
        if (Replaces(c.ending)) std::filesystem::rename(file, kept);
        if (c.ending == Ending::PictureFile) engine::Files::WriteAllBytes(file, picture.data(), picture.size());
        if (c.ending == Ending::ScrambledFile) engine::Files::WriteAllBytes(file, scrambled.data(), scrambled.size());
        OpUI* op = OpenOp(c.autoPlay);
        ASSERT_TRUE(op);
        EXPECT_FALSE(HomeShown());
        const std::vector<std::string> start = Sent();
        // The opening is reported as executed once at its start, even when its file turns out to
        // be unusable.
        EXPECT_EQ(std::count(start.begin(), start.end(), "UIExecuteNoviceTeach(2)"), 1);
        ClearSent();
        switch (c.ending) {
            case Ending::ClipEnd:
                // Playback must really have begun, so that the closing seen next is the clip's end
                // and not a failure to start.
                ASSERT_TRUE(m_Rt->Until([&] { return op->m_VideoPlayer->isPlaying(); }));
                EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_op));
                EXPECT_TRUE(m_Rt->Until([] { return !UIManager::IsExistUI(EUI::ui_op); }, 60.0));  // the clip is 10 s long
                break;
            case Ending::SkipYes:
                Click(op->m_SkipBtn->gameObject());
                ASSERT_TRUE(Until([] { return Box() != nullptr; }));
                // The box may come up before the first picture plays, so not playing yet is
                // accepted as well as paused.
                EXPECT_TRUE(op->m_VideoPlayer->isPaused() || !op->m_VideoPlayer->isPlaying());
                Box()->OnYesButton();
                Frames(2);
                break;
            case Ending::BackRefresh: op->Refresh(ERefresh::eER_BackRefresh, nullptr); Frames(2); break;
            case Ending::MissingFile:
            case Ending::PictureFile:
            case Ending::ScrambledFile:
                // Real I/O on the worker, well within the 5 s any waiting screen allows.
                EXPECT_TRUE(m_Rt->Until([] { return !UIManager::IsExistUI(EUI::ui_op); }, 5.0));
                EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "VideoPlayer: ")) << "the reason is logged";
                break;
        }
        EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_op));
        // When stage 4 follows, the screens stay hidden, since a scene change is expected to
        // replace them.
        EXPECT_EQ(HomeShown(), !c.entersStage4);
        const std::vector<std::string> sent = Sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "UIEnterDialogStage(4)"), c.entersStage4 ? 1 : 0);
        // Renaming over the picture or the scrambled copy replaces it with the real movie, which
        // the next case needs.
        if (Replaces(c.ending)) std::filesystem::rename(kept, file);
        // No scene change happens in the test, so the screens hidden for stage 4 are shown again
        // by hand for the next case.
        UIManager::main->ShowAllUI();
        if (WindowCheck* box = Box()) UIManager::OnDestroyWindowUI(box->gameObject());
        EXPECT_TRUE(Until([] { return Box() == nullptr; }));
    }
}

TEST_F(OpUITest, SkipNoGoesOnPlaying) {
    OpUI* op = OpenOp(true);
    ASSERT_TRUE(m_Rt->Until([&] { return op->m_VideoPlayer->isPlaying(); }));
    Click(op->m_SkipBtn->gameObject());
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    // Asking about the skip halts the clip; only the answer decides whether it goes on.
    EXPECT_FALSE(op->m_VideoPlayer->isPlaying());
    Box()->OnNoButton();
    Frames(2);
    EXPECT_TRUE(op->m_VideoPlayer->isPlaying());
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_op));
    // The screens below must not have come back while the question was open.
    EXPECT_FALSE(HomeShown());
}

// The options menu's entry plays the opening for itself: no stage 4 afterwards.
TEST_F(OpUITest, TheOptionsEntryPlaysTheOpeningAndClosesTheMenu) {
    RegisterCommonWindowTypes();
    Home();
    auto* menu = Open<WindowOption>(EUI::window_option, [](WindowOption* w) { w->Init(); });
    ASSERT_TRUE(menu);
    menu->OpenOP();
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_op); }));
    // The menu closes by itself once the opening has started, so it is not in the way when the
    // home screen returns.
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_option); }));
    OpUI* op = UIManager::GetUI<OpUI>(EUI::ui_op);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->m_AutoPlayChap04);
    ClearSent();
    op->Refresh(ERefresh::eER_BackRefresh, nullptr);
    Frames(2);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_op));
    EXPECT_TRUE(HomeShown());
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "UIEnterDialogStage(4)"), 0);
}

}  // namespace
}  // namespace maptest
