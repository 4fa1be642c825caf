#include "client/ui/stage/minigames/MainStageMusicUI.h"

#include <algorithm>
#include <cmath>

#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/common/Util.h"
#include "client/common/WrapInt.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/stage/minigames/BeatNodes.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/StoppableWait.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/anim/Animator.h"
#include "engine/anim/skeleton/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using EUI = UIName::EUI;

namespace {
StageDB* Stage() { return DB::IsValid() ? DB::Stage() : nullptr; }
const CardData* CardByID(int32_t id) {
    if (id == 0 || !DB::IsValid() || !DB::Card()) return nullptr;
    const auto* p = DB::Card()->Cards().Find(id);
    return p ? p->get() : nullptr;
}
// The player's lock record of the first unlock row of a lock type.
const SystemLockState* LockRecord(ESystemLockType type) {
    const SystemUnlockQueryTable* t = QueryDB::SystemUnlcok();
    const SystemUnlockQueryTable::Rows* rows = t ? t->GetSystemUnlocksByType(type) : nullptr;
    const SystemUnlockQueryRow* row = rows && !rows->empty() ? rows->front() : nullptr;
    if (!row || !DB::IsValid() || !DB::Char()) return nullptr;
    return DB::Char()->GetSystemLockData().Find(row->ID());
}
// The tutorial is still to run: unlocked and not executed. Without a record it is not.
bool Pending(const SystemLockState* r) { return r && !r->m_isLock && !r->m_isExecute; }
// The first object of that name below the root, depth first.
engine::GameObject* FindNamed(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform* c = root->GetChild(i);
        if (c->gameObject()->name() == name) return c->gameObject();
        if (engine::GameObject* g = FindNamed(c, name)) return g;
    }
    return nullptr;
}
engine::Tween* TweenNamed(engine::Transform* root, std::string_view name) {
    engine::GameObject* g = FindNamed(root, name);
    return g ? g->GetComponent<engine::Tween>() : nullptr;
}
}  // namespace

MainStageMusicUI::~MainStageMusicUI() = default;

void MainStageMusicUI::OnDestroy() {
    engine::GUI::Unregister(this);
    if (ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get()) w->Destroy();
    MainMenu::OnDestroy();
}

std::string MainStageMusicUI::GetName() const { return gameObject() ? gameObject()->name() : std::string(); }

void MainStageMusicUI::FindChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    engine::Transform* rt = transform();
    m_Audio = root->GetComponent<engine::AudioSource>();
    m_CanvasScaler = root->GetComponent<engine::CanvasScaler>();
    m_Track = UIElement::Find(root, "screen/track");
    m_TrackTarget = UIElement::Find(root, "screen/track/target");
    m_TrackLine = UIElement::Find(root, "screen/track/img_Staff");
    m_TrackEffect = UIElement::Find(root, "screen/track/e1306");
    m_Beat = UIElement::Find(root, "screen/track/beat");
    m_StartPositionRectTransform = UIElement::Get<engine::RectTransform>(root, "screen/track/start_position");
    m_EndPositionRectTransform = UIElement::Get<engine::RectTransform>(root, "screen/track/end_position");
    m_ClickPosition = UIElement::Get<engine::RectTransform>(root, "screen/track/click_position");
    m_HundredsImage = UIElement::Get<engine::Image>(root, "screen/end_countdown/seconds/hundreds");
    m_TensImage = UIElement::Get<engine::Image>(root, "screen/end_countdown/seconds/tens");
    m_DigitsImage = UIElement::Get<engine::Image>(root, "screen/end_countdown/seconds/digits");
    m_StartCountdown = UIElement::Find(root, "screen/start_countdown");
    m_StartCountdownAnimator = UIElement::Get<engine::Animator>(root, "screen/start_countdown/e1301");
    m_TouchArea = UIElement::Find(root, "screen/toucharea");
    m_ComboCardImage = UIElement::Get<engine::Image>(root, "screen/combo_card/mask/img");
    m_ComboCardOpenTweener = TweenNamed(rt, "tweener_combo_card_open");
    m_Combo = UIElement::Find(root, "screen/combo");
    m_ComboHundredsImage = UIElement::Get<engine::Image>(root, "screen/combo/hundreds");
    m_ComboTensImage = UIElement::Get<engine::Image>(root, "screen/combo/tens");
    m_ComboDigitsImage = UIElement::Get<engine::Image>(root, "screen/combo/digits");
    m_ComboTextImage = UIElement::Get<engine::Image>(root, "screen/combo/text");
    m_ComboTweener = TweenNamed(rt, "tweener_combo");
    m_ComboTenHundredsImage = UIElement::Get<engine::Image>(root, "screen/combo_ten/hundreds");
    m_ComboTenTensImage = UIElement::Get<engine::Image>(root, "screen/combo_ten/tens");
    m_ComboTenDigitsImage = UIElement::Get<engine::Image>(root, "screen/combo_ten/digits");
    m_ComboTenTextImage = UIElement::Get<engine::Image>(root, "screen/combo_ten/text");
    m_ComboTenTweener = TweenNamed(rt, "tweener_combo_ten");
    m_Perfect = UIElement::Find(root, "screen/click_state/perfect");
    m_Good = UIElement::Find(root, "screen/click_state/good");
    m_Miss = UIElement::Find(root, "screen/click_state/miss");
    const char* figures[5] = {"qc001", "qc003", "qc004", "qc005", "qc006"};
    for (size_t i = 0; i < 5; ++i) m_Characters[i] = UIElement::Find(root, std::string("screen/img_CharQ/") + figures[i]);
    for (size_t i = 0; i < 2; ++i) {
        m_Rabbits[i] = UIElement::Find(root, engine::Format("screen/img_CharQ/rabbit0{0}", i + 1));
        if (m_Rabbits[i]) m_RabbitSpines[i] = m_Rabbits[i]->GetComponentInChildren<engine::SkeletonGraphic>(true);
    }
    m_Star3Effect = UIElement::Find(root, "screen/star3_effect");
    m_End = UIElement::Find(root, "screen/end");
    m_ClickEffect = UIElement::Find(root, "screen/click_effect");
    m_RabbitMoveTweener01 = TweenNamed(rt, "tweener_rabbit_move01");
    m_RabbitMoveTweener02 = TweenNamed(rt, "tweener_rabbit_move02");
    m_RabbitFlipTweener01 = TweenNamed(rt, "tweener_rabbit_flip01");
    m_RabbitFlipTweener02 = TweenNamed(rt, "tweener_rabbit_flip02");

    engine::Ref<MainStageMusicUI> self(this);
    if (engine::Tween* t = m_RabbitMoveTweener01.get()) t->onForwardEnd.AddListener([self] { if (self) self->SetCanFlip(); });
    if (engine::Tween* t = m_RabbitFlipTweener01.get()) {
        t->onForwardStart.AddListener([self] { if (self) self->CheckRabbit2(); });
        t->onReverseStart.AddListener([self] { if (self) self->CheckRabbit2(); });
    }
    UIElement::Show(m_TrackTarget, false);
    UIElement::Show(m_TrackLine, false);
    UIElement::Show(m_TrackEffect, false);
    UIElement::Show(m_Beat, false);
    UIElement::Show(m_StartCountdown, false);
    UIElement::Show(m_End, false);
    UIElement::Show(m_ClickEffect, false);
    UIElement::Show(m_Star3Effect, false);
}

bool MainStageMusicUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MainStageMusicUI.Init");
    SetMenuShow(false, false, false, false);
    FindChilds();
    m_MainStagePerformanceUI = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
    if (engine::AudioSource* a = m_Audio.get()) a->Pause();
    const float refHeight = m_CanvasScaler ? m_CanvasScaler->referenceResolution().y : 0.0f;
    m_YRange = refHeight > 0 ? static_cast<float>(engine::Screen::height()) * 50.0f / refHeight : 0.0f;
    if (m_StartPositionRectTransform && m_EndPositionRectTransform)
        m_MoveDistance = m_StartPositionRectTransform->localPosition().x - m_EndPositionRectTransform->localPosition().x;
    if (engine::GameObject* area = m_TouchArea.get()) {
        auto* trigger = area->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = area->AddComponent<engine::EventTrigger>();
        engine::Ref<MainStageMusicUI> self(this);
        trigger->AddEntry(engine::EventTriggerType::PointerDown).callback.AddListener([self](engine::BaseEventData*) {
            if (self) self->TouchAreaPointerDown();
        });
    }
    Util::SetScreenSize("screen", transform());
    engine::GUI::Register(this, this);
    SetData();
    return true;
}

void MainStageMusicUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void MainStageMusicUI::SetData() {
    ZY_HOTFIX("MainStageMusicUI.SetData");
    StageDB* s = Stage();
    m_StageData = s ? &s->m_StageData : nullptr;
    m_Data = s ? s->m_NowSelecetMainMapStage : nullptr;
    if (!m_StageData || !m_Data) {
        engine::Debug::LogWarning("MainStageMusicUI: no stage to play");
        return;
    }
    const CardData* card = m_StageData->m_CardIDs.empty() ? nullptr : CardByID(m_StageData->m_CardIDs.front());
    if (!card || !card->data) {
        engine::Debug::LogWarning("MainStageMusicUI: the first team card has no card row; the game does not start");
        return;
    }
    const int32_t charType = card->data->m_CharTypeNum;
    const size_t shown = charType == 2 ? 2 : 0;
    for (size_t i = 0; i < m_Characters.size(); ++i) UIElement::Show(m_Characters[i], i == shown);
    m_CharacterSpine = m_Characters[shown] ? m_Characters[shown]->GetComponentInChildren<engine::SkeletonGraphic>(true) : nullptr;

    m_SystemLockState = LockRecord(ESystemLockType::eSUT_MusicGame);
    if (!Pending(m_SystemLockState) || m_IsNoviceCompleted) {
        // The loader answers nothing for no name: say why the track stays empty.
        if (m_Data->m_EventIcon.empty())
            engine::Debug::LogWarning(engine::Format("MainStageMusicUI: stage {0} names no beat map; the game does not start", m_Data->ID()));
        RequestMap(m_Data->m_EventIcon, charType);
        return;
    }
    m_ExecuteNovice = true;
    if (auto* open = dynamic_cast<ZyUI::WindowNoviceTeaching*>(UIManager::GetWindowUI(EUI::window_novice_teaching))) {
        m_WindowNoviceTeaching = open;
        RequestMap(NoviceMap, charType);
        return;
    }
    engine::Ref<MainStageMusicUI> self(this);
    UIManager::LoadWindowUI<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching, [self, charType](ZyUI::WindowNoviceTeaching* w) {
        if (!self) return;
        self->m_WindowNoviceTeaching = w;
        w->AddOnSetHint([self] { if (self) self->Pause(); });
        w->AddOnCloseHint([self] { if (self) self->ResumeWithoutTime(); });
        self->RequestMap(NoviceMap, charType);
    });
}

void MainStageMusicUI::RequestMap(const std::string& name, int32_t charType) {
    ILoadAdapter* loader = IALoader ? IALoader : ResourceLoader::Adapter();
    if (!loader) return;
    engine::Ref<MainStageMusicUI> self(this);
    loader->RequestMusicGame(name, [self, charType](std::shared_ptr<engine::DataAsset> asset) {
        if (self) self->OnBeatMap(asset, charType);
    });
}

void MainStageMusicUI::OnBeatMap(const std::shared_ptr<engine::DataAsset>& asset, int32_t charType) {
    auto map = std::dynamic_pointer_cast<BeatNodes>(asset);
    if (!map) {
        engine::Debug::LogWarning("MainStageMusicUI: \"" + (asset ? asset->name() : std::string()) + "\" is no beat map");
        return;
    }
    InitGameSetting(map, charType);
    ResetGame();
    SetMusic();
}

void MainStageMusicUI::InitGameSetting(const std::shared_ptr<BeatNodes>& map, int32_t charType) {
    ZY_HOTFIX("MainStageMusicUI.InitGameSetting", charType);
    m_BeatNodes = map->Clone();
    m_SecondsPerBeat = m_BeatNodes->SecondsPerNode();
    m_FlipFrequency = WrapInt::Mul(m_BeatNodes->I_ConstNodePerBeat, 4);
    m_BaseScore = MusicGameRules::BaseScoreOf(BaseScore, m_BeatNodes->GetNodeCount());
    const float beat = 60.0f / static_cast<float>(m_BeatNodes->I_BeatPerMinute);
    if (engine::SkeletonGraphic* g = m_CharacterSpine.get()) g->SetTimeScale(1.0f / (beat * (charType == 2 ? 2.0f : 3.0f)));
    for (auto& r : m_RabbitSpines)
        if (r) r->SetTimeScale(1.0f / (beat * 1.5f));
}

void MainStageMusicUI::ResetGame() {
    ZY_HOTFIX("MainStageMusicUI.ResetGame");
    if (engine::AudioSource* a = m_Audio.get()) a->Stop();
    m_MusicRunning = false;
    for (auto& b : m_Beats) b->DestorySelf();
    m_Beats.clear();
    m_BeatLocs.clear();
    m_ComboList.clear();
    m_Frames = 0;
    m_TotalScore = 0;
    m_ComboTimes = 0;
    m_Nice = m_Normal = m_Fail = 0;
    m_SongPosiotion = 0;
    m_CanFlip = false;
    m_SetRabbit2 = false;
    UIElement::Show(m_Combo, false);
    for (auto& r : m_Rabbits) UIElement::Show(r, false);
    for (engine::Tween* t : {m_RabbitMoveTweener01.get(), m_RabbitMoveTweener02.get(), m_RabbitFlipTweener01.get(),
                             m_RabbitFlipTweener02.get()})
        if (t) {
            t->SetEnabled(false);
            t->SetDirection(engine::Tween::Direction::Forward);
            t->SetNormalizedTime(0);
        }
    if (MainStagePerformanceUI* p = m_MainStagePerformanceUI.get()) p->SetSpecialEventScore(0);
}

void MainStageMusicUI::SetMusic() {
    ZY_HOTFIX("MainStageMusicUI.SetMusic");
    ILoadAdapter* loader = IALoader ? IALoader : ResourceLoader::Adapter();
    if (!loader || !m_BeatNodes) return;
    engine::Ref<MainStageMusicUI> self(this);
    loader->RequestAudio(m_BeatNodes->AC_ClipToPlay, [self](std::shared_ptr<engine::AudioClip> clip) {
        if (!self || !clip) return;
        MainStageMusicUI* s = self.get();
        if (engine::AudioSource* a = s->m_Audio.get()) {
            a->SetClip(clip);
            a->Pause();
        }
        s->StartRoutine(s->TrackReveal());
        if (s->m_BeatNodes) s->SetEndCountDown(SaturatingTrunc(s->m_BeatNodes->F_Time));
        if (s->IsNoviceRunning()) s->StartRoutine(s->StartNoviceTeaching());
        else s->m_StartCountDown = s->StartRoutine(s->StartCountDownRoutine());
    });
}

engine::Routine MainStageMusicUI::TrackReveal() {
    co_await engine::WaitForSeconds(1.0f);
    UIElement::Show(m_TrackEffect, true);
    co_await engine::WaitForSeconds(1.0f);
    UIElement::Show(m_TrackTarget, true);
    UIElement::Show(m_TrackLine, true);
    UIElement::Show(m_TrackEffect, false);
}

void MainStageMusicUI::PlayMusic() {
    if (engine::AudioSource* a = m_Audio.get()) {
        a->Play();
        m_MusicRunning = true;
    }
}
void MainStageMusicUI::PauseMusic() {
    if (engine::AudioSource* a = m_Audio.get()) a->Pause();
    m_MusicRunning = false;
}
void MainStageMusicUI::UnPauseMusic() {
    if (engine::AudioSource* a = m_Audio.get()) {
        a->UnPause();
        m_MusicRunning = a->isPlaying();
    }
}

// The count-down's animation over a second's pause, before the game starts or goes on.
engine::Routine MainStageMusicUI::CountDown() {
    co_await engine::WaitForSeconds(1.0f);
    UIElement::Show(m_StartCountdown, true);
    if (engine::Animator* a = m_StartCountdownAnimator.get()) {
        a->SetEnabled(true);
        a->Play(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0.0f);
    }
    co_await engine::WaitForSeconds(4.0f);
    UIElement::Show(m_StartCountdown, false);
    m_IsPause = false;
}

engine::Routine MainStageMusicUI::StartCountDownRoutine() {
    AudioMgr::PauseAudio(EAudioMgrMainAudioName::UI);
    co_await CountDown();
    m_IsStarCountDownEnd = true;
    PlayMusic();
    m_StartCountDown = engine::RoutineHandle();
}

engine::Routine MainStageMusicUI::ResumeCountDownRoutine() {
    co_await CountDown();
    UnPauseMusic();
    m_ResumeCountDown = engine::RoutineHandle();
}

void MainStageMusicUI::Pause() {
    ZY_HOTFIX("MainStageMusicUI.Pause");
    if (engine::Animator* a = m_StartCountdownAnimator.get()) a->SetEnabled(false);
    if (m_StartCountDown.IsRunning()) {
        StopRoutine(m_StartCountDown);
        m_StartCountDown = engine::RoutineHandle();
    } else if (m_ResumeCountDown.IsRunning()) {
        StopRoutine(m_ResumeCountDown);
        m_ResumeCountDown = engine::RoutineHandle();
    } else {
        m_IsPause = true;
        PauseMusic();
    }
}

void MainStageMusicUI::Resume() {
    ZY_HOTFIX("MainStageMusicUI.Resume");
    if (m_IsStarCountDownEnd) {
        if (m_ResumeCountDown.IsRunning()) StopRoutine(m_ResumeCountDown);
        m_ResumeCountDown = StartRoutine(ResumeCountDownRoutine());
    } else {
        if (m_StartCountDown.IsRunning()) StopRoutine(m_StartCountDown);
        m_StartCountDown = StartRoutine(StartCountDownRoutine());
    }
}

void MainStageMusicUI::ResumeWithoutTime() {
    ZY_HOTFIX("MainStageMusicUI.ResumeWithoutTime");
    if (!m_IsStart) return;
    m_IsPause = false;
    UnPauseMusic();
}

void MainStageMusicUI::OnBackKey() {
    ZY_HOTFIX("MainStageMusicUI.OnBackKey");
    const bool running = IsNoviceRunning();
    MainStagePerformanceUI::MiniGameBackKey(&running);
}

void MainStageMusicUI::OnApplicationPause(bool paused) {
    if (paused) {
        if (IsNoviceRunning()) m_StateBeforePause = m_IsPause;
        Pause();
        return;
    }
    if (IsNoviceRunning()) {
        m_IsPause = m_StateBeforePause;
        return;
    }
    CheckMessageArg arg;
    arg.BtnType = 0;
    arg.Title = ETextIndex::eTI_0_None;
    arg.Content = Util::GetTextIndex(ETextIndex::eTI_2120_SpecialEventPauseResume);
    arg.OnYesDelegate = MessageBoxAction(this, [this](const std::any&) { Resume(); });
    arg.ClickOutsideTriggerYes = true;
    Util::CheckMessageBox(arg);
}

void MainStageMusicUI::OnGUI() {
    engine::GUI::Label(engine::Rect(0, 0, 240, 40), m_FpsText);
}

void MainStageMusicUI::Update() {
    ++m_Frames;
    const float now = engine::Time::realtimeSinceStartup();
    if (now >= lastInterval + updateInterval) {
        m_Fps = static_cast<float>(m_Frames) / (now - lastInterval);
        m_FpsText = " \t\t\t\t\t\t\t\t\t\t" + std::to_string(m_Fps);
        m_Frames = 0;
        lastInterval = now;
    }
    m_ClickEffectKeepTime -= engine::Time::deltaTime();
    if (m_ClickEffectKeepTime <= 0 && m_ClickEffect && m_ClickEffect->activeSelf()) UIElement::Show(m_ClickEffect, false);
    if (m_SecondsPerBeat == 0 || !m_BeatNodes) return;

    engine::AudioSource* audio = m_Audio.get();
    const float fTime = m_BeatNodes->F_Time;
    if (audio && audio->isPlaying() && audio->time() < fTime) {
        m_SongPosiotion = MusicGameRules::StepClock(m_SongPosiotion, engine::Time::deltaTime(), audio->time());
        m_IsStart = true;
        const int32_t n = SaturatingTrunc(m_SongPosiotion / m_SecondsPerBeat);
        m_BeatNodes->GetGenerateNodesByPos(n, m_Due);
        for (const BaseNode* node : m_Due)
            if (std::find(m_BeatLocs.begin(), m_BeatLocs.end(), node->i_GeneratePos) == m_BeatLocs.end()) Spawn(*node);
        // A beat's report may end the list's walk early (a reset): walk by index.
        for (size_t i = 0; i < m_Beats.size(); ++i) m_Beats[i]->Update(m_SongPosiotion);
        for (size_t i = m_Beats.size(); i-- > 0;)
            if (m_Beats[i]->IsDestory()) m_Beats.erase(m_Beats.begin() + static_cast<std::ptrdiff_t>(i));
        RabbitFlip(n);
        SetEndCountDown(SaturatingTrunc(fTime - audio->time()));
    }
    if (!audio || !m_IsStart || m_IsPause) return;
    // A clip shorter than the map's time stops on its own before reaching it: that is the end too.
    const bool clipOver = m_MusicRunning && !audio->isPlaying() && !audio->isPaused();
    const bool pastClip = audio->clip() && m_MusicRunning && m_SongPosiotion >= audio->clip()->length();
    if (audio->time() >= fTime || clipOver || pastClip) {
        m_SecondsPerBeat = 0;
        EndGame();
    }
}

void MainStageMusicUI::Spawn(const BaseNode& node) {
    engine::GameObject* tpl = m_Beat.get();
    if (!tpl || !m_Track) return;
    engine::GameObject* copy = engine::Instantiate(tpl, m_Track.get());
    if (!copy) return;
    engine::Vector3 p = tpl->transform()->position();
    p.y += engine::Random::Range(-m_YRange, m_YRange);
    copy->transform()->SetPosition(p);
    copy->transform()->SetRotation(engine::Quaternion::identity());
    m_Beats.push_back(std::make_unique<MusicGameBeat>(copy, m_SongPosiotion,
                                                      static_cast<float>(node.i_BeatLiveTime) * m_SecondsPerBeat, m_MoveDistance));
    m_BeatLocs.push_back(node.i_GeneratePos);
}

void MainStageMusicUI::RabbitFlip(int32_t n) {
    if (!m_CanFlip || m_FlipFrequency <= 0) return;
    const int32_t p = n / m_FlipFrequency;
    if (m_LastFlip < p || n % m_FlipFrequency == 0) {
        m_LastFlip = p;
        if (engine::Tween* t = m_RabbitFlipTweener01.get()) t->SetEnabled(true);
        if (m_SetRabbit2)
            if (engine::Tween* t = m_RabbitFlipTweener02.get()) t->SetEnabled(true);
    }
}

void MainStageMusicUI::CheckRabbit2() {
    engine::Tween* move2 = m_RabbitMoveTweener02.get();
    if (!move2 || move2->normalizedTime() != 1.0f || m_SetRabbit2) return;
    m_SetRabbit2 = true;
    if (engine::Tween* t = m_RabbitFlipTweener02.get()) {
        t->SetEnabled(true);
        if (m_RabbitFlipTweener01) t->SetDirection(m_RabbitFlipTweener01->direction());
    }
}

void MainStageMusicUI::TouchAreaPointerDown() {
    ZY_HOTFIX("MainStageMusicUI.TouchAreaPointerDown");
    if (m_Audio && m_Audio->isPlaying()) {
        UIElement::Show(m_ClickEffect, false);
        UIElement::Show(m_ClickEffect, true);
        m_ClickEffectKeepTime = 0.5f;
    }
    for (size_t i = 0; i < m_Beats.size(); ++i) {
        MusicGameBeat* b = m_Beats[i].get();
        if (b->IsDestory() || b->IsPressed) continue;
        if (b->GetScoreType() == EMusicScoreType::eMS_None) continue;
        b->IsPressed = true;
        b->OnClick();
        return;
    }
}

void MainStageMusicUI::GetPoint(EMusicScoreType kind) {
    ZY_HOTFIX("MainStageMusicUI.GetPoint", static_cast<int32_t>(kind));
    engine::GameObject* label = nullptr;
    switch (kind) {
    case EMusicScoreType::eMS_Fail:
        RecordCombo(m_ComboTimes);
        m_ComboTimes = 0;
        m_Fail = WrapInt::Add(m_Fail, 1);
        label = m_Miss.get();
        break;
    case EMusicScoreType::eMS_Normal:
        m_ComboTimes = WrapInt::Add(m_ComboTimes, 1);
        m_Normal = WrapInt::Add(m_Normal, 1);
        label = m_Good.get();
        break;
    case EMusicScoreType::eMS_Nice:
        m_ComboTimes = WrapInt::Add(m_ComboTimes, 1);
        m_Nice = WrapInt::Add(m_Nice, 1);
        label = m_Perfect.get();
        break;
    case EMusicScoreType::eMS_None: break;
    }
    m_TotalScore = WrapInt::Add(m_TotalScore, MusicGameRules::Points(kind, m_BaseScore, m_ComboTimes));
    if (label) ShowLabel(label);
    if (m_Data) {
        if (engine::GameObject* r = m_Rabbits[0].get(); r && !r->activeSelf() && m_TotalScore >= m_Data->m_ScoreStar1) {
            r->SetActive(true);
            if (m_RabbitMoveTweener01) m_RabbitMoveTweener01->PlayForward();
        }
        if (engine::GameObject* r = m_Rabbits[1].get(); r && !r->activeSelf() && m_TotalScore >= m_Data->m_ScoreStar2) {
            r->SetActive(true);
            if (m_RabbitMoveTweener02) m_RabbitMoveTweener02->PlayForward();
        }
        UIElement::Show(m_Star3Effect, m_TotalScore >= m_Data->m_ScoreStar3);
    }
    if (MainStagePerformanceUI* p = m_MainStagePerformanceUI.get()) p->SetSpecialEventScore(m_TotalScore);
    SetCombo(m_ComboTimes);
}

void MainStageMusicUI::ShowLabel(engine::GameObject* label) {
    engine::GameObject* parent = label->transform()->parent() ? label->transform()->parent()->gameObject() : nullptr;
    engine::GameObject* copy = engine::Instantiate(label, parent);
    if (!copy) return;
    copy->SetActive(true);
    StartRoutine(DestroyLabel(copy));
}

engine::Routine MainStageMusicUI::DestroyLabel(engine::Ref<engine::GameObject> label) {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    if (engine::GameObject* g = label.get()) engine::Destroy(g);
}

void MainStageMusicUI::RecordCombo(int32_t combo) {
    if (combo > 0) m_ComboList.push_back(combo);
}

void MainStageMusicUI::Restart(engine::Tween* t) {
    if (!t) return;
    t->SetEnabled(false);
    t->SetDirection(engine::Tween::Direction::Forward);
    t->SetNormalizedTime(0);
    t->SetEnabled(true);
}

void MainStageMusicUI::SetCombo(int32_t c) {
    ZY_HOTFIX("MainStageMusicUI.SetCombo", c);
    if (c < 2) {
        UIElement::Show(m_Combo, false);
        return;
    }
    Restart(m_ComboTweener.get());
    UIElement::Show(m_Combo, true);
    const bool ten = c % 10 == 0;
    if (ten) {
        Restart(m_ComboTenTweener.get());
        if (m_StageData && !m_StageData->m_CardIDs.empty()) {
            const size_t at = static_cast<size_t>((c / 10) % static_cast<int32_t>(m_StageData->m_CardIDs.size()));
            const CardData* card = CardByID(m_StageData->m_CardIDs[at]);
            if (card && card->data) {
                const std::string& icon = card->IsEvolve ? card->data->m_Lv2Icon : card->data->m_Lv1Icon;
                ShopCommon::LoadIcon(IALoader, m_ComboCardImage.get(), icon + "_5");
            }
            Restart(m_ComboCardOpenTweener.get());
        }
    }
    const char* prefix = c <= 20 ? "img_combo01_" : c <= 40 ? "img_combo02_" : "img_combo03_";
    UIElement::Show(m_ComboHundredsImage, c >= 100);
    UIElement::Show(m_ComboTensImage, c >= 10);
    UIElement::Show(m_ComboTenHundredsImage, c >= 41);
    UIElement::Show(m_ComboTenTensImage, false);
    UIElement::Show(m_ComboDigitsImage, true);
    UIElement::Show(m_ComboTextImage, true);
    UIElement::Show(m_ComboTenDigitsImage, true);
    UIElement::Show(m_ComboTenTextImage, true);
    const std::string hundreds = prefix + std::to_string(c / 100), tens = prefix + std::to_string((c % 100) / 10),
                      digits = prefix + std::to_string(c % 10), text = std::string(prefix) + "text";
    ShopCommon::LoadIcon(IALoader, m_ComboHundredsImage.get(), hundreds);
    ShopCommon::LoadIcon(IALoader, m_ComboTensImage.get(), tens);
    ShopCommon::LoadIcon(IALoader, m_ComboDigitsImage.get(), digits);
    ShopCommon::LoadIcon(IALoader, m_ComboTextImage.get(), text);
    if (ten) {
        ShopCommon::LoadIcon(IALoader, m_ComboTenHundredsImage.get(), hundreds);
        ShopCommon::LoadIcon(IALoader, m_ComboTenTensImage.get(), tens);
        ShopCommon::LoadIcon(IALoader, m_ComboTenDigitsImage.get(), digits);
        ShopCommon::LoadIcon(IALoader, m_ComboTenTextImage.get(), text);
    }
}

void MainStageMusicUI::SetEndCountDown(int32_t n) {
    if (n < 0) n = 0;
    if (n == m_ShownSeconds) return;
    m_ShownSeconds = n;
    SetEndCountDigit(m_HundredsImage.get(), n / 100, false);
    SetEndCountDigit(m_TensImage.get(), (n % 100) / 10, false);
    SetEndCountDigit(m_DigitsImage.get(), n % 10, true);
}

void MainStageMusicUI::SetEndCountDigit(engine::Image* image, int32_t digit, bool isUnits) {
    if (!image) return;
    if (!isUnits && digit == 0) {
        image->gameObject()->SetActive(false);
        return;
    }
    image->gameObject()->SetActive(true);
    ShopCommon::LoadIcon(IALoader, image, "img_combo01_" + std::to_string(digit));
}

void MainStageMusicUI::EndGame() {
    ZY_HOTFIX("MainStageMusicUI.EndGame");
    if (m_Ended) return;
    m_Ended = true;
    UIElement::Show(m_End, true);
    RecordCombo(m_ComboTimes);
    if (m_StageData && m_BeatNodes) {
        m_StageData->SetMusicResult(m_ComboList, m_Nice, m_Normal, m_Fail);
        m_StageData->m_Select = m_BeatNodes->GetNodeCount();
    }
    StartRoutine(FadeMusic());
    StartRoutine(EndSpecialEvent());
}

engine::Routine MainStageMusicUI::FadeMusic() {
    engine::AudioSource* a = m_Audio.get();
    if (!a) co_return;
    const float v = a->volume();
    while (m_Audio && m_Audio->volume() > 0) {
        m_Audio->SetVolume(m_Audio->volume() - v * engine::Time::deltaTime() * 0.5f);
        co_await engine::NextFrame{};
    }
}

engine::Routine MainStageMusicUI::EndSpecialEvent() {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    if (Pending(m_SystemLockState)) SendData::ExecuteNoviceTeach(m_SystemLockState->m_systemID);
    if (MainStagePerformanceUI* p = m_MainStagePerformanceUI.get()) {
        AudioMgr::UnPauseAudio(EAudioMgrMainAudioName::UI);
        p->EndSpecialEvent(m_TotalScore);
    }
}

// --- tutorial ---

engine::Routine MainStageMusicUI::StartNoviceTeaching() {
    AudioMgr::PauseAudio(EAudioMgrMainAudioName::UI);
    m_IsStarCountDownEnd = true;
    m_IsPause = false;
    PlayMusic();
    co_await FirstHint();
}

engine::Routine MainStageMusicUI::FirstHint() {
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) co_return;
    w->SetHighLight(engine::Color32(0, 0, 0, 0));
    co_await engine::WaitUntil([this] {
        return !m_Beats.empty() && m_Beats.front()->IsActive && m_Beats.front()->GetProgress() >= 0.5f;
    });
    if (!(w = m_WindowNoviceTeaching.get())) co_return;
    w->RemoveHighLight();
    engine::Ref<MainStageMusicUI> self(this);
    w->AddOnNextHint([self] { if (self) self->StartRoutine(self->SecondHint()); });
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_2126_MusicFirstHint), 1, 1, 1, engine::Vector2(0, 900));
}

engine::Routine MainStageMusicUI::SecondHint() {
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) co_return;
    w->SetHighLight(engine::Color32(0, 0, 0, 0));
    co_await engine::WaitUntil([this] {
        return !m_Beats.empty() && m_Beats.front()->IsActive && m_Beats.front()->GetProgress() >= 0.99f;
    });
    if (!(w = m_WindowNoviceTeaching.get())) co_return;
    MusicGameBeat* beat = m_Beats.front().get();
    beat->IsNovice = true;
    w->RemoveHighLight();
    engine::Ref<MainStageMusicUI> self(this);
    w->AddOnNextHint([self] {
        if (!self) return;
        self->TouchAreaPointerDown();
        self->StartRoutine(self->ThirdHint());
    });
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_2127_MusicSecondHint), 1, 1, 1, engine::Vector2(0, 900));
    w->SetEffectHint(beat->m_Beat.get(), engine::Vector2(0, 0), false, ENoviceEffect::eNE_E0009);
}

engine::Routine MainStageMusicUI::ThirdHint() {
    ZyUI::WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) co_return;
    w->SetHighLight(engine::Color32(0, 0, 0, 0));
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    if (!(w = m_WindowNoviceTeaching.get())) co_return;
    w->RemoveHighLight();
    engine::Ref<MainStageMusicUI> self(this);
    w->AddOnNextHint([self] {
        if (!self) return;
        self->m_IsNoviceCompleted = true;
        self->SetData();
    });
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_2128_MusicThirdHint), 1, 1, 1, engine::Vector2(0, 900));
}
