#pragma once
// Clip animation without a state machine: clips by name, one playing at a time.
//
//   auto* a = go->AddComponent<engine::Animation>();
//   a->AddClip(clip, "pop");
//   a->Play("pop");                   // from the start, or on from where it is when already playing
//   a->IsPlaying("pop");
//   a->GetState("pop")->SetTime(0.5f); a->Sample();   // pose at a time without playing
//
// Each Update (while enabled and active) the playing state moves by the frame
// time (scaled) times its speed and poses the tree. Wrap modes: Once stops at
// the end (posed at the end, then no longer playing and back at time 0), Loop
// repeats, PingPong runs back and forth, ClampForever holds the end and keeps
// playing; Default takes the clip's own mode, else the component's, else Once.
// Clip events passed are called as the animator calls them (Animator.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationBinding.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationState {
public:
    const std::string& name() const { return m_Name; }
    const std::shared_ptr<AnimationClip>& clip() const { return m_Clip; }
    float time() const { return static_cast<float>(m_Time); }
    void SetTime(float t) {
        m_Time = t;
        m_Entered = true;
    }
    float normalizedTime() const { return length() > 0 ? time() / length() : 0.0f; }
    void SetNormalizedTime(float n) { SetTime(n * length()); }
    float speed() const { return m_Speed; }
    void SetSpeed(float s) { m_Speed = s; }
    float length() const { return m_Clip ? m_Clip->length() : 0.0f; }
    WrapMode wrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode m) { m_WrapMode = m; }
    bool enabled() const { return m_Enabled; }  // playing

private:
    friend class Animation;
    std::string m_Name;
    std::shared_ptr<AnimationClip> m_Clip;
    double m_Time = 0;
    float m_Speed = 1;
    WrapMode m_WrapMode = WrapMode::Default;
    bool m_Enabled = false;
    bool m_Entered = true;
    int m_Slot = -1;
};

class Animation : public Behaviour {
public:
    // The default clip, played by Play() and on enable with playAutomatically.
    const std::shared_ptr<AnimationClip>& clip() const { return m_Clip; }
    void SetClip(std::shared_ptr<AnimationClip> c);
    WrapMode wrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode m) { m_WrapMode = m; }
    bool playAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool on) { m_PlayAutomatically = on; }

    // Adds (or replaces) the clip under `name` (its own name when empty).
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string_view name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(m_States.size()); }
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;

    // False (and a warning) for an unknown name.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Poses the tree from the playing state (or, playing none, the state last
    // given a time) at its current time, without moving it or firing events.
    void Sample();

    // Template fields: the clip list; the default clip joins it.
    const std::vector<std::shared_ptr<AnimationClip>>& clipsField() const { return m_ClipList; }
    void SetClipsField(std::vector<std::shared_ptr<AnimationClip>> clips);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    WrapMode EffectiveWrap(const AnimationState& s) const;
    void PoseState(AnimationState& s);

    std::shared_ptr<AnimationClip> m_Clip;
    std::vector<std::shared_ptr<AnimationClip>> m_ClipList;
    std::vector<std::unique_ptr<AnimationState>> m_States;
    WrapMode m_WrapMode = WrapMode::Default;
    bool m_PlayAutomatically = true;
    AnimationState* m_LastSampled = nullptr;
    detail::AnimationBindings m_Bindings;
    std::vector<AnimationEvent> m_Fired;
};

}  // namespace engine
