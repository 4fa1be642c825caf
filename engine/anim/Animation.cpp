/*
 * Moves one named state at a time along its clip and poses the object tree through
 * AnimationBindings. Play picks the state by enabling it and disabling the others; Update then
 * advances its time, collects the events passed, poses, and calls the handlers last, when the
 * state's own data is settled. Update and Sample both reach the tree through PoseState, which
 * rebinds when clips changed, wraps the play time and runs a single layer at full weight.
 * m_Entered marks a fresh start, so that events exactly at the start time count as passed.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

namespace engine {

void Animation::SetClip(std::shared_ptr<AnimationClip> c) {
    m_Clip = std::move(c);
    // Play finds clips through states, so the default clip needs one; a state already under that
    // name keeps the clip it has.
    if (m_Clip && !GetState(m_Clip->name())) AddClip(m_Clip);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string_view name) {
    if (!clip) return;
    const std::string n = name.empty() ? clip->name() : std::string(name);
    AnimationState* s = GetState(n);
    if (!s) {
        m_States.push_back(std::make_unique<AnimationState>());
        s = m_States.back().get();
        s->m_Name = n;
    }
    // Replacing a clip rewinds the state but leaves its enabled flag, so a playing state goes on
    // with the new clip.
    s->m_Clip = std::move(clip);
    s->m_Time = 0;
    s->m_Entered = true;
    s->m_Slot = m_Bindings.AddClip(s->m_Clip);
}

void Animation::RemoveClip(std::string_view name) {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i]->m_Name == name) {
            // m_LastSampled is a bare pointer to a state owned by m_States and would dangle after
            // the erase.
            if (m_LastSampled == m_States[i].get()) m_LastSampled = nullptr;
            m_States.erase(m_States.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : m_States)
        if (s->m_Name == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
    for (auto& s : m_States)
        if (s->m_Name == name) return s.get();
    return nullptr;
}

void Animation::SetClipsField(std::vector<std::shared_ptr<AnimationClip>> clips) {
    m_ClipList = std::move(clips);
    for (auto& c : m_ClipList)
        if (c) AddClip(c);
}

WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
    if (s.m_WrapMode != WrapMode::Default) return s.m_WrapMode;
    if (s.m_Clip && s.m_Clip->wrapMode() != WrapMode::Default) return s.m_Clip->wrapMode();
    if (m_WrapMode != WrapMode::Default) return m_WrapMode;
    return WrapMode::Once;
}

bool Animation::Play() {
    if (!m_Clip) {
        Debug::LogWarning(Format("Animation {0}: no default clip to play", name()));
        return false;
    }
    return Play(m_Clip->name());
}

bool Animation::Play(std::string_view stateName) {
    AnimationState* s = GetState(stateName);
    if (!s) {
        Debug::LogWarning(Format("Animation {0}: the clip {1} could not be played because it does not exist", name(),
                                 stateName));
        return false;
    }
    for (auto& other : m_States)
        if (other.get() != s) other->m_Enabled = false;
    // m_Entered is set on a real start only; a repeated Play must not fire the event at the
    // current time again.
    if (!s->m_Enabled) {
        s->m_Enabled = true;
        s->m_Entered = true;
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : m_States) {
        s->m_Enabled = false;
        s->m_Time = 0;
        s->m_Entered = true;
    }
}

void Animation::Stop(std::string_view n) {
    if (AnimationState* s = GetState(n)) {
        s->m_Enabled = false;
        s->m_Time = 0;
        s->m_Entered = true;
    }
}

void Animation::Rewind(std::string_view n) {
    if (AnimationState* s = GetState(n)) s->SetTime(0);
}

bool Animation::isPlaying() const {
    for (auto& s : m_States)
        if (s->m_Enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view n) const {
    const AnimationState* s = GetState(n);
    return s && s->m_Enabled;
}

void Animation::PoseState(AnimationState& s) {
    if (!s.m_Clip || !gameObject()) return;
    if (!m_Bindings.IsBound() || m_Bindings.IsStale()) {
        m_Bindings.Bind(gameObject());
        // Bind may have rebuilt the clip table, so slots are looked up again; a state without a
        // clip gets -1, which Accumulate ignores.
        for (auto& st : m_States) st->m_Slot = m_Bindings.SlotOf(st->m_Clip.get());
    }
    const double len = s.m_Clip->length();
    double t = s.m_Time;
    switch (EffectiveWrap(s)) {
        // Floor keeps negative times inside the clip too: with length 2, time 5 gives 5 - 2 * 2 =
        // 1, and -0.5 gives 1.5.
        case WrapMode::Loop: t = len > 0 ? t - std::floor(t / len) * len : 0; break;
        case WrapMode::PingPong: t = len > 0 ? Mathf::PingPong(static_cast<float>(t), static_cast<float>(len)) : 0; break;
        default: t = std::clamp(t, 0.0, len); break;
    }
    m_Bindings.BeginPose(false);
    m_Bindings.BeginLayer();
    m_Bindings.Accumulate(s.m_Slot, static_cast<float>(t), 1);
    m_Bindings.EndLayer(1);
    m_Bindings.ApplyPose();
    m_LastSampled = &s;
}

void Animation::Sample() {
    for (auto& s : m_States)
        if (s->m_Enabled) return PoseState(*s);
    if (m_LastSampled) PoseState(*m_LastSampled);
    else if (!m_States.empty()) PoseState(*m_States.front());
}

void Animation::Awake() {
    if (m_Clip && !GetState(m_Clip->name())) AddClip(m_Clip);
}

void Animation::OnEnable() {
    if (m_PlayAutomatically && m_Clip && !isPlaying()) Play();
}

void Animation::Update() {
    AnimationState* s = nullptr;
    for (auto& st : m_States)
        if (st->m_Enabled) s = st.get();
    if (!s || !s->m_Clip) return;
    const double from = s->m_Time;
    // A negative speed gives a step of 0: time holds still instead of running backward.
    const double to = from + std::max(0.0f, Time::deltaTime() * s->m_Speed);
    const WrapMode wrap = EffectiveWrap(*s);
    const double len = s->m_Clip->length();
    detail::CollectEvents(*s->m_Clip, wrap == WrapMode::Loop, wrap == WrapMode::PingPong, from, to, s->m_Entered, m_Fired);
    s->m_Entered = false;
    s->m_Time = to;
    PoseState(*s);
    if (wrap == WrapMode::Once && to >= len) {
        // Posed at the end; the clip is done and rewound.
        s->m_Enabled = false;
        s->m_Time = 0;
        s->m_Entered = true;
    }
    if (m_Fired.empty()) return;
    // A handler may destroy this component. The events sit in a local list and self tells whether
    // the component lives, so the loop can return without touching a member. The state was rewound
    // above, so a handler's Play isn't undone.
    Ref<Behaviour> self(this);
    std::vector<AnimationEvent> fired;
    fired.swap(m_Fired);
    std::vector<Component*> scratch;
    for (const AnimationEvent& e : fired)
        if (!detail::SendAnimationEvent(gameObject(), e, self, scratch)) return;
}

}  // namespace engine
