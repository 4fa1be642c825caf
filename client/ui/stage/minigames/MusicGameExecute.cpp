/*
 * Runs a whole rhythm game from one component. Awake finds the scene objects, Start turns the
 * map's tempo into the length of a grid node, and the countdown routine then starts the music.
 * While the audio plays, Update steps the song clock, spawns due beats and upcoming grid lines,
 * moves them by that clock and drops finished beats. Taps and misses both reach GetPoint through
 * Instance(), where combo, total and read-outs are kept. SecPerBeat doubles as the running switch:
 * Update does nothing while it is 0.
 */
#include "client/ui/stage/minigames/MusicGameExecute.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/stage/minigames/BeatNodes.h"
#include "client/ui/stage/minigames/MusicGameRules.h"
#include "client/ui/stage/StoppableWait.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
using Kind = MusicGameExecute::EMusicScoreType;
// The rules' kinds in this component's numbering.
Kind Own(EMusicScoreType k) {
    // Maps by name because the two enums are numbered separately; a plain cast could turn one kind
    // into another.
    switch (k) {
    case EMusicScoreType::eMS_Nice: return Kind::eMS_Nice;
    case EMusicScoreType::eMS_Normal: return Kind::eMS_Normal;
    case EMusicScoreType::eMS_Fail: return Kind::eMS_Fail;
    case EMusicScoreType::eMS_None: break;
    }
    return Kind::eMS_None;
}
// Places an object by time alone, so a late or skipped frame adds no drift. With hit 6, live 4 and
// travel 800, t = 2 gives the start, t = 4 gives 400 to the left and t = 6.5 gives 900, past the
// target. A live time of 0 puts it at the target at once.
void Move(engine::GameObject* go, engine::Vector3 init, float travel, float hit, float live, float t) {
    const float f = live != 0 ? 1.0f - (hit - t) / live : 1.0f;
    go->transform()->SetLocalPosition(init + engine::Vector3(-travel * f, 0, 0));
}
}  // namespace

// --- beat ---

EMusicGameBeat::EMusicGameBeat(engine::GameObject* beat, int32_t beatPos, float generateTime, float liveTime, float moveDistance)
    : m_Beat(beat), m_GenerateTime(generateTime), m_LiveTime(liveTime), m_MoveDistance(moveDistance), m_NowTime(generateTime) {
    // A null beat leaves the references empty, and IsDestory is true from the start.
    if (!beat) return;
    m_RectTransform = beat->GetComponent<engine::RectTransform>();
    m_Collider2D = beat->GetComponent<engine::Collider2D>();
    m_Animation = beat->GetComponent<engine::Animation>();
    m_ID = UIElement::Get<engine::UIText>(beat, "txt");
    ShopCommon::SetText(m_ID.get(), std::to_string(beatPos));
    beat->SetActive(true);
    // Taken as the origin of the travel, so the caller has to position the copy before
    // constructing the beat.
    m_InitPos = beat->transform()->localPosition();
}

void EMusicGameBeat::Update(float t) {
    m_NowTime = t;
    if (!IsActive) {
        // Missed in an earlier update: its object goes now.
        if (engine::GameObject* b = m_Beat.get()) engine::Destroy(b);
        return;
    }
    if (t - HitTime() > MusicGameRules::MISS_SECOND) {
        // Clearing the flag keeps the next update from reporting this miss again; that update
        // removes the object instead.
        IsActive = false;
        if (MusicGameExecute* game = MusicGameExecute::Instance()) game->GetPoint(Kind::eMS_Fail);
        return;
    }
    if (engine::GameObject* b = m_Beat.get()) Move(b, m_InitPos, m_MoveDistance, HitTime(), m_LiveTime, t);
}

void EMusicGameBeat::OnClick() {
    if (engine::Animation* a = m_Animation.get()) a->Play();
    // Judged anew with the default bounds, not those the tap was picked with. If this gives
    // eMS_None, no point is reported, but the beat is still used up.
    const Kind kind = Own(MusicGameRules::Judge(m_NowTime, HitTime()));
    if (kind != Kind::eMS_None)
        if (MusicGameExecute* game = MusicGameExecute::Instance()) game->GetPoint(kind);
    IsActive = false;
    if (engine::GameObject* b = m_Beat.get()) engine::Destroy(b);
}

bool EMusicGameBeat::Intersects(const engine::Collider2D* other) const {
    return other && m_Collider2D && m_Collider2D->bounds().Intersects(other->bounds());
}

// --- line ---

MusicGameLine::MusicGameLine(engine::GameObject* line, int32_t kind, int32_t number, float generateTime, float liveTime,
                             float moveDistance)
    : m_Line(line), m_MoveDistance(moveDistance), m_LiveTime(liveTime), mGenerateTime(generateTime) {
    if (!line) return;
    m_Line01 = UIElement::Find(line, "line01");
    m_Line02 = UIElement::Find(line, "line02");
    m_Text = UIElement::Get<engine::UIText>(line, "line02/text");
    m_RectTransform = line->GetComponent<engine::RectTransform>();
    UIElement::Show(m_Line01, false);
    // Kind 0 is a line without its numbered part; other kinds show it with the number as text.
    UIElement::Show(m_Line02, kind != 0);
    if (kind != 0) ShopCommon::SetText(m_Text.get(), std::to_string(number));
    line->SetActive(true);
    m_InitPos = line->transform()->localPosition();
}

void MusicGameLine::Update(float t) {
    engine::GameObject* go = m_Line.get();
    if (!go) return;
    // Half the width in world units, since the rect is unscaled: a width of 10 at scale 2 gives
    // 10. The line is removed once its right edge is left of x = 0, so at position -9 it stays and
    // at -11 it goes. The MusicGameLine entry remains in m_Lines and returns early from then on.
    const float half = m_RectTransform ? m_RectTransform->rect().width * 0.5f * go->transform()->lossyScale().x : 0.0f;
    if (go->transform()->position().x + half < 0) {
        engine::Destroy(go);
        return;
    }
    Move(go, m_InitPos, m_MoveDistance, mGenerateTime + m_LiveTime, m_LiveTime, t);
}

// --- component ---

MusicGameExecute* MusicGameExecute::Instance() {
    if (m_instance) return m_instance;
    // A component found this way is not stored, so each call searches again until an Awake has set
    // m_instance.
    if (auto* found = engine::FindObjectOfType<MusicGameExecute>()) return found;
    engine::Debug::LogError("MusicGameExecute scirpt instance is null");
    return nullptr;
}

void MusicGameExecute::Awake() {
    m_instance = this;
    GetChilds();
}

void MusicGameExecute::OnDestroy() {
    // If a second component has registered itself since, its entry must survive the end of this
    // one.
    if (m_instance == this) m_instance = nullptr;
}

void MusicGameExecute::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Audio = root->GetComponent<engine::AudioSource>();
    m_CanvasScaler = root->GetComponentInParent<engine::CanvasScaler>();
    const float refHeight = m_CanvasScaler ? m_CanvasScaler->referenceResolution().y : 0.0f;
    // Beats are scattered in world space, so the spread follows the screen: a height of 1920
    // against a reference of 1280 gives a scale of 1.5 and a range of 75. Without a usable
    // reference height the scale is 1.
    m_HeightScale = refHeight > 0 ? static_cast<float>(engine::Screen::height()) / refHeight : 1.0f;
    m_YRange = m_HeightScale * 50.0f;
    m_Track = UIElement::Find(root, "track");
    m_BaseBeat = UIElement::Find(root, "track/note");
    m_Line = UIElement::Find(root, "track/line");
    m_StartPos = UIElement::Get<engine::RectTransform>(root, "track/startPos");
    m_EndPos = UIElement::Get<engine::RectTransform>(root, "track/endPos");
    // Positive when the start lies to the right of the end, which makes Move travel left: a start
    // at 600 and an end at -200 give 800.
    if (m_StartPos && m_EndPos) m_MoveDistance = m_StartPos->localPosition().x - m_EndPos->localPosition().x;
    m_StartCountdown = UIElement::Find(root, "start_countdown");
    // The order of the names is the order in which the countdown shows them.
    for (const char* n : {"Reciprocal_3", "Reciprocal_2", "Reciprocal_1", "Reciprocal_Start"})
        m_StartCountdownTime.emplace_back(UIElement::Find(root, std::string("start_countdown/") + n));
    m_PauseBtn = UIElement::Find(root, "btn_pause");
    m_ContinueBtn = UIElement::Find(root, "btn_continue");
    UIElement::Show(m_PauseBtn, false);
    UIElement::Show(m_ContinueBtn, false);
    // The listeners hold this reference and test it, so a tap that arrives after the component is
    // gone does nothing.
    engine::Ref<MusicGameExecute> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "btn_pause")) b->onClick.AddListener([self] { if (self) self->PauseGame(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "btn_continue")) b->onClick.AddListener([self] { if (self) self->ContinueGame(); });
    m_TouchArea = UIElement::Find(root, "toucharea");
    if (engine::GameObject* area = m_TouchArea.get()) {
        auto* trigger = area->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = area->AddComponent<engine::EventTrigger>();
        trigger->AddEntry(engine::EventTriggerType::PointerDown).callback.AddListener([self](engine::BaseEventData*) {
            if (self) self->TouchAreaPointerDown();
        });
    }
    m_ComboTxt = UIElement::Get<engine::UIText>(root, "combo");
    m_ClickState = UIElement::Get<engine::UIText>(root, "clickstate");
    UIElement::Show(m_ClickState, false);
    m_TotalScoreTxt = UIElement::Get<engine::UIText>(root, "totalscore");
    m_Time = UIElement::Get<engine::UIText>(root, "time");
    // Both are templates only; their copies are switched on by the beat and line constructors.
    UIElement::Show(m_BaseBeat, false);
    UIElement::Show(m_Line, false);
}

void MusicGameExecute::Start() {
    if (!m_GameData) return;
    // Seconds per grid node, not per musical beat: 120 beats per minute with 4 nodes each give 60
    // / 480 = 0.125 s. The product is formed in 64 bits so that it cannot overflow.
    SecPerBeat = 60.0f / static_cast<float>(static_cast<int64_t>(m_GameData->I_BeatPerMinute) * m_GameData->I_ConstNodePerBeat);
    ShopCommon::SetText(m_Time.get(), "time:0.00s");
    // Replaces the configured base score with one derived from it and the number of nodes;
    // GetPoint uses the result.
    m_BaseScore = MusicGameRules::BaseScoreOf(m_BaseScore, m_GameData->GetNodeCount());
    if (engine::AudioSource* a = m_Audio.get()) {
        // The map names its clip; the resource interface gives it when the game data holds it.
        engine::Ref<MusicGameExecute> self(this);
        if (ILoadAdapter* loader = ResourceLoader::Adapter())
            loader->RequestAudio(m_GameData->AC_ClipToPlay, [self](std::shared_ptr<engine::AudioClip> clip) {
                if (self && self->m_Audio && clip && !self->m_Audio->clip()) self->m_Audio->SetClip(clip);
            });
        // The source is held here until StartGame plays it after the countdown; a clip already set
        // on it is kept when the requested one arrives.
        a->Pause();
    }
    StartRoutine(CountDown());
}

// One second of lead, then one second for each of the four pictures, so the music starts after
// about five seconds. The waits are given m_IsPause so that a pause can hold them.
engine::Routine MusicGameExecute::CountDown() {
    co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    UIElement::Show(m_StartCountdown, true);
    for (size_t i = 0; i < m_StartCountdownTime.size(); ++i) {
        for (size_t k = 0; k < m_StartCountdownTime.size(); ++k) UIElement::Show(m_StartCountdownTime[k], k == i);
        co_await StoppableWaitForSeconds(1.0f, &m_IsPause);
    }
    UIElement::Show(m_StartCountdown, false);
    StartGame();
}

// Update moves things only while the source reports that it is playing, so pausing the audio is
// what stops the clock, the beats and the lines. m_IsPause serves the countdown waits and the
// end-of-song test.
void MusicGameExecute::PauseGame() {
    m_IsPause = true;
    if (m_Audio) m_Audio->Pause();
    UIElement::Show(m_PauseBtn, false);
    UIElement::Show(m_ContinueBtn, true);
}

void MusicGameExecute::ContinueGame() {
    m_IsPause = false;
    if (m_Audio) m_Audio->UnPause();
    UIElement::Show(m_PauseBtn, true);
    UIElement::Show(m_ContinueBtn, false);
}

void MusicGameExecute::StartGame() {
    m_IsPause = false;
    if (m_Audio) m_Audio->Play();
    UIElement::Show(m_PauseBtn, true);
    UIElement::Show(m_ContinueBtn, false);
}

void MusicGameExecute::Update() {
    // SecPerBeat is 0 before Start has run and again after the song has ended; the test also
    // guards the division below.
    if (SecPerBeat == 0 || !m_GameData) return;
    engine::AudioSource* audio = m_Audio.get();
    const BeatNodes& map = *m_GameData;
    if (audio && audio->isPlaying() && audio->time() < map.F_Time) {
        // Everything spawned or moved in this frame uses this one value, so beats and lines stay
        // in step with each other.
        m_SongPosiotion = MusicGameRules::StepClock(m_SongPosiotion, engine::Time::deltaTime(), audio->time());
        ShopCommon::SetText(m_Time.get(), engine::Format("time:{0:0.####}s", audio->time()));
        // The grid node the song has reached: 3.1 s at 0.125 s per node is 24.8, hence node 24.
        const int32_t n = SaturatingTrunc(m_SongPosiotion / SecPerBeat);
        map.GetGenerateNodesByPos(n, m_Due);
        for (const BaseNode* node : m_Due) {
            // The same node can be due in several frames, because n changes more slowly than
            // frames pass. m_BeatLocs remembers the positions already handled, so at most one beat
            // starts at each.
            if (std::find(m_BeatLocs.begin(), m_BeatLocs.end(), node->i_GeneratePos) != m_BeatLocs.end()) continue;
            engine::GameObject* tpl = m_BaseBeat.get();
            engine::GameObject* copy = tpl && m_Track ? engine::Instantiate(tpl, m_Track.get()) : nullptr;
            if (copy) {
                // The copy is moved to a random height around the template first, because the
                // beat's constructor reads its starting point from it.
                engine::Vector3 p = tpl->transform()->position();
                p.y += engine::Random::Range(-m_YRange, m_YRange);
                copy->transform()->SetPosition(p);
                // Timed from its place on the grid, not from this frame's clock.
                m_Beats.push_back(std::make_unique<EMusicGameBeat>(copy, node->i_BeatPos, static_cast<float>(node->i_GeneratePos) * SecPerBeat,
                                                                   static_cast<float>(node->i_BeatLiveTime) * SecPerBeat, m_MoveDistance));
            }
            // Recorded even when no copy could be made, so the position is not tried again every
            // frame.
            m_BeatLocs.push_back(node->i_GeneratePos);
        }
        const int32_t perBeat = map.I_ConstNodePerBeat;
        if (perBeat > 0 && m_Line && m_Track) {
            // Lines are made up to I_LiveTime nodes ahead, so that each has its full travel before
            // its node is reached. The sum is 64-bit because n may be saturated near the integer
            // limit.
            const int64_t end = static_cast<int64_t>(n) + map.I_LiveTime;
            // Resumes at the last line made, which the search below then skips.
            for (int64_t p = m_LineLocs.empty() ? 0 : m_LineLocs.back(); p < end; ++p) {
                const int32_t pos = static_cast<int32_t>(p);
                if (pos % perBeat != 0 || std::find(m_LineLocs.begin(), m_LineLocs.end(), pos) != m_LineLocs.end()) continue;
                engine::GameObject* copy = engine::Instantiate(m_Line.get(), m_Track.get());
                m_Lines.push_back(std::make_unique<MusicGameLine>(copy, 1, pos / perBeat, SecPerBeat * static_cast<float>(pos - map.I_LiveTime),
                                                                  static_cast<float>(map.I_LiveTime) * SecPerBeat, m_MoveDistance));
                m_LineLocs.push_back(pos);
            }
        }
        for (size_t i = 0; i < m_Beats.size(); ++i) m_Beats[i]->Update(m_SongPosiotion);
        // Runs backwards so that an erase does not shift entries still to be checked.
        for (size_t i = m_Beats.size(); i-- > 0;)
            if (m_Beats[i]->IsDestory()) m_Beats.erase(m_Beats.begin() + static_cast<std::ptrdiff_t>(i));
        for (auto& l : m_Lines) l->Update(m_SongPosiotion);
    }
    // At the map's end this switches Update off for good. The pause test keeps a paused game from
    // being ended.
    if (audio && !m_IsPause && audio->time() >= map.F_Time) SecPerBeat = 0;
}

void MusicGameExecute::TouchAreaPointerDown() {
    // Beats are tried in the order they were spawned, and the first one within reach takes the
    // tap, so one tap uses up at most one beat.
    for (size_t i = 0; i < m_Beats.size(); ++i) {
        EMusicGameBeat* b = m_Beats[i].get();
        if (b->IsDestory() || b->IsPressed) continue;
        // Chosen with wider bounds than it is scored with.
        const ::EMusicScoreType pick = MusicGameRules::Judge(b->m_NowTime, b->HitTime(), 0.05f, 0.15f, 0.2f);
        // Out of reach for this tap; a later entry may still fit.
        if (pick == ::EMusicScoreType::eMS_None) continue;
        // Set before OnClick so that another tap cannot pick this beat while its entry is still in
        // the list.
        b->IsPressed = true;
        // The hit sound follows the wider pick, not the score that OnClick works out next.
        if (pick == ::EMusicScoreType::eMS_Nice || pick == ::EMusicScoreType::eMS_Normal)
            if (engine::AudioSource* hit = HitEffectSource.get()) hit->Play();
        // Only the scene object is destroyed in there; the list entry is erased by Update, so b
        // stays valid during the call.
        b->OnClick();
        return;
    }
}

void MusicGameExecute::GetPoint(EMusicScoreType kind) {
    UIElement::Show(m_ClickState, true);
    ::EMusicScoreType rule = ::EMusicScoreType::eMS_None;
    // The combo is changed before the points are worked out, so a hit after a combo of 4 is scored
    // with 5. A Fail is scored with a combo of 0, and eMS_None leaves the combo as it was.
    switch (kind) {
    case EMusicScoreType::eMS_Fail:
        m_Combo = 0;
        ShopCommon::SetText(m_ClickState.get(), "Fail");
        rule = ::EMusicScoreType::eMS_Fail;
        break;
    case EMusicScoreType::eMS_Normal:
        ++m_Combo;
        ShopCommon::SetText(m_ClickState.get(), "Normal");
        rule = ::EMusicScoreType::eMS_Normal;
        break;
    case EMusicScoreType::eMS_Nice:
        ++m_Combo;
        ShopCommon::SetText(m_ClickState.get(), "Perfect");
        rule = ::EMusicScoreType::eMS_Nice;
        break;
    case EMusicScoreType::eMS_None: break;
    }
    // Added as unsigned numbers, so a total beyond the 32-bit range wraps instead of being
    // undefined signed overflow.
    m_TotalScore = static_cast<int32_t>(static_cast<uint32_t>(m_TotalScore) +
                                        static_cast<uint32_t>(MusicGameRules::Points(rule, m_BaseScore, m_Combo)));
    ShopCommon::SetText(m_TotalScoreTxt.get(), std::to_string(m_TotalScore));
    SetCombo(m_Combo);
}

void MusicGameExecute::SetCombo(int32_t combo) {
    // A single hit is no combo yet: 0 and 1 hide the text, and 2 is the first to show, as "2
    // Combo!".
    if (combo <= 1) {
        UIElement::Show(m_ComboTxt, false);
        return;
    }
    UIElement::Show(m_ComboTxt, true);
    ShopCommon::SetText(m_ComboTxt.get(), engine::Format("{0} Combo!", combo));
}
