#pragma once
// Three to six sources, by position in the group:
//   0 music A (first primary)   1 music B (first secondary)   2 sound
//   3 voice (4 or more)         4 second voice (5 or more)     5 second sound (6 or more)
// New music starts on the primary, or, when that is busy, the roles swap and the
// old music fades out on the secondary while the new one fades in. A fade step
// moves a volume by target × frame time ÷ fade time, or by 0.015 when that is not
// a positive number, so fades never stall. The steps read the role fields at every
// run: a running step follows its role, not its source, when roles swap.
#include "client/audio/AudioSourceBase.h"

class AudioSourceCrossFaderHandler : public AudioSourceBase {
public:
    AudioSourceCrossFaderHandler(float audioFadeTime, float soundFadeTime);

    bool Init(const std::vector<engine::AudioSource*>* sources, IAudioMgr* audioMgr) override;
    void ResetPlay() override;
    void Play(const AudioClipPtr& clip, bool bLoop) override;
    void Stop() override;
    void Pause() override;
    void UnPause() override;
    void PlaySound(const AudioClipPtr& clip) override;
    void StopSound() override;
    void PlayVoice(const AudioClipPtr& clip) override;
    void StopVoice() override;
    void SetAudioVolume(float volume) override;
    void PlayOneShot(const AudioClipPtr& clip) override;

    bool IsPrimaryAvailable() const { return IsAvailable(m_PrimaryAudioSource.get()); }
    bool IsSecondlyAvailable() const { return IsAvailable(m_SecondlyAudioSource.get()); }
    bool IsSoundSourceAvailable() const { return IsAvailable(m_SoundSource.get()); }
    bool IsSoundSource2Available() const { return IsAvailable(m_SoundSource2.get()); }
    bool IsVoiceSourceAvailable() const { return IsAvailable(m_VoiceSource.get()); }
    bool IsVoiceSource2Available() const { return IsAvailable(m_VoiceSource2.get()); }

    // Fade steps run by the manager once per frame while they are in its chain.
    void DoFadeInPrimaryUpdate();
    void DoFadeOutSecondlyUpdate();
    void DoFadeOutPrimaryUpdateNoStop();
    void DoFadeOutSource2UpdateNoStop();
    void DoFadeInSource2Update();
    void DoFadeInSoundUpdate();
    void DoFadeOutSound2Update();
    void DoFadeOutVoiceUpdate();

    // Inspection.
    engine::AudioSource* PrimaryAudioSource() const { return m_PrimaryAudioSource.get(); }
    engine::AudioSource* SecondlyAudioSource() const { return m_SecondlyAudioSource.get(); }
    engine::AudioSource* SoundSource() const { return m_SoundSource.get(); }
    engine::AudioSource* SoundSource2() const { return m_SoundSource2.get(); }
    float AudioFadeTime() const { return x_AudioFadeTime; }
    float SoundFadeTime() const { return x_SoundFadeTime; }

private:
    static float FadeStep(float target, float fadeTime);
    // One run of a fade of `source` toward `target`; true when it reached it this run.
    bool FadeIn(engine::AudioSource* source, float target, float fadeTime);
    bool FadeOut(engine::AudioSource* source, float target, float fadeTime);
    void SwapMusicRoles();

    float x_AudioFadeTime;
    float x_SoundFadeTime;
    static constexpr float x_VoiceFadeTime = 0.0f;
    engine::Ref<engine::AudioSource> m_AudioSource2;
    engine::Ref<engine::AudioSource> m_PrimaryAudioSource;
    engine::Ref<engine::AudioSource> m_SecondlyAudioSource;
    engine::Ref<engine::AudioSource> m_SoundSource2;
    // The steps, bound once: putting one in or taking it out allocates nothing.
    struct Steps {
        explicit Steps(AudioSourceCrossFaderHandler* h);
        UpdateEventHandler FadeInPrimaryUpdate, FadeOutSecondlyUpdate, FadeOutPrimaryUpdateNoStop, FadeOutSource2UpdateNoStop, FadeInSource2Update, FadeInSoundUpdate, FadeOutSound2Update, FadeOutVoiceUpdate;
    };
    const Steps m_Steps;
};
