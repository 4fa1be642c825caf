#include "client/ui/stage/minigames/MainStageComboUI.h"

#include <cmath>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageComboQueryTable.h"
#include "client/tables/StageComboSheetQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/StoppableWait.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"

using EUI = UIName::EUI;

namespace {
// v kept within lo and hi; lo wins when the bounds cross (table data may give that).
float Clamp(float v, float lo, float hi) {
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}
const SystemLockState* LockRecord(ESystemLockType type) {
    const SystemUnlockQueryTable* t = QueryDB::SystemUnlcok();
    const SystemUnlockQueryTable::Rows* rows = t ? t->GetSystemUnlocksByType(type) : nullptr;
    const SystemUnlockQueryRow* row = rows && !rows->empty() ? rows->front() : nullptr;
    if (!row || !DB::IsValid() || !DB::Char()) return nullptr;
    return DB::Char()->GetSystemLockData().Find(row->ID());
}
void Bind(engine::GameObject* go, std::function<void()> fn) {
    if (!go) return;
    auto* trigger = go->GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
    trigger->AddEntry(engine::EventTriggerType::PointerDown).callback.AddListener([fn](engine::BaseEventData*) { fn(); });
}
}  // namespace

int32_t MainStageComboUI::MarksFor(float score, float maxScore) {
    // A maximum of 0 would give 0 / 0: the game is complete, every mark is lit.
    if (!(maxScore > 0)) return MARKS;
    const float n = std::ceil(static_cast<float>(MARKS) * score / maxScore);
    if (!(n > 0)) return 0;
    return n >= MARKS ? MARKS : static_cast<int32_t>(n);
}

void MainStageComboUI::OnDestroy() {
    if (ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get()) w->Destroy();
    MainMenu::OnDestroy();
}

std::string MainStageComboUI::GetName() const { return gameObject() ? gameObject()->name() : std::string(); }

void MainStageComboUI::FindChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_StartCountdown = UIElement::Find(root, "start_countdown");
    const char* steps[4] = {"Reciprocal_3", "Reciprocal_2", "Reciprocal_1", "Reciprocal_Start"};
    for (size_t i = 0; i < 4; ++i) m_CountdownSteps[i] = UIElement::Find(root, std::string("start_countdown/") + steps[i]);
    m_Track = UIElement::Find(root, "track");
    m_Target = UIElement::Find(root, "track/target");
    m_TargetCollider = UIElement::Get<engine::Collider2D>(root, "track/target");
    m_NoteTemplate = UIElement::Find(root, "track/note");
    m_TouchArea = UIElement::Find(root, "toucharea");
    m_Touch = UIElement::Find(root, "toucharea/touch");
    m_TimeText = UIElement::Get<engine::UIText>(root, "end_countdown/time");
    for (size_t i = 0; i < MARKS; ++i) {
        m_Marks[i] = UIElement::Find(root, engine::Format("progressbar/progress_point{0:00}/ProgressBar_Triangle_ison", i + 1));
        UIElement::Show(m_Marks[i], false);
    }
    m_ResultNormal = UIElement::Find(root, "result/normal");
    m_ResultPerfect = UIElement::Find(root, "result/perfect");
    m_ExtraScore = UIElement::Get<engine::Animator>(root, "result/extrascore");
    m_ExtraScoreText = UIElement::Get<engine::UIText>(root, "result/extrascore/text");
    std::vector<engine::Animator*> animators;
    root->GetComponentsInChildren<engine::Animator>(animators, true);
    for (engine::Animator* a : animators) m_Animators.emplace_back(a);
    std::vector<engine::Tween*> tweens;
    root->GetComponentsInChildren<engine::Tween>(tweens, true);
    for (engine::Tween* t : tweens) m_Tweeners.emplace_back(t);
    engine::Ref<MainStageComboUI> self(this);
    auto press = [self] { if (self) self->TouchAreaPointerDown(); };
    Bind(m_TouchArea.get(), press);
    Bind(m_Touch.get(), press);
}

bool MainStageComboUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MainStageComboUI.Init");
    SetMenuShow(false, false, false, false);
    FindChilds();
    SetData();
    if (m_Ready) StartRoutine(StartCountDown());
    return true;
}

void MainStageComboUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

bool MainStageComboUI::TutorialPending() const {
    return m_SystemLockState && !m_SystemLockState->m_isLock && !m_SystemLockState->m_isExecute;
}

void MainStageComboUI::SetData() {
    ZY_HOTFIX("MainStageComboUI.SetData");
    const StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    const ZyMainMapQueryRow* stage = s ? s->m_NowSelecetMainMapStage : nullptr;
    const StageComboQueryTable* combos = QueryDB::StageCombo();
    const StageComboQueryRow* row = stage && combos ? combos->GetDataByID(stage->m_SelectID) : nullptr;
    const StageComboSheetQueryTable* sheets = QueryDB::StageComboSheet();
    const auto* notes = row && sheets ? sheets->GetStageComboSheetBySheetGroup(row->m_SheetGroupId) : nullptr;
    if (!row || !notes || notes->empty()) {
        engine::Debug::LogWarning(engine::Format("MainStageComboUI: no note sheet for stage {0}; the game does not start",
                                                 stage ? stage->ID() : 0));
        return;
    }
    m_Ready = true;
    const engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
    const engine::Vector2 ref = scaler ? scaler->referenceResolution() : engine::Vector2(0, 0);
    m_WidthScale = ref.x > 0 ? static_cast<float>(engine::Screen::width()) / ref.x : 1.0f;
    m_HeightScale = ref.y > 0 ? static_cast<float>(engine::Screen::height()) / ref.y : 1.0f;
    m_NoteDistance = NOTE_DISTANCE * m_WidthScale;
    m_YRange = 50.0f * m_HeightScale;
    m_NoteSheets = *notes;
    m_IsStart = m_IsEnd = false;
    m_EndTime = static_cast<float>(row->m_Time);
    m_Speed = m_MinSpeed = static_cast<float>(row->m_Speed) * m_WidthScale;
    m_MaxSpeed = static_cast<float>(row->m_MaxSpeed) * m_WidthScale;
    m_Score = 0;
    m_MaxScore = static_cast<float>(row->m_MaxScore);
    m_Notes.clear();
    ShopCommon::SetText(m_TimeText.get(), std::to_string(row->m_Time));

    m_SystemLockState = LockRecord(ESystemLockType::eSUT_StageCombo);
    if (!TutorialPending()) return;
    engine::Ref<MainStageComboUI> self(this);
    UIManager::LoadWindowUI<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching, [self](ZyUI::WindowNoviceTeaching* w) {
        if (!self) return;
        self->m_WindowNoviceTeaching = w;
        w->AddOnSetHint([self] { if (self) self->Pause(); });
        w->AddOnCloseHint([self] { if (self) self->Resume(); });
    });
}

engine::Routine MainStageComboUI::StartCountDown() {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    UIElement::Show(m_StartCountdown, true);
    for (size_t i = 0; i < 4; ++i) {
        for (size_t k = 0; k < 4; ++k) UIElement::Show(m_CountdownSteps[k], k == i);
        co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    }
    UIElement::Show(m_StartCountdown, false);
    StartGame();
}

void MainStageComboUI::StartGame() {
    ZY_HOTFIX("MainStageComboUI.StartGame");
    m_IsStart = true;
    StartRoutine(Play());
    m_EndCountDown = StartRoutine(EndCountDown());
}

engine::Routine MainStageComboUI::EndCountDown() {
    co_await StoppableWaitForSeconds(m_EndTime, &m_IsPause);
    m_EndCountDown = engine::RoutineHandle();
    EndGame();
}

engine::Routine MainStageComboUI::Play() {
    size_t next = 0;
    while (!m_IsEnd && !m_NoteSheets.empty()) {
        const StageComboSheetQueryRow* row = m_NoteSheets[next];
        next = (next + 1) % m_NoteSheets.size();
        engine::GameObject* tpl = m_NoteTemplate.get();
        if (!tpl || !m_Track) co_return;
        engine::GameObject* copy = engine::Instantiate(tpl, m_Track.get());
        if (copy) {
            engine::Vector3 p = tpl->transform()->position();
            p.y += engine::Random::Range(-m_YRange, m_YRange);
            copy->transform()->SetPosition(p);
            copy->transform()->SetRotation(engine::Quaternion::identity());
        }
        co_await StoppableWaitForSeconds(m_NoteDistance / m_Speed, &m_IsPause);
        if (m_IsEnd) co_return;
        if (!copy) continue;
        m_Notes.push_back(std::make_unique<StageComboNote>(copy, row, IALoader));
        if (TutorialPending() && !isFirstHint) {
            isFirstHint = true;
            StartRoutine(FirstHint(copy));
        }
    }
}

void MainStageComboUI::Update() {
    if (m_IsPause || !m_IsStart || m_IsEnd) return;
    const float dt = engine::Time::deltaTime();
    m_Time += dt;
    const float left = m_EndTime - m_Time;
    if (const int32_t shown = static_cast<int32_t>(left > 0 ? left : 0); shown != m_ShownSeconds) {
        m_ShownSeconds = shown;
        ShopCommon::SetText(m_TimeText.get(), std::to_string(shown));
    }
    const float width = static_cast<float>(engine::Screen::width());
    for (auto& note : m_Notes) {
        engine::GameObject* go = note->m_Note.get();
        if (!go) continue;
        if (note->IsActive) {
            const engine::RectTransform* rt = note->m_RectTransform.get();
            const float half = rt ? rt->rect().width * 0.5f * go->transform()->lossyScale().x : 0.0f;
            engine::Vector3 p = go->transform()->position();
            if (p.x - half > width) {
                note->IsActive = false;
            } else {
                p.x += m_Speed * dt;
                go->transform()->SetPosition(p);
            }
        } else {
            engine::Destroy(go);
        }
    }
    for (size_t i = m_Notes.size(); i-- > 0;)
        if (m_Notes[i]->IsDestory()) m_Notes.erase(m_Notes.begin() + static_cast<std::ptrdiff_t>(i));
    if (m_Score >= m_MaxScore) EndGame();
}

void MainStageComboUI::TouchAreaPointerDown() {
    ZY_HOTFIX("MainStageComboUI.TouchAreaPointerDown");
    const engine::Collider2D* target = m_TargetCollider.get();
    if (!target) return;
    for (size_t i = 0; i < m_Notes.size(); ++i) {
        StageComboNote* note = m_Notes[i].get();
        if (note->IsDestory() || note->IsPressed || !note->m_Collider2D) continue;
        if (!note->m_Collider2D->bounds().Intersects(target->bounds())) continue;
        note->IsPressed = true;
        note->OnPressed();
        m_Score = Clamp(m_Score + static_cast<float>(note->Score()), 0, m_MaxScore);
        m_Speed = Clamp(m_Speed + static_cast<float>(note->Speed()) * m_WidthScale, m_MinSpeed, m_MaxSpeed);
        SetMarks();
    }
}

void MainStageComboUI::SetMarks() {
    const int32_t lit = MarksFor(m_Score, m_MaxScore);
    for (int32_t i = 0; i < MARKS; ++i) UIElement::Show(m_Marks[static_cast<size_t>(i)], i < lit);
}

void MainStageComboUI::EndGame() {
    ZY_HOTFIX("MainStageComboUI.EndGame");
    if (m_IsEnd) return;
    m_IsEnd = true;
    if (m_EndCountDown.IsRunning()) StopRoutine(m_EndCountDown);
    m_EndCountDown = engine::RoutineHandle();
    UIElement::Show(m_Track, false);
    UIElement::Show(m_Touch, false);
    UIElement::Show(m_TouchArea, false);
    StartRoutine(Ending());
}

engine::Routine MainStageComboUI::Ending() {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    const bool perfect = m_Score >= m_MaxScore;
    UIElement::Show(perfect ? m_ResultPerfect : m_ResultNormal, true);
    const int32_t score = static_cast<int32_t>(m_Score);
    ShopCommon::SetText(m_ExtraScoreText.get(), "+" + std::to_string(score));
    if (engine::Animator* a = m_ExtraScore.get()) a->Play(ExtreScoreAnimationName, -1, 0.0f);
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    if (TutorialPending()) SendData::ExecuteNoviceTeach(m_SystemLockState->m_systemID);
    if (auto* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance)) p->EndSpecialEvent(score);
}

void MainStageComboUI::Pause() {
    ZY_HOTFIX("MainStageComboUI.Pause");
    m_IsPause = true;
    for (auto& a : m_Animators)
        if (engine::Animator* an = a.get()) {
            an->SetEnabled(false);
            m_PausedAnimators.push_back(a);
        }
    for (auto& t : m_Tweeners)
        if (engine::Tween* tw = t.get();
            tw && tw->enabled() && tw->gameObject()->activeInHierarchy() && tw->direction() == engine::Tween::Direction::Forward) {
            tw->SetEnabled(false);
            m_PausedTweeners.push_back(t);
        }
}

void MainStageComboUI::Resume() {
    ZY_HOTFIX("MainStageComboUI.Resume");
    m_IsPause = false;
    for (auto& a : m_PausedAnimators)
        if (a) a->SetEnabled(true);
    for (auto& t : m_PausedTweeners)
        if (t) t->SetEnabled(true);
    m_PausedAnimators.clear();
    m_PausedTweeners.clear();
}

void MainStageComboUI::OnBackKey() {
    ZY_HOTFIX("MainStageComboUI.OnBackKey");
    MainStagePerformanceUI::MiniGameBackKey();
}

// --- tutorial ---

engine::Routine MainStageComboUI::FirstHint(engine::Ref<engine::GameObject> note) {
    // Named: GCC 12 destroys a capturing lambda inside a co_await expression twice,
    // which would release the note's handle once too often.
    engine::WaitUntil near([this, note] {
        return !note || (m_Target && m_Target->transform()->position().x - note->transform()->position().x <= 1.0f);
    });
    co_await near;
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w || !note) co_return;
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_2123_ComboFirstHint), 0, 0, 0, engine::Vector2(0, 900));
    w->SetEffectHint(m_Touch.get(), engine::Vector2(0, -12), true, ENoviceEffect::eNE_E0009);
    // A click on the touch button closes this hint once; then the button is plain again.
    auto once = std::make_shared<bool>(true);
    engine::Ref<ZyUI::WindowNoviceTeaching> window(w);
    if (auto* b = m_Touch ? m_Touch->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([once, window] {
            if (!*once) return;
            *once = false;
            if (window) window->CloseHint();
        });
    engine::Ref<MainStageComboUI> self(this);
    w->AddOnNextHint([self] { if (self) self->StartRoutine(self->SecondHint()); });
}

engine::Routine MainStageComboUI::SecondHint() {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    if (ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get())
        w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_2124_ComboSecondHint), 1, 1, 1, engine::Vector2(0, 900));
}
