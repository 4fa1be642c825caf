#include "client/audio/AudioSourceFadeOutPlayHandler.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"

using Self = AudioSourceFadeOutPlayHandler;

AudioSourceFadeOutPlayHandler::AudioSourceFadeOutPlayHandler()
    : m_FadeOutStep(this, &Self::DoFadeOutUpdate),
      m_FadeInStep(this, &Self::DoFadeInUpdate),
      m_FadeOutStopStep(this, &Self::DoFadeOutStopUpdate) {}

bool AudioSourceFadeOutPlayHandler::Init(const std::vector<engine::AudioSource*>* sources, IAudioMgr* audioMgr) {
    ZY_HOTFIX_R("AudioSourceFadeOutPlayHandler.Init", sources, audioMgr);
    if (!sources || !audioMgr || sources->empty() || !sources->front()) return false;
    m_AudioMgr = audioMgr;
    m_AudioSource = sources->front();
    // Chosen for exactly two sources; a single one would carry both.
    m_SoundSource = sources->size() > 1 && (*sources)[1] ? (*sources)[1] : sources->front();
    m_AudioVolume = m_AudioSource->volume();
    m_SoundVolume = m_SoundSource->volume();
    m_AudioVolumeTemp = m_AudioVolume;
    return true;
}

float AudioSourceFadeOutPlayHandler::FadeStep() const { return m_AudioVolume * engine::Time::deltaTime() / FADE_TIME; }

void AudioSourceFadeOutPlayHandler::StartChange() {
    AddUpdater(m_FadeOutStep);
    m_bDoFadeOutUpdate = true;
}

void AudioSourceFadeOutPlayHandler::Play(const AudioClipPtr& clip, bool bLoop) {
    ZY_HOTFIX("AudioSourceFadeOutPlayHandler.Play", clip, bLoop);
    engine::AudioSource* source = m_AudioSource.get();
    if (!source) return;
    if (!source->clip()) {
        // An empty source starts at once. After a stop fade it stands at 0: with no
        // fade running, it takes the music volume back so the music is heard.
        if (!m_bDoFadeOutUpdate && !m_bDoFadeOutStopUpdate) source->SetVolume(m_AudioVolume);
        PlayOn(source, clip, bLoop);
        return;
    }
    if (SameClipName(source, clip)) return;
    m_clip = clip;
    m_bLoop = bLoop;
    // During a change the last clip asked for wins; the running fades take it.
    if (!m_bDoFadeOutUpdate) StartChange();
}

void AudioSourceFadeOutPlayHandler::DoFadeOutUpdate() {
    engine::AudioSource* source = m_AudioSource.get();
    if (!source) {
        RemoveUpdater(m_FadeOutStep);
        m_bDoFadeOutUpdate = false;
        return;
    }
    if (source->volume() > 0) {
        source->SetVolume(source->volume() - FadeStep());
        return;
    }
    PlayOn(source, m_clip, m_bLoop);
    m_clip.reset();
    RemoveUpdater(m_FadeOutStep);
    AddUpdater(m_FadeInStep);
}

void AudioSourceFadeOutPlayHandler::DoFadeInUpdate() {
    // A stop fade lowers by the same step: raising against it would hold the music
    // where it is for ever. The stop goes first; this fade then ends as usual.
    if (m_bDoFadeOutStopUpdate) return;
    engine::AudioSource* source = m_AudioSource.get();
    if (source && m_AudioVolume > source->volume()) {
        source->SetVolume(source->volume() + FadeStep());
        return;
    }
    if (source) source->SetVolume(m_AudioVolume);
    RemoveUpdater(m_FadeInStep);
    m_bDoFadeOutUpdate = false;
    if (m_bAudioVolumeChanged) {
        m_bAudioVolumeChanged = false;
        SetAudioVolume(m_AudioVolumeTemp);
    }
    // A clip asked for while this fade-in ran is still owed: change to it now.
    if (m_clip && source) StartChange();
}

void AudioSourceFadeOutPlayHandler::Stop() {
    ZY_HOTFIX("AudioSourceFadeOutPlayHandler.Stop");
    if (m_bDoFadeOutStopUpdate) return;
    AddUpdater(m_FadeOutStopStep);
    m_bDoFadeOutStopUpdate = true;
}

void AudioSourceFadeOutPlayHandler::DoFadeOutStopUpdate() {
    engine::AudioSource* source = m_AudioSource.get();
    if (source && source->volume() > 0) {
        source->SetVolume(source->volume() - FadeStep());
        return;
    }
    ResetSource(source);
    m_clip.reset();
    RemoveUpdater(m_FadeOutStopStep);
    m_bDoFadeOutStopUpdate = false;
}

void AudioSourceFadeOutPlayHandler::SetAudioVolume(float volume) {
    ZY_HOTFIX("AudioSourceFadeOutPlayHandler.SetAudioVolume", volume);
    m_AudioVolumeTemp = volume;
    if (m_bDoFadeOutUpdate) {
        // The running change keeps aiming at the old volume; this one applies when it ends.
        m_bAudioVolumeChanged = true;
        return;
    }
    m_AudioVolume = volume;
    if (auto* s = m_AudioSource.get()) s->SetVolume(volume);
}

void AudioSourceFadeOutPlayHandler::PlayOneShot(const AudioClipPtr& clip) {
    ZY_HOTFIX("AudioSourceFadeOutPlayHandler.PlayOneShot", clip);
    if (auto* s = m_SoundSource.get(); s && clip) s->PlayOneShot(clip, m_SoundVolume);
}
