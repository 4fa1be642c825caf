// The first chapter against the sample servers, as a player with the sample player's
// starting team plays it: each performance stage from its map cell through the
// partner and team choice, the show and its mini-game, to the result. A loss (the
// first message game's tutorial played, nothing else tapped) shows a whole failure
// result with its way on; played well, every stage is won.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client/tables/MessageEliminatePerformanceQueryTable.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheckBase.h"
#include "client/ui/stage/CooperationUI.h"
#include "client/ui/stage/MainStageEndUI.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/MainStageUI.h"
#include "client/ui/stage/MapStageItem.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/stage/minigames/MainStageBulletScreenUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/e2e/SampleRoad.h"
#include "tests/support/BootWorld.h"
#include "tests/support/ZyServerProcess.h"

namespace {

using EUI = UIName::EUI;

class FirstStagesRoadTest : public zytest::SampleRoadTest {
protected:
    static WindowMapInfo* Window() { return dynamic_cast<WindowMapInfo*>(UIManager::GetWindowUI(EUI::window_map)); }
    static MainStageEndUI* ResultScreen() { return UIManager::GetUI<MainStageEndUI>(EUI::ui_mainstage_end); }
    static ZyUI::WindowNoviceTeaching* Hint() {
        return dynamic_cast<ZyUI::WindowNoviceTeaching*>(UIManager::GetWindowUI(EUI::window_novice_teaching));
    }
    struct Rect {
        float x0, y0, x1, y1;
    };
    static Rect ScreenRect(engine::GameObject* go) {
        auto* r = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        if (!r) return {0, 0, 0, 0};
        engine::Vector3 c[4];
        r->GetWorldCorners(c);
        return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
    }
    static bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

    // The map's cell of the stage tapped, then its window's start.
    void Enter(int32_t stage) {
        if (!UIManager::IsTopUI(EUI::ui_map)) {
            auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu);
            ASSERT_TRUE(home && home->m_BotButtons.size() >= 3u && home->m_BotButtons[2]);
            engine::Input::QueueClick(engine::Input::ScreenPointOf(home->m_BotButtons[2]->gameObject()));
            ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_map); }, 10)) << "no story map";
        }
        auto* map = UIManager::GetUI<MapUI>(EUI::ui_map);
        MapStageItem* cell = nullptr;
        ASSERT_TRUE(m_Rt->Until([&] {
            for (auto& item : map->m_MapStageItems)
                if (item->m_MainMapQueryRow && item->m_MainMapQueryRow->ID() == stage && item->gameObject()->activeInHierarchy())
                    cell = item.get();
            return cell != nullptr;
        }, 10)) << "no cell of stage " << stage;
        Frames(10);
        engine::Input::QueueClick(engine::Input::ScreenPointOf(cell->gameObject()));
        ASSERT_TRUE(m_Rt->Until([] { return Window() != nullptr; }, 10)) << "no stage window";
        ASSERT_EQ(Window()->SceneData()->ID(), stage);
        Start();
    }
    // The window's start, the first partner and the saved team.
    void Start() {
        Frames(5);
        Window()->GoStage();
        ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_cooperation); }, 10)) << "no partner choice";
        auto* partners = UIManager::GetUI<CooperationUI>(EUI::ui_cooperation);
        ASSERT_TRUE(m_Rt->Until([partners] {
            return !partners->m_CooperationFriendList.empty() && partners->m_CooperationFriendList[0]->IsValid();
        }, 5));
        partners->m_CooperationFriendList[0]->Select();
        ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_mainstage); }, 10)) << "no team screen";
        Frames(10);
        UIManager::GetUI<MainStageUI>(EUI::ui_mainstage)->GoNext();
        ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_mainstage_performance); }, 10)) << "no show";
    }
    // The show to its result: each hint read, each wait tapped; in the message game every
    // coloured comment tapped once it is well on the screen (well) or none at all, the
    // tutorial's comment when its hint asks for it.
    void Play(bool well) {
        ASSERT_TRUE(m_Rt->Until([&] {
            if (UIManager::IsTopUI(EUI::ui_mainstage_end)) return true;
            auto* game = UIManager::GetUI<MainStageBulletScreenUI>(EUI::ui_mainstage_bulletscreen);
            ZyUI::WindowNoviceTeaching* w = Hint();
            if (w && w->IsActive()) {
                if (game && game->m_NoviceStep == 4) {
                    if (game->m_CanEliminateBullet && game->m_NoviceBullet && !game->m_NoviceBullet->HasClicked())
                        engine::Input::QueueClick(engine::Input::ScreenPointOf(game->m_NoviceBullet->gameObject()));
                } else {
                    w->CloseHint();
                }
                return false;
            }
            if (game && UIManager::IsTopUI(EUI::ui_mainstage_bulletscreen)) {
                if (!well || game->m_IsPause || !game->m_CanEliminateBullet) return false;
                const float w = static_cast<float>(engine::Screen::width());
                for (auto& lane : game->m_Trails)
                    for (TextBullet* b : lane->Bullets()) {
                        const engine::Vector2 at = engine::Input::ScreenPointOf(b->gameObject());
                        if (b->GetEliminateAction() >= EEliminateAction::eEA_EliminateAttr1 && !b->HasClicked() && at.x > w * 0.1f && at.x < w * 0.9f) {
                            engine::Input::QueueClick(at);
                            return false;
                        }
                    }
                return false;
            }
            if (auto* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance); p && p->m_Touch && p->m_Touch->activeSelf())
                p->NextState();
            return false;
        }, 120)) << "no result screen";
    }
    // Taps on the result (the partner question answered no) until its buttons show.
    bool TapToButtons(MainStageEndUI* r) {
        int frame = 0;
        return m_Rt->Until([&] {
            if (ResultScreen() != r) return true;
            if (auto* box = dynamic_cast<WindowCheckBase*>(UIManager::GetWindowUI(EUI::window_check_with_toggle))) {
                box->m_BtnTime = -100;
                box->CloseBtnClick();
                return false;
            }
            const engine::Rect shown{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
            auto onScreen = [&](engine::Button* b) {
                const engine::Vector2 at = engine::Input::ScreenPointOf(b->gameObject());
                return b->gameObject()->activeInHierarchy() && shown.Contains(at);
            };
            if (r->m_GetTween && r->m_GetTween->normalizedTime() >= 1 && onScreen(r->m_BtnAgain.get()) && onScreen(r->m_BtnEnd.get()))
                return true;
            if (++frame % 15 == 0) engine::Input::QueueClick(engine::Vector2{540, 1500});  // the upper half
            return false;
        }, 30);
    }
    void Won(int32_t stage) {
        MainStageEndUI* r = ResultScreen();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->m_Data->ID(), stage);
        EXPECT_GE(r->m_ScoreData->m_TotalScore, r->m_Data->m_ScoreStar1) << "stage " << stage << " lost when played well";
        EXPECT_GE(r->m_Stars, 1);
        EXPECT_FALSE(r->m_Fail->activeSelf());
        EXPECT_FALSE(r->m_CharLine->text().empty());
        ASSERT_TRUE(TapToButtons(r)) << "no way on from the result";
    }
    void BackToMap() {
        engine::Input::QueueClick(engine::Input::ScreenPointOf(ResultScreen()->m_BtnEnd->gameObject()));
        ASSERT_TRUE(m_Rt->Until([] { return UIManager::IsTopUI(EUI::ui_map); }, 10)) << "not back on the map";
        for (auto eui : {EUI::ui_cooperation, EUI::ui_mainstage, EUI::ui_mainstage_performance, EUI::ui_mainstage_end})
            EXPECT_FALSE(UIManager::IsExistUI(eui)) << UIName::GetUIName(eui);
    }
};

TEST_F(FirstStagesRoadTest, EachStageOfTheFirstChapterIsWonWithTheStartingTeamAndALossShowsItsWayOn) {
    ASSERT_TRUE(Home()) << "no home screen";
    // Stage 1-2, the first message game: its tutorial played, no comment tapped.
    ASSERT_NO_FATAL_FAILURE(Enter(1102));
    ASSERT_NO_FATAL_FAILURE(Play(false));
    MainStageEndUI* result = ResultScreen();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->m_Data->ID(), 1102);
    EXPECT_LT(result->m_ScoreData->m_TotalScore, result->m_Data->m_ScoreStar1);
    EXPECT_EQ(result->m_Stars, 0);
    // A loss: the failure mark beside the stars, an appraisal with its line and picture.
    ASSERT_TRUE(result->m_Fail && result->m_Fail->activeInHierarchy());
    for (auto& star : result->m_StarMarks) EXPECT_FALSE(star->activeSelf());
    const Rect fail = ScreenRect(result->m_Fail.get());
    for (const char* bg : {"screen/stars/bg1", "screen/stars/bg2", "screen/stars/bg3"})
        EXPECT_FALSE(Overlap(fail, ScreenRect(UIElement::Find(result->gameObject(), bg)))) << bg;
    EXPECT_FALSE(result->m_CharLine->text().empty()) << "a blank appraisal";
    EXPECT_TRUE(result->m_Char->sprite()) << "no appraising character";
    // Taps anywhere move it on, as the page says, to the way back: the gains, the drops and both buttons.
    engine::GameObject* cue = UIElement::Find(result->gameObject(), "screen/page_score/tap");
    ASSERT_TRUE(cue);
    EXPECT_TRUE(cue->activeInHierarchy());
    ASSERT_TRUE(TapToButtons(result)) << "no way on from the result";
    ASSERT_EQ(ResultScreen(), result);
    EXPECT_EQ(result->m_PlayerExp->text(), "經驗值+0");
    EXPECT_FALSE(result->m_DropCells.empty());
    // Again: the same stage, now played well.
    engine::Input::QueueClick(engine::Input::ScreenPointOf(result->m_BtnAgain->gameObject()));
    ASSERT_TRUE(m_Rt->Until([] { return Window() != nullptr; }, 10)) << "no stage window after again";
    ASSERT_EQ(Window()->SceneData()->ID(), 1102);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Play(true));
    ASSERT_NO_FATAL_FAILURE(Won(1102));
    ASSERT_NO_FATAL_FAILURE(BackToMap());
    // Stage 1-3 is open now: played well, it is won too.
    ASSERT_NO_FATAL_FAILURE(Enter(1104));
    ASSERT_NO_FATAL_FAILURE(Play(true));
    ASSERT_NO_FATAL_FAILURE(Won(1104));
    ASSERT_NO_FATAL_FAILURE(BackToMap());
}

}  // namespace
