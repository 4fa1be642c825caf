/*
 * Runs a stage event in which the player picks one of three pictured options, and hands the score
 * of the pick to the performance screen. Init finds the elements first and then fills them from
 * the current stage's rows, because the filling works on the elements just found. A tap leads to
 * SetSelect, which accepts one choice, marks it on screen and starts the End routine with the
 * row's score and rating. End shows the result between two waits and then reports the score. Pause
 * and Resume share m_IsPause with those waits, so the sequence follows the performance's pause
 * state.
 */
#include "client/ui/stage/minigames/MainStageOptionUI.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SelectQueryTable.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/assets/ResourceLoader.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/StoppableWait.h"
#include "engine/anim/Animator.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
// Looks up option o in the group named by the stage's m_SelectID. A missing table, stage, group or
// option all come back as null, so callers need a single test. Find yields a pointer to the stored
// row pointer, hence the extra dereference.
const ZySelectQueryRow* OptionRow(const ZyMainMapQueryRow* stage, int32_t o) {
    const SelectQueryTable* select = QueryDB::Select();
    const SelectQueryTable::Options* group = select && stage ? select->GetDataByGroup(stage->m_SelectID) : nullptr;
    const auto* row = group ? group->Find(o) : nullptr;
    return row ? *row : nullptr;
}
}  // namespace

bool MainStageOptionUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MainStageOptionUI.Init");
    SetMenuShow(false, false, false, false);
    FindChilds();
    SetData();
    return true;
}

void MainStageOptionUI::SetMenuState() {
    ZY_HOTFIX("MainStageOptionUI.SetMenuState");
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void MainStageOptionUI::OnBackKey() {
    ZY_HOTFIX("MainStageOptionUI.OnBackKey");
    MainStagePerformanceUI::MiniGameBackKey();
}

std::string MainStageOptionUI::GetName() const { return gameObject() ? gameObject()->name() : std::string(); }

// Options are numbered from 1, matching the keys passed to OptionRow; any other number gives null,
// as does OptionImage.
engine::Button* MainStageOptionUI::OptionButton(int32_t o) const {
    return o == 1 ? m_OptionButton1.get() : o == 2 ? m_OptionButton2.get() : o == 3 ? m_OptionButton3.get() : nullptr;
}

engine::Image* MainStageOptionUI::OptionImage(int32_t o) const {
    return o == 1 ? m_OptionImage1.get() : o == 2 ? m_OptionImage2.get() : o == 3 ? m_OptionImage3.get() : nullptr;
}

void MainStageOptionUI::FindChilds() {
    engine::GameObject* root = gameObject();
    m_QuestionImage = UIElement::Get<engine::Image>(root, "question/image/mask/content");
    m_QuestionText = UIElement::Get<engine::UIText>(root, "question/text/content");
    m_OptionButton1 = UIElement::Get<engine::Button>(root, "options/option1");
    m_OptionButton2 = UIElement::Get<engine::Button>(root, "options/option2");
    m_OptionButton3 = UIElement::Get<engine::Button>(root, "options/option3");
    m_OptionImage1 = UIElement::Get<engine::Image>(root, "options/option1/mask/image");
    m_OptionImage2 = UIElement::Get<engine::Image>(root, "options/option2/mask/image");
    m_OptionImage3 = UIElement::Get<engine::Image>(root, "options/option3/mask/image");
    m_ResultNormal = UIElement::Find(root, "result/normal");
    m_ResultPerfect = UIElement::Find(root, "result/perfect");
    m_ResultScoreAnimator = UIElement::Get<engine::Animator>(root, "result/extrascore");
    m_ResultScoreText = UIElement::Get<engine::UIText>(root, "result/extrascore/text");
    // This game keeps no animator list: tweens only.
    m_PauseSet.Collect(root, true);
    // Collect fills these lists, so they have to be emptied after it. Pause and Resume then leave
    // animators and UI particle systems alone.
    m_PauseSet.m_Animators.clear();
    m_PauseSet.m_UIParticleSystems.clear();
}

// The buttons are wired before the stage check, so taps are connected even when there is no
// current stage and the texts and pictures stay unfilled.
void MainStageOptionUI::SetData() {
    ZY_HOTFIX("MainStageOptionUI.SetData");
    m_Data = DB::IsValid() && DB::Stage() ? DB::Stage()->m_NowSelecetMainMapStage : nullptr;
    engine::Ref<MainStageOptionUI> self(this);
    for (int32_t o = 1; o <= 3; ++o)
        if (engine::Button* b = OptionButton(o)) {
            // Old listeners go first, so a second SetData doesn't make one tap call SetSelect
            // twice.
            b->onClick.RemoveAllListeners();
            // The number is captured by value, so each button keeps its own 1, 2 or 3 after the
            // loop ends. The reference is tested at tap time, not when the listener is added.
            b->onClick.AddListener([self, o] { if (self) self->SetSelect(o); });
        }
    if (!m_Data) return;
    ILoadAdapter* loader = IALoader ? IALoader : ResourceLoader::Adapter();
    if (loader && m_QuestionImage) {
        loader->LoadIcon(m_Data->m_EventIcon, m_QuestionImage.get(), false);
        Util::StretchToFitParent(m_QuestionImage.get());
    }
    // The question's content is inserted into a localized template instead of being shown bare.
    if (const StageTextQueryTable* texts = QueryDB::StageText())
        if (const ZyStageTextQueryRow* q = texts->GetDataByID(m_Data->m_SelectTxtID))
            MiniGame::SetText(m_QuestionText.get(),
                              engine::Format(Util::GetTextIndex(ETextIndex::eTI_2113_OptionQuestion), q->m_Content));
    const SelectQueryTable* select = QueryDB::Select();
    if (!select || !select->GetDataByGroup(m_Data->m_SelectID)) return;
    for (int32_t o = 1; o <= 3; ++o) {
        // The short text wins, the full content stands in when the short one is empty, and an
        // option without a row gets an empty name.
        const ZySelectQueryRow* row = OptionRow(m_Data, o);
        // Each picture is named under it by the option's short text, so it reads before it is tapped.
        const std::string name = !row ? std::string() : !row->m_ShortConten.empty() ? row->m_ShortConten : row->m_Content;
        // The path is built from the option number: 2 gives "options/option2/name".
        MiniGame::SetText(UIElement::Get<engine::UIText>(gameObject(), engine::Format("options/option{0}/name", o)), name);
        if (row && loader)
            if (engine::Image* image = OptionImage(o)) {
                loader->LoadIcon(row->m_Icon, image, false);
                Util::StretchToFitParent(image);
            }
    }
}

void MainStageOptionUI::SetSelect(int32_t o) {
    ZY_HOTFIX("MainStageOptionUI.SetSelect", o);
    // The flag is set on the first tap and not cleared here, so later taps can't change the stored
    // choice or start a second End.
    if (m_IsSelected) return;
    m_IsSelected = true;
    if (DB::IsValid() && DB::Stage()) DB::Stage()->m_StageData.m_Select = o;
    const SelectQueryTable* select = QueryDB::Select();
    if (!m_Data || !select || !select->GetDataByGroup(m_Data->m_SelectID)) return;
    const ZySelectQueryRow* row = OptionRow(m_Data, o);
    // An option without a row scores 0 with rating 0; End still runs for it and shows neither
    // result mark.
    const int32_t score = row ? row->m_ScoreValue1 : 0;
    const int32_t rating = row ? row->m_Evaluation : 0;
    if (o >= 1 && o <= 3) {
        // Red and alpha stay at full while green and blue share one value, and the same tint goes
        // on both the button's image and the option's picture.
        const engine::Color tint{1.0f, kChosenGreenBlue, kChosenGreenBlue, 1.0f};
        if (engine::Button* b = OptionButton(o))
            if (auto* image = b->gameObject()->GetComponent<engine::Image>()) image->SetColor(tint);
        if (engine::Image* picture = OptionImage(o)) {
            picture->SetColor(tint);
            if (m_QuestionImage) {
                // The question picture is replaced by the chosen option's sprite, then fitted
                // again because the new sprite may have other proportions.
                m_QuestionImage->SetSprite(picture->sprite());
                Util::StretchToFitParent(m_QuestionImage.get());
            }
        }
    }
    StartRoutine(End(score, rating));
}

// Waits one second, shows the result, waits another second and reports the score. The waits get
// the address of m_IsPause, not its value, so a pause that begins midway is noticed.
engine::Routine MainStageOptionUI::End(int32_t score, int32_t rating) {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    // Rating 1 shows the perfect mark and 2 the normal one; with any other value both are hidden,
    // though the score text still appears.
    UIElement::Show(m_ResultPerfect, rating == 1);
    UIElement::Show(m_ResultNormal, rating == 2);
    if (m_ResultScoreAnimator) UIElement::Show(m_ResultScoreAnimator.get(), true);
    MiniGame::SetText(m_ResultScoreText.get(), MiniGame::PlusScore(score));
    MiniGame::PlayFromStart(m_ResultScoreAnimator.get(), ExtreScoreAnimationName);
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    // The performance is fetched only after the waits, and nothing is reported if there is none by
    // then.
    if (MainStagePerformanceUI* p = MiniGame::Performance()) p->EndSpecialEvent(score);
}

// Two things are halted separately: the flag is for the waits in End, the set for the elements
// gathered in FindChilds. Resume has to undo both.
void MainStageOptionUI::Pause() {
    ZY_HOTFIX("MainStageOptionUI.Pause");
    m_IsPause = true;
    m_PauseSet.Pause();
}

void MainStageOptionUI::Resume() {
    ZY_HOTFIX("MainStageOptionUI.Resume");
    m_IsPause = false;
    m_PauseSet.Resume();
}
