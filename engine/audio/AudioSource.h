#pragma once
// Audio sources, headless: what a source plays, how loud, and where in its clip
// it stands, advanced exactly by the frame clock. Actual output can come later
// behind the same interface (audibleVolume() is what it would hear).
//
//   auto* src = go->AddComponent<engine::AudioSource>();
//   src->SetClip(clip);
//   src->SetLoop(true);
//   src->Play();                       // time() 0 now, dt after the next frame, ...
//   src->PlayOneShot(click, 0.5f);     // an extra voice; clip and time untouched
//
// Playback time advances at the start of every frame (after the clock, before
// input and updates) by the frame's unscaled time × pitch: audio runs in real
// time whatever the time scale. A clip that reaches its end stops the source and
// rewinds it to 0, unless it loops. A paused source keeps its place and reads as
// not playing; a scheduled one (PlayDelayed) reads as playing from the call on.
// Disabling the component or deactivating its object stops it; enabling it plays
// the clip when playOnAwake is set.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
namespace detail {
class AudioSystem;
}

// Distance roll-off kinds (the values game data stores).
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Behaviour {
public:
    // 3D and routing settings, kept as set: the headless mix hears every source
    // as a 2D one, so they change nothing it computes.
    float spread = 0;
    float minDistance = 1;
    float maxDistance = 500;
    float dopplerLevel = 1;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    bool bypassEffects = false, bypassListenerEffects = false, bypassReverbZones = false;
    bool ignoreListenerPause = false, ignoreListenerVolume = false;

    // A new object "One shot audio" at `position` plays the clip once and goes
    // when it has ended.
    static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double time = 0;  // seconds into its clip
    };

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_Clip; }
    // Another clip stops the source first.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return m_Volume; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return m_Pitch; }
    void SetPitch(float pitch);    // clamped to 0..3 (no reverse play)
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }  // a muted source goes on playing, silently
    bool playOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return m_Output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
    // The stored form of the output, as templates give it: a mixer asset and a group
    // path in it ("Master/UI"), in either order; the output is that group once both are known.
    void SetOutputAudioMixer(std::shared_ptr<AudioMixer> mixer);
    void SetOutputAudioMixerGroupPath(std::string path);
    // The stored form back: the output group's mixer and path, else what was given.
    std::shared_ptr<AudioMixer> outputAudioMixer() const;
    std::string outputAudioMixerGroupPath() const;

    // Starts the clip from 0 (also when paused or already playing). Nothing without a
    // clip; a warning and nothing on a disabled source.
    void Play();
    // Starts the clip `delay` seconds from now; 0 or less plays at once.
    void PlayDelayed(float delay);
    // Keeps the place (and a pending delay) of the clip and of every one-shot.
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot, and rewinds to 0.
    void Stop();
    // The clip is playing or scheduled, or a one-shot is sounding; false while paused.
    bool isPlaying() const;
    bool isPaused() const { return m_Paused; }
    bool isScheduled() const { return m_State == State::Scheduled; }

    // Seconds into the clip; setting clamps to 0..length.
    float time() const { return static_cast<float>(m_Time); }
    double timeAsDouble() const { return m_Time; }
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    // Plays `clip` once more on this source at volume × volumeScale, beside the clip.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    std::span<const OneShot> oneShots() const { return m_OneShots; }

    // What the listener hears of the clip: 0 when muted or not playing, else volume ×
    // the output group's chain volume × the listener's volume.
    float audibleVolume() const;
    // The same for a one-shot of this source (its volume scale included).
    float audibleVolume(const OneShot& shot) const;

    // Engine internal: one frame of playback.
    void EngineAdvance(double dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::AudioSystem;
    enum class State : uint8_t { Stopped, Scheduled, Playing };
    float Gain() const;

    std::shared_ptr<AudioClip> m_Clip;
    std::shared_ptr<AudioMixerGroup> m_Output;
    std::shared_ptr<AudioMixer> m_OutputMixer;  // the stored form, until both parts are known
    std::string m_OutputPath;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_PlayOnAwake = true;
    bool m_Paused = false;
    State m_State = State::Stopped;
    double m_Time = 0;
    double m_Delay = 0;
    std::vector<OneShot> m_OneShots;
    detail::AudioSystem* m_System = nullptr;
    size_t m_SystemSlot = 0;
};

// The listener: one per scene in practice; its volume is global.
class AudioListener : public Behaviour {
public:
    // The overall volume of everything heard (1 unless set); negative reads as 0.
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
