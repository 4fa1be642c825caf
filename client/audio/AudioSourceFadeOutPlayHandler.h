#pragma once
// Two sources: music on the first, one-shot sounds on the second. A new clip
// fades the music out, swaps the clip in and fades it back in; a stop fades out
// and stops. Each frame a fade moves the volume by the whole music volume over
// FADE_TIME seconds, so it stands still while the frame time is 0.
#include "client/audio/AudioSourceBase.h"

class AudioSourceFadeOutPlayHandler : public AudioSourceBase {
public:
    static constexpr float FADE_TIME = 0.5f;

    AudioSourceFadeOutPlayHandler();

    bool Init(const std::vector<engine::AudioSource*>* sources, IAudioMgr* audioMgr) override;
    void Play(const AudioClipPtr& clip, bool bLoop) override;
    void Stop() override;
    void SetAudioVolume(float volume) override;
    void PlayOneShot(const AudioClipPtr& clip) override;

    // Fade steps run by the manager once per frame while they are in its chain.
    void DoFadeOutUpdate();
    void DoFadeInUpdate();
    void DoFadeOutStopUpdate();

    // Inspection.
    const AudioClipPtr& PendingClip() const { return m_clip; }
    bool IsChanging() const { return m_bDoFadeOutUpdate; }
    bool IsStopping() const { return m_bDoFadeOutStopUpdate; }

private:
    float FadeStep() const;
    void StartChange();

    AudioClipPtr m_clip;
    bool m_bDoFadeOutStopUpdate = false;
    bool m_bDoFadeOutUpdate = false;
    bool m_bAudioVolumeChanged = false;
    float m_AudioVolumeTemp = 0.0f;
    // The steps, bound once: putting one in or taking it out allocates nothing.
    const UpdateEventHandler m_FadeOutStep, m_FadeInStep, m_FadeOutStopStep;
};
