/*
 * Runs a timed tapping round built from table rows. Init finds the children, loads the stage data
 * and starts a count-down, after which one routine spawns bubbles while another waits for the time
 * limit. Update steps the live bubbles, turns those that left play into score and effects, then
 * drops them. A tap only marks its bubble, and the next Update counts it. Both the time limit and
 * a full score lead to EndGame, which takes effect once and shows the result before the score is
 * handed on. The waits share m_IsPause with Update, so a pause holds them together.
 */
#include "client/ui/stage/minigames/MainStageRandomUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/EntertainmentPerformanceQueryTable.h"
#include "client/tables/EntertainmentStageQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/StoppableWait.h"
#include "client/ui/widgets/effects/UIParticleSystem.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/anim/Animator.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"

using EUI = UIName::EUI;

namespace {
// Both hints stand 900 units above the screen's bottom edge; the hint window places its text from the centre.
constexpr engine::Vector2 kHintOffset{0, 900 - 640};
}  // namespace

namespace {
// Reads a table's time text as seconds. from_chars skips no blanks itself, hence the loop, and it
// stops at the first character that does not fit, so " 1.5s" gives 1.5. Empty, unreadable,
// out-of-range or non-finite text gives 0, which Play treats as already due.
float ParseSeconds(const std::string& text) {
    float v = 0;
    const char* end = text.data() + text.size();
    const char* p = text.data();
    while (p < end && *p == ' ') ++p;
    auto [q, ec] = std::from_chars(p, end, v);
    return ec == std::errc() && std::isfinite(v) ? v : 0.0f;
}
}  // namespace

// --- one bubble ---

StageRandomBubble::StageRandomBubble(engine::GameObject* bubble, engine::GameObject* endLine,
                                     const EntertainmentStageQueryRow* stage, const EntertainmentPerformanceQueryRow* row)
    : m_Bubble(bubble), m_EndLine(endLine), m_StageQueryRow(stage), m_PerformanceQueryRow(row) {
    // Without an object there is nothing to step or tap, so the bubble stays inactive and is
    // already marked for the screen's next removal sweep.
    if (!bubble) {
        m_IsDestory = true;
        return;
    }
    const char* kind = row && row->m_ExtraScore != 0 ? "star" : "note";
    if (auto* picture = UIElement::Get<engine::Image>(bubble, kind))
        if (auto* own = bubble->GetComponent<engine::Image>()) own->SetSprite(picture->sprite());
    engine::EventTrigger* trigger = bubble->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = bubble->AddComponent<engine::EventTrigger>();
    // The screen owns the bubble objects and the bubbles; a bubble outlives its object's events.
    trigger->AddEntry(engine::EventTriggerType::PointerDown).callback.AddListener([this](engine::BaseEventData*) {
        OnPointerDown();
    });
    m_Score = 0;
    const engine::Vector3 at = bubble->transform()->position();
    const float endY = endLine ? endLine->transform()->position().y : at.y;
    // m_MoveMode is the distance from the spawn point to either side wall, and m_MoveSpeed is a
    // duration: the seconds the rise takes. A climb of 600 units in 3 seconds gives a vertical
    // speed of 200.
    const float moveMode = row ? static_cast<float>(row->m_MoveMode) : 0.0f;
    const float seconds = row ? static_cast<float>(row->m_MoveSpeed) : 0.0f;
    // A rise of 0 seconds (or less) reaches the line at once: no speeds, missed at the first step.
    m_VerticalSpeed = seconds > 0 ? (endY - at.y) / seconds : 0.0f;
    // The random factor says how many wall distances the bubble travels sideways during its rise.
    // With m_MoveMode 100, a factor of 2 and 4 seconds it moves 50 units a second.
    const float r = engine::Random::Range(1.0f, 4.0f);
    m_HorizontalSpeed = seconds > 0 ? moveMode * r / seconds : 0.0f;
    m_LeftWall = at.x - moveMode;
    m_RightWall = at.x + moveMode;
    m_Direction = engine::Random::Range(0, 2) == 0 ? -1 : 1;
    // With both speeds at 0 the bubble would hang below the line for good, so it is lifted there;
    // max leaves a spawn point already above the line untouched.
    if (seconds <= 0 && m_EndLine) {
        engine::Vector3 p = at;
        p.y = std::max(p.y, endY);
        bubble->transform()->SetPosition(p);
    }
    m_LastPosition = at;
    bubble->SetActive(true);
    IsActive = true;
    IsGood = false;
    IsMiss = false;
}

// Fixes the score at the tap, so a missed bubble keeps 0; a reward of 10 with an extra of 5 gives
// 15. The object is not destroyed here but in the next Update. While a hint holds the game paused,
// that leaves the object alive for the click that closes the hint.
void StageRandomBubble::OnPointerDown() {
    if (!IsActive) return;
    IsActive = false;
    IsGood = true;
    m_Score = (m_StageQueryRow ? m_StageQueryRow->m_ExpReward : 0) + (m_PerformanceQueryRow ? m_PerformanceQueryRow->m_ExtraScore : 0);
}

// Moves the bubble one step, or removes it once it has left play. The line is tested before the
// move, so a bubble that passes the line in one step is still tappable until the next.
void StageRandomBubble::Update(float deltaTime) {
    engine::GameObject* go = m_Bubble.get();
    if (!go) {
        m_IsDestory = true;
        IsActive = false;
        return;
    }
    engine::Transform* t = go->transform();
    if (IsActive) {
        const engine::Vector3 at = t->position();
        const float endY = m_EndLine ? m_EndLine->transform()->position().y : at.y;
        if (at.y >= endY) {
            IsMiss = true;
            IsActive = false;
        } else {
            // The step is built in the bubble's own axes and turned by its rotation, while the
            // walls and the line are compared in world coordinates.
            const engine::Vector3 local{m_HorizontalSpeed * static_cast<float>(m_Direction) * deltaTime, m_VerticalSpeed * deltaTime, 0.0f};
            t->SetPosition(at + t->rotation() * local);
            const float x = t->position().x;
            if (x < m_LeftWall || x > m_RightWall) m_Direction = -m_Direction;
        }
    }
    // Reached after a tap, a miss or SetInactive. The position is saved before the object goes
    // because Resolve places its effects there, and m_IsDestory keeps Destroy from running twice.
    if (!IsActive && !m_IsDestory) {
        m_LastPosition = t->position();
        engine::Destroy(go);
        m_IsDestory = true;
    }
}

// --- the screen ---

MainStageRandomUI::~MainStageRandomUI() {
    // The hint window is loaded through UIManager as a window of its own, so the screen has to
    // take it down itself.
    if (m_WindowNoviceTeaching) m_WindowNoviceTeaching->Destroy();
}

// The order matters: SetData writes to the texts and marks found by FindChilds, and the count-down
// reads the tutorial state and bubble rows that SetData prepares.
bool MainStageRandomUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MainStageRandomUI.Init");
    SetMenuShow(false, false, false, false);
    FindChilds();
    SetData();
    StartRoutine(StartCountDown());
    return true;
}

void MainStageRandomUI::SetMenuState() {
    ZY_HOTFIX("MainStageRandomUI.SetMenuState");
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void MainStageRandomUI::OnBackKey() {
    ZY_HOTFIX("MainStageRandomUI.OnBackKey");
    MainStagePerformanceUI::MiniGameBackKey();
}

std::string MainStageRandomUI::GetName() const { return gameObject() ? gameObject()->name() : std::string(); }

void MainStageRandomUI::FindChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_TimeText = UIElement::Get<engine::UIText>(root, "end_countdown/time");
    // Child names count from 01 with two digits, so index 0 is progress_point01 and index 22 is
    // progress_point23.
    for (int i = 0; i < kProgressPoints; ++i)
        m_ProgressPoints[static_cast<size_t>(i)] =
            UIElement::Find(root, engine::Format("progressbar/progress_point{0:00}/ProgressBar_Triangle_ison", i + 1));
    m_EndLine = UIElement::Find(root, "endline");
    m_SpawnArea = UIElement::Find(root, "spawnarea");
    for (int i = 0; i < 9; ++i)
        m_SpawnPoints[static_cast<size_t>(i)] = UIElement::Find(root, engine::Format("spawnarea/point{0:00}", i + 1));
    m_BubbleTemplate = UIElement::Find(root, "spawnarea/bubble");
    m_EffectTemplate = UIElement::Find(root, "spawnarea/effect");
    m_GoodTemplate = UIElement::Find(root, "spawnarea/good");
    m_MissTemplate = UIElement::Find(root, "spawnarea/miss");
    m_StartCountDown = UIElement::Find(root, "start_countdown");
    // Listed in the order StartCountDown shows them, one a second.
    const char* items[4] = {"Reciprocal_3", "Reciprocal_2", "Reciprocal_1", "Reciprocal_Start"};
    for (size_t i = 0; i < 4; ++i) m_CountItems[i] = UIElement::Find(m_StartCountDown.get(), items[i]);
    m_ResultNormal = UIElement::Find(root, "result/normal");
    m_ResultPerfect = UIElement::Find(root, "result/perfect");
    m_ResultScoreAnimator = UIElement::Get<engine::Animator>(root, "result/extrascore");
    m_ResultScoreText = UIElement::Get<engine::UIText>(root, "result/extrascore/text");
    UIElement::Show(m_BubbleTemplate, false);
    m_PauseSet.Collect(root, true);
    // The particle systems gathered from the whole screen are replaced by those under the spawn
    // area, so a pause leaves other particles alone.
    m_PauseSet.m_UIParticleSystems.clear();
    if (m_SpawnArea) {
        std::vector<UIParticleSystem*> particles;
        m_SpawnArea->GetComponentsInChildren<UIParticleSystem>(particles, true);
        m_PauseSet.m_UIParticleSystems.assign(particles.begin(), particles.end());
    }
}

// Fractions are cut off, so 12.9 shows as 12. The last frame can overshoot the end time, and max
// keeps a negative number off the screen.
void MainStageRandomUI::SetTimeText(float seconds) {
    MiniGame::SetText(m_TimeText.get(), std::to_string(static_cast<int32_t>(std::max(seconds, 0.0f))));
}

// Resets the round and loads its rows. Missing data is tolerated: without a stage row the time and
// maximum score are 0 and there are no bubbles, so the first Update of play ends the game.
void MainStageRandomUI::SetData() {
    ZY_HOTFIX("MainStageRandomUI.SetData");
    m_Data = DB::IsValid() && DB::Stage() ? DB::Stage()->m_NowSelecetMainMapStage : nullptr;
    const EntertainmentStageQueryTable* stages = QueryDB::EntertainmentStage();
    m_StageQueryRow = m_Data && stages ? stages->GetDataByID(m_Data->m_SelectID) : nullptr;
    m_BubblePerformances.clear();
    if (const EntertainmentPerformanceQueryTable* perf = QueryDB::EntertainmentPerformance(); perf && m_StageQueryRow)
        if (const auto* list = perf->GetListByGroup(m_StageQueryRow->ID())) m_BubblePerformances = *list;
    m_IsStart = m_IsEnd = false;
    m_Time = 0;
    m_Score = 0;
    m_EndTime = m_StageQueryRow ? static_cast<float>(m_StageQueryRow->m_Time) : 0.0f;
    m_MaxScore = m_StageQueryRow ? static_cast<float>(m_StageQueryRow->m_Score) : 0.0f;
    m_RandomBubbles.clear();
    SetTimeText(m_EndTime);
    for (auto& p : m_ProgressPoints) UIElement::Show(p, false);

    // The first-time tutorial: two hints on the shared hint window.
    const SystemUnlockQueryTable* unlocks = QueryDB::SystemUnlcok();
    const SystemUnlockQueryTable::Rows* rows = unlocks ? unlocks->GetSystemUnlocksByType(ESystemLockType::eSUT_StageRandom) : nullptr;
    m_NoviceRow = rows && !rows->empty() ? rows->front() : nullptr;
    m_SystemLockState = m_NoviceRow && DB::IsValid() && DB::Char() ? DB::Char()->GetSystemLockData().Find(m_NoviceRow->ID()) : nullptr;
    // The tutorial is due when its system is unlocked but not yet marked as executed.
    m_NoviceDue = m_SystemLockState && !m_SystemLockState->m_isLock && !m_SystemLockState->m_isExecute;
    if (!m_NoviceDue) return;
    engine::Ref<MainStageRandomUI> self(this);
    const SystemUnlockQueryRow* row = m_NoviceRow;
    UIManager::LoadWindowUI<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching, [self, row](ZyUI::WindowNoviceTeaching* w) {
        if (!self) return;
        self->m_WindowNoviceTeaching = w;
        w->State(row);
        // Showing a hint pauses the game and closing it resumes, so neither the count-down nor the
        // bubbles advance while the player reads.
        w->AddOnSetHint([self] { if (self) self->Pause(); });
        w->AddOnCloseHint([self] { if (self) self->Resume(); });
    });
}

// Waits one second, then shows four items for a second each, so play starts after 5 seconds plus
// any time spent paused.
engine::Routine MainStageRandomUI::StartCountDown() {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    UIElement::Show(m_StartCountDown, true);
    for (size_t i = 0; i < m_CountItems.size(); ++i) {
        for (size_t k = 0; k < m_CountItems.size(); ++k) UIElement::Show(m_CountItems[k], k == i);
        if (i == 0 && m_NoviceDue) FirstHint();
        co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    }
    UIElement::Show(m_StartCountDown, false);
    StartGame();
}

void MainStageRandomUI::StartGame() {
    m_IsStart = true;
    StartRoutine(Play());
    // The handle is kept so that EndGame can stop the time limit when the maximum score comes
    // first.
    m_EndCountDown = StartRoutine(EndCountDown());
}

// The time limit has its own wait; m_Time drives the shown clock and the spawn times but does not
// end the game.
engine::Routine MainStageRandomUI::EndCountDown() {
    co_await StoppableWaitForSeconds(m_EndTime, &m_IsPause);
    EndGame();
}

// Spawns the rows in list order. Appear times count from the start of play, so after a bubble at
// 1.0 a row at 2.5 waits 1.5 seconds more. A row whose time has already passed appears at once,
// which means a later row never overtakes an earlier one.
engine::Routine MainStageRandomUI::Play() {
    for (size_t i = 0; i < m_BubblePerformances.size() && !m_IsEnd; ++i) {
        const EntertainmentPerformanceQueryRow* row = m_BubblePerformances[i];
        if (!row) continue;
        const float appear = ParseSeconds(row->m_AppearTime);
        const int32_t loc = row->m_AppearLoc;
        // Locations count from 1, so 1 to 9 map to indexes 0 to 8; any other value skips the row
        // with a warning.
        engine::GameObject* point = loc >= 1 && loc <= 9 ? m_SpawnPoints[static_cast<size_t>(loc - 1)].get() : nullptr;
        if (!point || !m_BubbleTemplate) {
            engine::Debug::LogWarning(engine::Format("MainStageRandomUI: bubble {0} has no spawn point {1}", row->ID(), loc));
            continue;
        }
        // The copy is made before the wait and stays hidden until the StageRandomBubble
        // constructor activates it.
        engine::Ref<engine::GameObject> copy(engine::Instantiate(m_BubbleTemplate.get(), point));
        if (copy) {
            copy->SetActive(false);
            copy->transform()->SetLocalPosition({0, 0, 0});
            copy->transform()->SetLocalScale({1, 1, 1});
        }
        if (appear - m_Time > 0) co_await StoppableWaitForSeconds(appear - m_Time, &m_IsPause);
        // The game can end during the wait. This copy is not in m_RandomBubbles yet, so EndGame
        // cannot reach it and it must be destroyed here.
        if (m_IsEnd) {
            if (copy) engine::Destroy(copy.get());
            co_return;
        }
        m_RandomBubbles.push_back(std::make_unique<StageRandomBubble>(copy.get(), m_EndLine.get(), m_StageQueryRow, row));
        if (m_NoviceDue && !isFirstHint) {
            isFirstHint = true;
            StartRoutine(SecondHint(copy));
        }
    }
}

void MainStageRandomUI::Update() {
    if (m_IsPause || !m_IsStart || m_IsEnd) return;
    const float dt = engine::Time::deltaTime();
    m_Time += dt;
    SetTimeText(m_EndTime - m_Time);
    // Resolve has to come before the erase below, since it reads the score, outcome and last
    // position from the bubble.
    for (auto& b : m_RandomBubbles) {
        b->Update(dt);
        if (!b->IsActive && !b->m_Resolved) Resolve(*b);
    }
    std::erase_if(m_RandomBubbles, [](const std::unique_ptr<StageRandomBubble>& b) { return b->IsDestory(); });
    // Checked after the loop because EndGame erases from the same list.
    if (m_Score >= m_MaxScore) EndGame();
}

void MainStageRandomUI::Resolve(StageRandomBubble& bubble) {
    bubble.m_Resolved = true;
    // Adding 15 to 95 with a maximum of 100 gives 100, and a negative row score cannot push the
    // total below 0. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    m_Score = std::clamp(m_Score + static_cast<float>(bubble.Score()), 0.0f, std::max(m_MaxScore, 0.0f));
    UpdateProgressPoints();
    const engine::Vector3 at = bubble.LastPosition();
    ShowCopy(m_EffectTemplate.get(), at, 2.0f);
    ShowCopy(bubble.IsGood ? m_GoodTemplate.get() : m_MissTemplate.get(), at, 1.0f);
}

// Clones an effect under the original's parent, places it in world space and removes it after the
// given seconds of unpaused time.
void MainStageRandomUI::ShowCopy(engine::GameObject* original, engine::Vector3 position, float seconds) {
    if (!original) return;
    engine::GameObject* parent = original->transform()->parent() ? original->transform()->parent()->gameObject() : nullptr;
    engine::Ref<engine::GameObject> copy(engine::Instantiate(original, parent));
    if (!copy) return;
    copy->transform()->SetPosition(position);
    copy->SetActive(true);
    StartRoutine(RemoveLater(copy, seconds));
}

engine::Routine MainStageRandomUI::RemoveLater(engine::Ref<engine::GameObject> copy, float seconds) {
    co_await StoppableWaitForSeconds(seconds, &m_IsPause);
    if (copy) engine::Destroy(copy.get());
}

// Rounding up lights a mark for the smallest positive score: 10 of 100 gives 2.3, so 3 marks. The
// negated comparisons also catch NaN, which would otherwise reach the integer cast.
int32_t MainStageRandomUI::LitPoints(float score, float maxScore) {
    if (!(maxScore > 0)) return kProgressPoints;
    const float lit = std::ceil(static_cast<float>(kProgressPoints) * (score / maxScore));
    if (!(lit > 0)) return 0;
    return lit >= static_cast<float>(kProgressPoints) ? kProgressPoints : static_cast<int32_t>(lit);
}

void MainStageRandomUI::UpdateProgressPoints() {
    const int32_t lit = LitPoints(m_Score, m_MaxScore);
    for (int32_t i = 0; i < kProgressPoints; ++i) UIElement::Show(m_ProgressPoints[static_cast<size_t>(i)], i < lit);
}

// Called by the time limit and by a full score. Setting m_IsEnd first makes a second call return,
// stops Update and tells Play to quit.
void MainStageRandomUI::EndGame() {
    ZY_HOTFIX("MainStageRandomUI.EndGame");
    if (m_IsEnd) return;
    m_IsEnd = true;
    if (m_EndCountDown) StopRoutine(m_EndCountDown);
    // Bubbles still in play are marked resolved so they bring neither score nor a miss effect.
    // Update with 0 seconds then only runs the removal step, as they are inactive.
    for (auto& b : m_RandomBubbles) {
        b->SetInactive();
        b->m_Resolved = true;
        b->Update(0.0f);
    }
    std::erase_if(m_RandomBubbles, [](const std::unique_ptr<StageRandomBubble>& b) { return b->IsDestory(); });
    StartRoutine(ShowResult());
}

engine::Routine MainStageRandomUI::ShowResult() {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    UIElement::Show(m_ResultPerfect, m_Score >= m_MaxScore);
    UIElement::Show(m_ResultNormal, m_Score < m_MaxScore);
    const int32_t score = static_cast<int32_t>(m_Score);
    MiniGame::SetText(m_ResultScoreText.get(), MiniGame::PlusScore(score));
    MiniGame::PlayFromStart(m_ResultScoreAnimator.get(), ExtreScoreAnimationName);
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    // The tutorial is reported as done here, at the end of a finished game, so a game left earlier
    // does not send it.
    if (m_NoviceDue && m_NoviceRow) SendData::ExecuteNoviceTeach(m_NoviceRow->ID());
    m_ReportedScore = score;
    if (MainStagePerformanceUI* p = MiniGame::Performance()) p->EndSpecialEvent(score);
}

// Without a loaded window the hint is skipped and the count-down goes on unpaused.
void MainStageRandomUI::FirstHint() {
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) return;
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_2121_RandomFirstHint), 1, 1, 1, kHintOffset);
}

engine::Routine MainStageRandomUI::SecondHint(engine::Ref<engine::GameObject> bubble) {
    co_await StoppableWaitForSeconds(0.5f, &m_IsPause);
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    // During the half second the bubble may have been tapped and destroyed, or the game may have
    // ended, and then there is nothing to point at.
    if (!w || !bubble || m_IsEnd) co_return;
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_2122_RandomSecondHint), 0, 0, 0, kHintOffset);
    w->SetEffectHint(bubble.get(), engine::Vector2{0, 0}, true, ENoviceEffect::eNE_E0009);
    // The bubble's click closes the hint, once.
    if (auto* trigger = bubble->GetComponent<engine::EventTrigger>()) {
        // The flag is shared because the listener outlives this routine.
        auto used = std::make_shared<bool>(false);
        engine::Ref<ZyUI::WindowNoviceTeaching> ref(w);
        trigger->AddEntry(engine::EventTriggerType::PointerClick).callback.AddListener([used, ref](engine::BaseEventData*) {
            if (*used) return;
            *used = true;
            // Closed, also while its text is still typing (a first close only completes the text).
            if (ref) ref->CloseHint();
            if (ref && ref->IsActive()) ref->CloseHint();
        });
    }
}

// The flag holds Update and the routines' waits, while the pause set stops the playback it
// collected.
void MainStageRandomUI::Pause() {
    ZY_HOTFIX("MainStageRandomUI.Pause");
    m_IsPause = true;
    m_PauseSet.Pause();
}

void MainStageRandomUI::Resume() {
    ZY_HOTFIX("MainStageRandomUI.Resume");
    m_IsPause = false;
    m_PauseSet.Resume();
}
