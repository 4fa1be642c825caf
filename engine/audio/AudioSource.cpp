/*
 * Holds the playback state of a sound source: one main clip that is stopped, scheduled or playing,
 * plus any number of one-shots with their own positions. Calls such as Play only set this state;
 * EngineAdvance moves it on by a time step and ends what has run out. Pausing, pitch and gain act
 * on the main clip and the one-shots alike. The loudness is worked out at each query from the
 * source, its mixer group chain and the listener, so changes to these are heard without a restart.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSource::AudioSource() { detail::AudioSystem::Current().AddSource(this); }

AudioSource::~AudioSource() {
    // The system was given a bare pointer, so the source must leave its list before the memory
    // goes.
    if (m_System) m_System->RemoveSource(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it. A new clip stops the main playback, while
    // one-shots go on.
    if (clip == m_Clip) return;
    if (m_State != State::Stopped) {
        m_State = State::Stopped;
        m_Time = 0;
        m_Delay = 0;
    }
    m_Clip = std::move(clip);
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { m_Output = std::move(group); }

void AudioSource::SetOutputAudioMixer(std::shared_ptr<AudioMixer> mixer) {
    m_OutputMixer = std::move(mixer);
    // Path and mixer may be set in either order: a path given earlier is looked up now. It is
    // passed by copy, so overwriting the member inside the call does no harm.
    if (!m_OutputPath.empty()) SetOutputAudioMixerGroupPath(m_OutputPath);
}

std::shared_ptr<AudioMixer> AudioSource::outputAudioMixer() const {
    if (m_Output)
        if (auto mixer = m_Output->audioMixer()) return mixer;
    return m_OutputMixer;
}

std::string AudioSource::outputAudioMixerGroupPath() const { return m_Output ? m_Output->path() : m_OutputPath; }

void AudioSource::SetOutputAudioMixerGroupPath(std::string path) {
    m_OutputPath = std::move(path);
    if (!m_OutputMixer) return;
    for (auto& g : m_OutputMixer->FindMatchingGroups(m_OutputPath)) {
        // The search also returns groups below the path, so only an exact match counts; of equal
        // paths the first created wins.
        if (g->path() == m_OutputPath) {
            m_Output = g;
            return;
        }
    }
    Debug::LogError("AudioSource " + name() + ": mixer '" + m_OutputMixer->name() + "' has no group '" +
                    m_OutputPath + "'");
}

// std::clamp would let NaN through, hence the separate test here and in SetPitch.
void AudioSource::SetVolume(float volume) { m_Volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { m_Pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 3.0f); }

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delay) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source: " + name());
        return;
    }
    if (!m_Clip) return;
    m_Paused = false;
    m_Time = 0;
    // Zero, negative and NaN delays all start at once. Either way the clip starts from its
    // beginning and a pause is lifted.
    if (delay > 0) {
        m_State = State::Scheduled;
        m_Delay = delay;
    } else {
        m_State = State::Playing;
        m_Delay = 0;
    }
}

void AudioSource::Pause() {
    // An idle source does not take the pause.
    if (m_State != State::Stopped || !m_OneShots.empty()) m_Paused = true;
}

void AudioSource::UnPause() { m_Paused = false; }

void AudioSource::Stop() {
    m_State = State::Stopped;
    m_Paused = false;
    m_Time = 0;
    m_Delay = 0;
    m_OneShots.clear();
}

bool AudioSource::isPlaying() const { return !m_Paused && (m_State != State::Stopped || !m_OneShots.empty()); }

void AudioSource::SetTime(float seconds) {
    const double length = m_Clip ? m_Clip->lengthAsDouble() : 0.0;
    m_Time = std::isnan(seconds) ? 0.0 : std::clamp(static_cast<double>(seconds), 0.0, length);
}

int AudioSource::timeSamples() const {
    if (!m_Clip) return 0;
    // A position at the very end gives samples(), one past the last frame.
    return std::min(Mathf::SaturatingInt(std::floor(m_Time * m_Clip->frequency())), m_Clip->samples());
}

void AudioSource::SetTimeSamples(int samples) {
    if (!m_Clip) return;
    m_Time = static_cast<double>(std::clamp(samples, 0, m_Clip->samples())) / m_Clip->frequency();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with a null audio clip: " + name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source: " + name());
        return;
    }
    // The shot shares ownership of its clip, so the caller may let go of it. A negative scale is
    // stored but counts as 0 in audibleVolume.
    m_OneShots.push_back(OneShot{std::move(clip), std::isnan(volumeScale) ? 0.0f : volumeScale, 0.0});
}

float AudioSource::Gain() const {
    if (m_Mute) return 0.0f;
    float g = m_Volume;
    // Volume 0.8, a group chain of 0.5 and a listener at 0.5 give 0.2.
    if (m_Output) g *= m_Output->chainVolume();
    if (auto* sys = m_System) g *= sys->listenerVolume;
    return g;
}

float AudioSource::audibleVolume() const {
    return (m_State == State::Playing && !m_Paused) ? Gain() : 0.0f;
}

float AudioSource::audibleVolume(const OneShot& shot) const {
    return m_Paused ? 0.0f : Gain() * std::max(shot.volumeScale, 0.0f);
}

void AudioSource::EngineAdvance(double dt) {
    if (m_Paused || dt <= 0) return;
    const double step = dt * m_Pitch;
    bool moved = false;
    if (m_State == State::Scheduled) {
        // The delay runs in plain time, without the pitch.
        m_Delay -= dt;
        if (m_Delay <= 0) {
            // Started inside this frame: the part of the frame after the delay counts.
            m_State = State::Playing;
            // With 0.01 s of delay left, a step of 0.016 s and pitch 2, the clip starts at 0.012
            // s.
            m_Time = -m_Delay * m_Pitch;
            m_Delay = 0;
            moved = true;
        }
    } else if (m_State == State::Playing) {
        m_Time += step;
        moved = true;
    }
    if (moved) {
        const double length = m_Clip ? m_Clip->lengthAsDouble() : 0.0;
        if (m_Time >= length) {
            // The remainder keeps the loop in time: 4.5 s in a clip of 2 s goes on at 0.5 s. An
            // empty clip stops instead, as a remainder by 0 would be NaN.
            if (m_Loop && length > 0) {
                m_Time = std::fmod(m_Time, length);
            } else {
                m_State = State::Stopped;
                m_Time = 0;
            }
        }
    }
    if (!m_OneShots.empty()) {
        for (auto& shot : m_OneShots) shot.time += step;
        // PlayOneShot turns null clips away, so the pointer can be used unchecked. One-shots do
        // not loop.
        std::erase_if(m_OneShots, [](const OneShot& s) { return s.time >= s.clip->lengthAsDouble(); });
    }
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) Play();
}

// Drops one-shots and a pending delay too, so enabling the source again does not resume them.
void AudioSource::OnDisable() { Stop(); }

// Uses Find, so that asking without an audio system gives the neutral gain 1.
float AudioListener::volume() {
    auto* sys = detail::AudioSystem::Find();
    return sys ? sys->listenerVolume : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    detail::AudioSystem::Current().listenerVolume = (std::isnan(volume) || volume < 0) ? 0.0f : volume;
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
    if (!clip) return nullptr;
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* src = go->AddComponent<AudioSource>();
    // Copied, not moved, since the clip's length is still needed below.
    src->SetClip(clip);
    src->SetVolume(volume);
    // Called here because the clip is set only after the component was added.
    src->Play();
    Destroy(go, clip->length());
    return src;
}

}  // namespace engine
