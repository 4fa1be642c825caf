#pragma once
// The handlers that drive one source group of the sound manager. The kind of
// handler follows from the number of sources in the group (AudioMgr::PickSourceHandler):
//   1      AudioSourceBaseHandler         music and one-shots on one source, no fades
//   2      AudioSourceFadeOutPlayHandler  music fades out before a new clip and in after it
//   3..6   AudioSourceCrossFaderHandler   two music sources cross-fade, sounds hand over,
//                                         voices on up to two sources
// A handler moves volumes frame by frame through fade steps it puts into the
// manager's updater chain while a fade runs and takes out when it ends.
#include <memory>
#include <string>
#include <vector>

#include "client/common/Message.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;

// What a handler sees of the sound manager: its per-frame chain of fade steps.
class IAudioMgr {
public:
    virtual ~IAudioMgr() = default;
    // Appends, also when an equal step is already in (it then runs once per entry).
    virtual void AddAudioUpdater(const UpdateEventHandler& step) = 0;
    // Takes out one equal entry (the last one); false when there is none.
    virtual bool RemoveAudioUpdater(const UpdateEventHandler& step) = 0;
};

class AudioSourceBase {
public:
    virtual ~AudioSourceBase() = default;
    // Its fade steps are bound to it: a handler is never copied.
    AudioSourceBase(const AudioSourceBase&) = delete;
    AudioSourceBase& operator=(const AudioSourceBase&) = delete;

    // True when the handler takes the sources (the list in the group's component order).
    virtual bool Init(const std::vector<engine::AudioSource*>* sources, IAudioMgr* audioMgr);
    virtual void ResetPlay();
    virtual void Play(const AudioClipPtr& clip, bool bLoop);
    virtual void Stop();
    virtual void Pause();
    virtual void UnPause();
    virtual void PlaySound(const AudioClipPtr& clip);
    virtual void StopSound();
    virtual void PlayVoice(const AudioClipPtr& clip);
    virtual void StopVoice();
    virtual void SetAudioVolume(float volume);
    virtual void SetSoundVolume(float volume);
    virtual void PlayOneShot(const AudioClipPtr& clip);
    virtual bool IsVoiceEnd();

    // The volume scale of a one-shot: sound volume over music volume, 0 without music.
    float SoundScale() const;
    // The name of the music source.
    std::string Name() const;

    float AudioVolume() const { return m_AudioVolume; }
    float SoundVolume() const { return m_SoundVolume; }

protected:
    AudioSourceBase() = default;

    // Clip and loop flag set, then started; the volume too when one is given.
    static void PlayOn(engine::AudioSource* source, const AudioClipPtr& clip, bool bLoop);
    static void PlayOn(engine::AudioSource* source, const AudioClipPtr& clip, bool bLoop, float volume);
    // Volume 0, stopped, clip cleared.
    static void StopFully(engine::AudioSource* source);
    // Stopped and clip cleared; the volume stays.
    static void ResetSource(engine::AudioSource* source);
    // No clip, or not playing.
    static bool IsAvailable(const engine::AudioSource* source);
    static bool SameClipName(const engine::AudioSource* source, const AudioClipPtr& clip);
    void AddUpdater(const UpdateEventHandler& step) {
        if (m_AudioMgr) m_AudioMgr->AddAudioUpdater(step);
    }
    void RemoveUpdater(const UpdateEventHandler& step) {
        if (m_AudioMgr) m_AudioMgr->RemoveAudioUpdater(step);
    }
    // Every entry of that step.
    void RemoveAllUpdaters(const UpdateEventHandler& step) {
        while (m_AudioMgr && m_AudioMgr->RemoveAudioUpdater(step)) {
        }
    }

    IAudioMgr* m_AudioMgr = nullptr;
    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<engine::AudioSource> m_SoundSource;
    engine::Ref<engine::AudioSource> m_VoiceSource;
    engine::Ref<engine::AudioSource> m_VoiceSource2;
    float m_AudioVolume = 1.0f;
    float m_SoundVolume = 1.0f;
    bool m_bLoop = false;
};

// One source: music and one-shot sounds on it, without fades.
class AudioSourceBaseHandler : public AudioSourceBase {};
