// The dialogue scene's pre-made moving pictures: the prologue video with its
// seven pause points (continue with a 5 s countdown, or let it run out), and a
// film template played once in the film area. Both end by raising
// "DialogEndUIAction" on the scene's runner, which the script waits for.
#include "client/assets/RequestAsset.h"
#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/boot/Zy1Start.h"
#include "client/common/Util.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/dialogue/DialogSystemUI.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/video/VideoPlayer.h"

namespace {
// Reuses a component already on the object and adds one only when it is absent, so a prefab's own
// settings survive unless the caller overwrites them. The object must not be null; callers in this
// file test it first.
template <class T>
T* GetOrAdd(engine::GameObject* go) {
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
}
// Moves the bar without raising its value-changed listeners, since the countdown drives it rather
// than the player's hand. A bar that was not found is passed over.
void SetBar(const engine::Ref<engine::Slider>& bar, float v) {
    if (engine::Slider* s = bar.get()) s->SetValueWithoutNotify(v);
}
}  // namespace

// Looks up the prologue and film objects by path and wires their callbacks. It adds listeners
// without removing earlier ones, so a second call on the same objects would make a single click
// act twice. Parts missing from the scene stay null, and the later methods test for that.
void DialogSystemUI::BindPrologue() {
    engine::GameObject* root = gameObject();
    m_Prologue = UIElement::Find(root, "prologue");
    if (engine::GameObject* area = m_Prologue.get()) {
        m_ProloguePlayer = GetOrAdd<engine::VideoPlayer>(area);
        m_PrologueAudio = GetOrAdd<engine::AudioSource>(area);
        // Showing the area must not start playback by itself: PrologueStart first sets the source,
        // camera and audio output, then calls Play.
        m_ProloguePlayer->SetPlayOnAwake(false);
        m_PrologueAudio->SetPlayOnAwake(false);
        engine::Ref<DialogSystemUI> self(this);
        // Reaching the end of the video is the normal way out. The lambda holds a Ref and tests it
        // before use, so a late notice finds nothing to call once the UI is gone.
        m_PrologueEndLink = m_ProloguePlayer->loopPointReached.Add([self](engine::VideoPlayer*) {
            if (self) self->PrologueEnd();
        });
        // Errors count only while the prologue is running; one that arrives after the end would
        // otherwise send the script a second end event.
        m_PrologueErrorLink =
            m_ProloguePlayer->errorReceived.Add([self](engine::VideoPlayer*, const std::string& message) {
                if (self && self->IsProloguePlaying) self->ProloguePrologueFailed(message);
            });
        area->SetActive(false);
    }
    m_PrologueVideo = UIElement::Get<engine::RawImage>(root, "prologue/video");
    int32_t bar = 0;
    for (int32_t i = 0; i < kPrologueStates; ++i) {
        const std::string path = "prologue/state" + std::to_string(i);
        engine::GameObject* panel = UIElement::Find(root, path);
        m_PrologueStateObj[static_cast<size_t>(i)] = panel;
        // A missing panel leaves its slots null but keeps its number, so later panels still line
        // up with the pause and continue times.
        if (!panel) continue;
        panel->SetActive(false);
        GetOrAdd<engine::CanvasGroup>(panel);
        // The 0.3 s fade-out is the common last step of a click and of a timeout: both only start
        // it, and its end calls TweenEndPrologueContinue. It is kept disabled so that it does not
        // run before a choice is made.
        auto* disappear = GetOrAdd<engine::TweenAlpha>(panel);
        disappear->SetFrom(1);
        disappear->SetTo(0);
        disappear->SetDuration(0.3f);
        disappear->SetEnabled(false);
        engine::Ref<DialogSystemUI> self(this);
        disappear->onForwardEnd.AddListener([self] {
            if (self) self->TweenEndPrologueContinue();
        });
        m_PrologueEndTween[static_cast<size_t>(i)] = disappear;
        m_PrologueButton[static_cast<size_t>(i)] = UIElement::Get<engine::Button>(root, path + "/btn");
        if (engine::GameObject* btn = UIElement::Find(root, path + "/btn")) {
            // A slight shrink of the button to 90 %, started only when the countdown runs out.
            auto* timeout = GetOrAdd<engine::TweenScale>(btn);
            timeout->SetFrom({1, 1, 1});
            timeout->SetTo({0.9f, 0.9f, 1});
            timeout->SetDuration(0.3f);
            timeout->SetEnabled(false);
            m_PrologueAutoTween[static_cast<size_t>(i)] = timeout;
        }
        // Bars are packed in the order they are found, not by panel number. States 0 and 4 have
        // two each, giving 0 and 1 for state 0, 2 to 4 for states 1 to 3, 5 and 6 for state 4,
        // then 7 and 8. UpdatePrologue relies on exactly this order, so a bar added, removed or
        // missing shifts those after it.
        auto takeBar = [&](const std::string& at) {
            if (engine::GameObject* go = UIElement::Find(root, at))
                if (bar < static_cast<int32_t>(m_PrologueSlider.size()))
                    m_PrologueSlider[static_cast<size_t>(bar++)] = GetOrAdd<engine::Slider>(go);
        };
        takeBar(path + "/btn/bar");
        if (i == 0) takeBar(path + "/skip/bar");
        if (i == 4) takeBar(path + "/btn2/bar");
        if (engine::Button* b = m_PrologueButton[static_cast<size_t>(i)].get())
            b->onClick.AddListener([self] { if (self) self->PrologueContinue(); });
    }
    m_PrologueState0Skip = UIElement::Get<engine::Button>(root, "prologue/state0/skip");
    m_PrologueButton4b = UIElement::Get<engine::Button>(root, "prologue/state4/btn2");
    m_PrologueSkip = UIElement::Get<engine::Button>(root, "prologue/skip");
    m_PrologueHint0 = UIElement::Find(root, "prologue/state0/skip/hint0");
    m_PrologueHint1 = UIElement::Find(root, "prologue/state0/skip/hint1");
    engine::Ref<DialogSystemUI> self(this);
    if (engine::Button* b = m_PrologueState0Skip.get())
        b->onClick.AddListener([self] { if (self) self->PrologueState0CheckEnd(); });
    if (engine::Button* b = m_PrologueButton4b.get()) b->onClick.AddListener([self] { if (self) self->PrologueContinue(); });
    if (engine::Button* b = m_PrologueSkip.get()) b->onClick.AddListener([self] { if (self) self->PrologueCheckEnd(); });

    m_Film = UIElement::Find(root, "film");
    m_FilmContent = UIElement::Find(root, "film/content");
    m_FilmSkip = UIElement::Get<engine::Button>(root, "film/skip");
    if (engine::Button* b = m_FilmSkip.get()) b->onClick.AddListener([self] { if (self) self->SkipFilm(); });
    UIElement::Show(m_Film, false);
}

// Hides the normal dialogue parts, pauses the UI audio and plays the video from local storage.
// RestoreAfterPrologue undoes the hiding and the calling end method resumes the audio, so anything
// new that is hidden here needs its counterpart there.
void DialogSystemUI::PrologueStart() {
    ZY_HOTFIX("DialogSystemUI.PrologueStart");
    // A second start during playback is ignored.
    if (IsProloguePlaying) return;
    UIElement::Show(m_OpenMenuObj, false);
    UIElement::Show(m_Effect, false);
    Zy1Start::SetCanvusFrame(false);
    // The player component sits on this area, so the area is made active before Play.
    UIElement::Show(m_Prologue, true);
    // Set before Play because the error callback ignores errors while this is false.
    IsProloguePlaying = true;
    AudioMgr::PauseAudio(EAudioMgrMainAudioName::UI);
    engine::VideoPlayer* player = m_ProloguePlayer.get();
    if (!player) return ProloguePrologueFailed("the scene has no prologue player");
    const std::string url = engine::Application::persistentDataPath() + "/Data/prologue.mp4";
    player->SetSource(engine::VideoSource::Url);
    player->SetUrl(url);
    player->SetRenderMode(engine::VideoRenderMode::CameraNearPlane);
    player->SetTargetCamera(engine::Camera::main());
    player->SetAudioOutputMode(engine::VideoAudioOutputMode::AudioSource);
    player->EnableAudioTrack(0, true);
    // Track 0 goes through the area's own audio source, which is separate from the UI audio paused
    // above.
    player->SetTargetAudioSource(0, m_PrologueAudio.get());
    player->Play();
    if (engine::AudioSource* audio = m_PrologueAudio.get()) audio->Play();
    UIElement::Show(m_BackGround0, false);
    UIElement::Show(m_BackGround1, false);
    UIElement::Show(m_BGForShake, false);
    engine::Debug::Log("PrologueStart");
}

// A missing or unplayable file would leave the script waiting for good: the
// prologue ends at once.
void DialogSystemUI::ProloguePrologueFailed(const std::string& why) {
    engine::Debug::LogError(engine::Format("Prologue cannot play: {0}", why));
    AudioMgr::UnPauseAudio(EAudioMgrMainAudioName::UI);
    // Also clears IsProloguePlaying, so further errors from the same player are dropped.
    RestoreAfterPrologue();
    engine::Debug::Log("PrologueEnd1");
}

// Common end of the prologue for failure, skip and normal finish. It does not touch the audio: its
// callers resume that before coming here.
void DialogSystemUI::RestoreAfterPrologue() {
    UIElement::Show(m_Prologue, false);
    UIElement::Show(m_OpenMenuObj, true);
    UIElement::Show(m_Effect, true);
    Zy1Start::SetCanvusFrame(true);
    IsProloguePlaying = false;
    // The flag is already false here, so a script step that starts the prologue again in answer to
    // this event is not turned away.
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SendEvent("DialogEndUIAction", {});
    UIElement::Show(m_BackGround0, true);
    UIElement::Show(m_BackGround1, true);
    UIElement::Show(m_BGForShake, true);
}

// Per-frame step; it returns true while the prologue runs. PrologueState is the number of the last
// pause opened, and is below zero until the first one.
bool DialogSystemUI::UpdatePrologue() {
    if (!IsProloguePlaying) return false;
    engine::VideoPlayer* player = m_ProloguePlayer.get();
    // The area covers the scene: the video's picture shows in it, a new one each frame.
    if (engine::RawImage* picture = m_PrologueVideo.get(); picture && player)
        if (std::shared_ptr<engine::Texture2D> frame = player->texture(); frame && frame != picture->texture())
            picture->SetTexture(std::move(frame));
    if (PrologueState < kPrologueStates) {
        // Looks one pause ahead. At the last state, 6, the next index would be 7, so the bounds
        // test comes first and the video then simply runs to its end.
        if (PrologueState + 1 < kPrologueStates && !IsProloguePause && player &&
            player->time() >= m_ProloguePause[static_cast<size_t>(PrologueState + 1)])
            ProloguePause();
        if (IsProloguePause && PrologueState >= 0) {
            PrologueCountTime -= engine::Time::deltaTime();
            // The bar fills as time runs down: with a count of 5 s and 2 s left, (5 - 2) / 5 gives
            // 0.6. At or below zero it is held at 1 so that it does not overshoot.
            const float v = PrologueCountTime <= 0 ? 1.0f : (kPrologueCount - PrologueCountTime) / kPrologueCount;
            switch (PrologueState) {
                case 0:
                    SetBar(m_PrologueSlider[0], v);
                    SetBar(m_PrologueSlider[1], v);
                    break;
                case 1: SetBar(m_PrologueSlider[2], v); break;
                case 2: SetBar(m_PrologueSlider[3], v); break;
                case 3: SetBar(m_PrologueSlider[4], v); break;
                case 4:
                    SetBar(m_PrologueSlider[5], v);
                    SetBar(m_PrologueSlider[6], v);
                    break;
                // States 5 and 6 use bars 7 and 8; the offset of 2 comes from the second bars of
                // states 0 and 4.
                default: SetBar(m_PrologueSlider[static_cast<size_t>(PrologueState + 2)], v); break;
            }
            // IsProloguePause stays true until the fade ends, so this branch runs again on each
            // frame of the fade. PrologueAutoContinue has to cope with repeated calls.
            if (PrologueCountTime <= 0) {
                PrologueAutoContinue();
                IsPrologueTimeOut = true;
            }
        }
    }
    return true;
}

// Opens the next choice panel and starts its countdown. The video itself is not paused: it keeps
// playing behind the panel, which is why a timeout needs no jump. The caller must have checked
// that a next state exists, as the new number is used as an index at once.
void DialogSystemUI::ProloguePause() {
    ZY_HOTFIX("DialogSystemUI.ProloguePause");
    ++PrologueState;
    for (int32_t i = 0; i < kPrologueStates; ++i) UIElement::Show(m_PrologueStateObj[static_cast<size_t>(i)], i == PrologueState);
    // The fade leaves a panel at alpha 0, so it is made opaque again before use.
    if (engine::GameObject* panel = m_PrologueStateObj[static_cast<size_t>(PrologueState)].get())
        if (auto* group = panel->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
    PrologueCountTime = kPrologueCount;
    IsProloguePause = true;
    // Cleared for each pause; a timeout at the previous one would otherwise cancel the jump after
    // a click at this one.
    IsPrologueTimeOut = false;
    engine::Debug::Log("ProloguePause");
}

// A click only starts the fade and logs the event; the jump in the video waits for
// TweenEndPrologueContinue.
void DialogSystemUI::PrologueContinue() {
    ZY_HOTFIX("DialogSystemUI.PrologueContinue");
    if (PrologueState < 0 || PrologueState >= kPrologueStates) return;
    if (engine::Tween* t = m_PrologueEndTween[static_cast<size_t>(PrologueState)].get()) {
        // Rewinds the tween, since one that has already run would otherwise start from its end.
        t->SetNormalizedTime(0);
        t->SetEnabled(true);
    }
    QmSDKLog::API_EventLogS("12001", "", "0");
}

void DialogSystemUI::PrologueAutoContinue() {
    ZY_HOTFIX("DialogSystemUI.PrologueAutoContinue");
    if (PrologueState < 0 || PrologueState >= kPrologueStates) return;
    // Starts the fade only if it is not running yet. Called on each frame after the timeout, it
    // would otherwise rewind the fade every time, and the panel would never close.
    if (engine::Tween* t = m_PrologueEndTween[static_cast<size_t>(PrologueState)].get(); t && !t->enabled()) {
        t->SetNormalizedTime(0);
        t->SetEnabled(true);
    }
    if (engine::Tween* t = m_PrologueAutoTween[static_cast<size_t>(PrologueState)].get()) t->SetEnabled(true);
}

// Runs when a panel has faded out. After a click the video jumps to the continue time of this
// state; after a timeout it plays on from where it is.
void DialogSystemUI::TweenEndPrologueContinue() {
    ZY_HOTFIX("DialogSystemUI.TweenEndPrologueContinue");
    for (auto& panel : m_PrologueStateObj) UIElement::Show(panel, false);
    // Lets UpdatePrologue look for the next pause point again.
    IsProloguePause = false;
    engine::VideoPlayer* player = m_ProloguePlayer.get();
    if (!IsPrologueTimeOut && player && PrologueState >= 0 && PrologueState < kPrologueStates) {
        engine::Debug::Log(engine::Format("TimeBefore:{0}", player->time()));
        player->SetTime(m_PrologueContinue[static_cast<size_t>(PrologueState)]);
        engine::Debug::Log(engine::Format("TimeAfter:{0}", m_PrologueContinue[static_cast<size_t>(PrologueState)]));
    }
    engine::Debug::Log("PrologueContinue");
    // The general skip button becomes available once a first panel has closed.
    if (engine::Button* skip = m_PrologueSkip.get()) skip->gameObject()->SetActive(true);
}

// Skipping at the first pause takes two clicks: the first swaps hint0 for hint1, and the second,
// finding hint1 shown, ends the prologue. With neither hint active a click does nothing.
void DialogSystemUI::PrologueState0CheckEnd() {
    ZY_HOTFIX("DialogSystemUI.PrologueState0CheckEnd");
    engine::GameObject* hint0 = m_PrologueHint0.get();
    engine::GameObject* hint1 = m_PrologueHint1.get();
    if (hint0 && hint0->activeSelf()) {
        if (hint1) hint1->SetActive(true);
        hint0->SetActive(false);
    } else if (hint1 && hint1->activeSelf()) {
        SkipPrologueOK();
        QmSDKLog::API_EventLogS("12002", "", "0");
    }
}

void DialogSystemUI::PrologueCheckEnd() {
    ZY_HOTFIX("DialogSystemUI.PrologueCheckEnd");
    if (engine::VideoPlayer* player = m_ProloguePlayer.get()) player->Pause();
    // Halts UpdatePrologue while the question is open, so the countdown does not run out behind
    // the message box.
    IsProloguePlaying = false;
    if (IsEditorMode) return SkipPrologueOK();
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9516_SkipFilm,
                          MessageBoxAction(this, [this](const std::any&) { SkipPrologueOK(); }),
                          MessageBoxAction(this, [this](const std::any&) { SkipProloguCancel(); }));
}

// Undoes both steps of PrologueCheckEnd. PrologueCountTime was left alone, so a panel with 2 s
// remaining goes on from 2 s.
void DialogSystemUI::SkipProloguCancel() {
    ZY_HOTFIX("DialogSystemUI.SkipProloguCancel");
    if (engine::VideoPlayer* player = m_ProloguePlayer.get()) player->Play();
    IsProloguePlaying = true;
}

void DialogSystemUI::SkipPrologueOK() {
    ZY_HOTFIX("DialogSystemUI.SkipPrologueOK");
    TweenEndPrologueEnd();
}

// End by skipping. Unlike PrologueEnd it has to stop the player, which is still in mid-video. It
// does not test IsProloguePlaying, because PrologueCheckEnd has already cleared it.
void DialogSystemUI::TweenEndPrologueEnd() {
    ZY_HOTFIX("DialogSystemUI.TweenEndPrologueEnd");
    if (engine::VideoPlayer* player = m_ProloguePlayer.get()) player->Stop();
    // The music paused at the start comes back on this end too.
    AudioMgr::UnPauseAudio(EAudioMgrMainAudioName::UI);
    RestoreAfterPrologue();
    engine::Debug::Log("PrologueEnd2");
}

void DialogSystemUI::PrologueEnd() {
    ZY_HOTFIX("DialogSystemUI.PrologueEnd");
    // The hidden area marks a prologue that has already ended, so a late end-of-video notice does
    // not raise the event twice.
    if (!m_Prologue || !m_Prologue->activeSelf()) return;
    AudioMgr::UnPauseAudio(EAudioMgrMainAudioName::UI);
    RestoreAfterPrologue();
    engine::Debug::Log("PrologueEnd1");
}

// --- film ---------------------------------------------------------------------------

void DialogSystemUI::OpenAnime(const std::string& filmName) {
    ZY_HOTFIX("DialogSystemUI.OpenAnime", filmName);
    UIElement::Show(m_Film, true);
    ILoadAdapter* loader = ResourceLoader::Adapter();
    IAsyncRequestLoad* request = loader ? loader->AsyncRequestLoad(true) : nullptr;
    if (!request) return FilmFailed("no resource loader");
    request->AddPrefab(filmName);
    engine::Ref<DialogSystemUI> self(this);
    request->Callback([self, filmName](IRequestAsset& done) {
        // The UI may be gone by the time the load finishes.
        if (!self) return;
        RequestItem* item = done.Item(filmName);
        auto tpl = item ? item->Prefab() : nullptr;
        if (!tpl) return self->FilmFailed("film " + filmName + " not found");
        engine::GameObject* film = tpl->Instantiate(self->m_FilmContent.get());
        if (!film) return self->FilmFailed("film " + filmName + " not made");
        // Puts the copy at the origin and natural size of the content area, whatever the template
        // had stored.
        film->transform()->SetLocalPosition({0, 0, 0});
        film->transform()->SetLocalScale({1, 1, 1});
        self->m_FilmNow = film;
        self->m_FilmAnimator = film->GetComponent<engine::Animator>();
        // Set last, once the animator is known, because CheckFilmEnd starts polling on this flag.
        self->m_IsPlayingFilm = true;
    });
}

// A film that cannot be made would leave the script waiting for good: it ends at once.
void DialogSystemUI::FilmFailed(const std::string& why) {
    engine::Debug::LogError(engine::Format("OpenAnime: {0}", why));
    SkipFilmOK();
}

// Polls for the natural end of the film. A normalized time of 1 is one full pass of the current
// state, so 0.98 keeps playing and 1.02 ends it. During a transition another state is about to
// follow, so the film is not over yet.
void DialogSystemUI::CheckFilmEnd() {
    if (!m_IsPlayingFilm) return;
    engine::Animator* animator = m_FilmAnimator.get();
    if (!animator) return;
    if (animator->GetCurrentAnimatorStateInfo(0).normalizedTime > 1 && !animator->IsInTransition(0)) SkipFilmOK();
}

// Freezes the film while the player is asked, so that CheckFilmEnd cannot see it finish behind the
// message box. The editor mode skips without asking.
void DialogSystemUI::SkipFilm() {
    ZY_HOTFIX("DialogSystemUI.SkipFilm");
    if (engine::Animator* animator = m_FilmAnimator.get()) animator->SetEnabled(false);
    // Prevents a second click from opening another message box.
    if (engine::Button* skip = m_FilmSkip.get()) skip->SetInteractable(false);
    if (IsEditorMode) return SkipFilmOK();
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9516_SkipFilm,
                          MessageBoxAction(this, [this](const std::any&) { SkipFilmOK(); }),
                          MessageBoxAction(this, [this](const std::any&) { SkipFilmCancel(); }));
}

// Reverses the two steps of SkipFilm, and the animation carries on.
void DialogSystemUI::SkipFilmCancel() {
    ZY_HOTFIX("DialogSystemUI.SkipFilmCancel");
    if (engine::Button* skip = m_FilmSkip.get()) skip->SetInteractable(true);
    if (engine::Animator* animator = m_FilmAnimator.get()) animator->SetEnabled(true);
}

// Single exit for the film: natural end, skip and load failure all come here. After a failure
// there may be no film object, hence the test before Destroy.
void DialogSystemUI::SkipFilmOK() {
    ZY_HOTFIX("DialogSystemUI.SkipFilmOK");
    UIElement::Show(m_Film, false);
    // Cleared before the event is sent, so CheckFilmEnd does not end the same film twice.
    m_IsPlayingFilm = false;
    if (engine::GameObject* film = m_FilmNow.get()) engine::Destroy(film);
    m_FilmNow = nullptr;
    m_FilmAnimator = nullptr;
    if (StateMachine::StateMachineBehaviour* runner = state.get()) runner->SendEvent("DialogEndUIAction", {});
}
