/*
 * Cross-fades music between two sources, hands sounds over between up to two others and plays
 * voices on up to two more. An operation starts or swaps sources at once and leaves the gradual
 * part to fade steps in the manager's updater chain; each step takes itself out when its fade is
 * done. Music and sound roles are references that get swapped, so a step acts on whichever source
 * holds the role when it runs, not on the one that held it when the step was added. Init must
 * succeed first, as it assigns the sources and the manager.
 */
#include "client/audio/AudioSourceCrossFaderHandler.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using Self = AudioSourceCrossFaderHandler;

// Each step is built once and kept, so the value passed for removal equals the one that was added.
AudioSourceCrossFaderHandler::Steps::Steps(AudioSourceCrossFaderHandler* h)
    : FadeInPrimaryUpdate(h, &Self::DoFadeInPrimaryUpdate),
      FadeOutSecondlyUpdate(h, &Self::DoFadeOutSecondlyUpdate),
      FadeOutPrimaryUpdateNoStop(h, &Self::DoFadeOutPrimaryUpdateNoStop),
      FadeOutSource2UpdateNoStop(h, &Self::DoFadeOutSource2UpdateNoStop),
      FadeInSource2Update(h, &Self::DoFadeInSource2Update),
      FadeInSoundUpdate(h, &Self::DoFadeInSoundUpdate),
      FadeOutSound2Update(h, &Self::DoFadeOutSound2Update),
      FadeOutVoiceUpdate(h, &Self::DoFadeOutVoiceUpdate) {}

AudioSourceCrossFaderHandler::AudioSourceCrossFaderHandler(float audioFadeTime, float soundFadeTime)
    : x_AudioFadeTime(audioFadeTime), x_SoundFadeTime(soundFadeTime), m_Steps(this) {}

bool AudioSourceCrossFaderHandler::Init(const std::vector<engine::AudioSource*>* sources, IAudioMgr* audioMgr) {
    ZY_HOTFIX_R("AudioSourceCrossFaderHandler.Init", sources, audioMgr);
    // The first three sources are required: two for music, one for sounds. The fourth and fifth
    // carry voices and the sixth is the second sound source, so a group of four has one voice
    // source and no sound handover.
    if (!sources || !audioMgr || sources->size() <= 2 || !(*sources)[0] || !(*sources)[1] || !(*sources)[2]) {
        engine::Debug::LogError("AudioSourceCrossFaderHandler Init failed !!");
        return false;
    }
    const auto& list = *sources;
    m_AudioMgr = audioMgr;
    m_AudioSource = list[0];
    m_AudioSource2 = list[1];
    m_SoundSource = list[2];
    if (list.size() >= 4) m_VoiceSource = list[3];
    if (list.size() >= 5) m_VoiceSource2 = list[4];
    if (list.size() >= 6) m_SoundSource2 = list[5];
    m_AudioVolume = list[0]->volume();
    m_SoundVolume = list[2]->volume();
    // Silenced so that the first music fades in from 0. This has to follow the two volume reads
    // above, which would otherwise store 0 as the music volume. The first sound source is left out
    // and keeps its volume.
    for (engine::AudioSource* s : {m_AudioSource.get(), m_AudioSource2.get(), m_VoiceSource.get(),
                                   m_VoiceSource2.get(), m_SoundSource2.get()})
        if (s) s->SetVolume(0.0f);
    m_PrimaryAudioSource = m_AudioSource;
    m_SecondlyAudioSource = m_AudioSource2;
    return true;
}

// The change for one frame: a target of 0.6 over 1.5 s at 0.02 s per frame gives 0.008, so the
// full way takes about 75 frames. The fixed step keeps a fade moving when the stored volume is 0,
// where the product would never lower anything.
float AudioSourceCrossFaderHandler::FadeStep(float target, float fadeTime) {
    const float step = target * engine::Time::deltaTime() / fadeTime;
    return step > 0 ? step : 0.015f;  // also when 0 / 0 gives no number
}

// Returns true when done. The last raise may overshoot; the call after it sets the exact target. A
// source already above the target drops to it at once, and a missing source counts as done so that
// its step leaves the chain.
bool AudioSourceCrossFaderHandler::FadeIn(engine::AudioSource* source, float target, float fadeTime) {
    if (!source) return true;
    if (target > source->volume()) {
        source->SetVolume(source->volume() + FadeStep(target, fadeTime));
        return false;
    }
    source->SetVolume(target);
    return true;
}

// Fades towards 0; target only sets the speed. A source that starts at half the target is
// therefore silent after about half the fade time. The end is reported by the call after the one
// that reached 0.
bool AudioSourceCrossFaderHandler::FadeOut(engine::AudioSource* source, float target, float fadeTime) {
    if (!source) return true;
    if (source->volume() > 0) {
        source->SetVolume(source->volume() - FadeStep(target, fadeTime));
        return false;
    }
    return true;
}

// --- fade steps ----------------------------------------------------------------

void AudioSourceCrossFaderHandler::DoFadeInPrimaryUpdate() {
    if (FadeIn(m_PrimaryAudioSource.get(), m_AudioVolume, x_AudioFadeTime))
        RemoveUpdater(m_Steps.FadeInPrimaryUpdate);
}

void AudioSourceCrossFaderHandler::DoFadeOutSecondlyUpdate() {
    if (!FadeOut(m_SecondlyAudioSource.get(), m_AudioVolume, x_AudioFadeTime)) return;
    // Clearing the clip makes the source available again for the next change of music.
    StopFully(m_SecondlyAudioSource.get());
    RemoveUpdater(m_Steps.FadeOutSecondlyUpdate);
}

void AudioSourceCrossFaderHandler::DoFadeOutPrimaryUpdateNoStop() {
    if (!FadeOut(m_PrimaryAudioSource.get(), m_AudioVolume, x_AudioFadeTime)) return;
    // Paused, not stopped: clip and position stay, so UnPause can resume the music.
    if (auto* s = m_PrimaryAudioSource.get()) s->Pause();
    RemoveUpdater(m_Steps.FadeOutPrimaryUpdateNoStop);
}

void AudioSourceCrossFaderHandler::DoFadeOutSource2UpdateNoStop() {
    if (!FadeOut(m_AudioSource2.get(), m_SoundVolume, x_SoundFadeTime)) return;
    if (auto* s = m_AudioSource2.get()) s->Pause();
    RemoveUpdater(m_Steps.FadeOutSource2UpdateNoStop);
}

void AudioSourceCrossFaderHandler::DoFadeInSource2Update() {
    if (FadeIn(m_AudioSource2.get(), m_SoundVolume, x_SoundFadeTime))
        RemoveUpdater(m_Steps.FadeInSource2Update);
}

void AudioSourceCrossFaderHandler::DoFadeInSoundUpdate() {
    if (FadeIn(m_SoundSource.get(), m_SoundVolume, x_SoundFadeTime))
        RemoveUpdater(m_Steps.FadeInSoundUpdate);
}

void AudioSourceCrossFaderHandler::DoFadeOutSound2Update() {
    if (!FadeOut(m_SoundSource2.get(), m_SoundVolume, x_SoundFadeTime)) return;
    // This leaves the source at volume 0; PlaySound and StopSound set the volume again when a swap
    // makes it the sound source.
    StopFully(m_SoundSource2.get());
    RemoveUpdater(m_Steps.FadeOutSound2Update);
}

void AudioSourceCrossFaderHandler::DoFadeOutVoiceUpdate() {
    // The voice fade time is 0: the step is unbounded (silent at the first run)
    // unless the sound volume or the frame time is 0, then 0.015 per frame.
    const float step = FadeStep(m_SoundVolume, x_VoiceFadeTime);
    bool lowered = false;
    for (engine::AudioSource* s : {m_VoiceSource.get(), m_VoiceSource2.get()}) {
        if (s && s->volume() > 0) {
            s->SetVolume(s->volume() - step);
            lowered = true;
        }
    }
    // A run that still lowered a source leaves the stop to the next one, so even an unbounded step
    // needs two runs: one to silence, one to stop the sources and leave the chain.
    if (lowered) return;
    StopFully(m_VoiceSource.get());
    StopFully(m_VoiceSource2.get());
    RemoveUpdater(m_Steps.FadeOutVoiceUpdate);
}

// --- operations ----------------------------------------------------------------

void AudioSourceCrossFaderHandler::SwapMusicRoles() { std::swap(m_PrimaryAudioSource, m_SecondlyAudioSource); }

void AudioSourceCrossFaderHandler::ResetPlay() {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.ResetPlay");
    for (engine::AudioSource* s : {m_PrimaryAudioSource.get(), m_SecondlyAudioSource.get(), m_AudioSource2.get(),
                                   m_VoiceSource.get(), m_VoiceSource2.get(), m_SoundSource2.get()})
        ResetSource(s);
}

// An available primary source takes the clip directly. Otherwise the two sources change roles:
// with A playing on the first source, B starts on the second and fades in while A fades out on the
// first.
void AudioSourceCrossFaderHandler::Play(const AudioClipPtr& clip, bool bLoop) {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.Play", clip, bLoop);
    if (IsPrimaryAvailable()) {
        PlayOn(m_PrimaryAudioSource.get(), clip, bLoop);
        AddUpdater(m_Steps.FadeInPrimaryUpdate);
        return;
    }
    // Asking again for the music that is playing neither restarts it nor changes its loop flag.
    if (SameClipName(m_PrimaryAudioSource.get(), clip)) return;
    // A third clip arriving during a cross-fade needs the source that is still fading out, so that
    // older music is cut here. The new clip then fades in from the volume left on the source.
    if (auto* s = m_SecondlyAudioSource.get(); s && !IsAvailable(s)) s->Stop();  // clip and volume stay
    // Must come before the play call and the steps, which all go by role.
    SwapMusicRoles();
    PlayOn(m_PrimaryAudioSource.get(), clip, bLoop);
    AddUpdater(m_Steps.FadeInPrimaryUpdate);
    AddUpdater(m_Steps.FadeOutSecondlyUpdate);
}

void AudioSourceCrossFaderHandler::Stop() {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.Stop");
    // The running music becomes the secondary one, which the fade-out step works on. The new
    // primary is emptied at once, so the next Play can start there while the old music is still
    // fading.
    SwapMusicRoles();
    StopFully(m_PrimaryAudioSource.get());
    AddUpdater(m_Steps.FadeOutSecondlyUpdate);
}

void AudioSourceCrossFaderHandler::Pause() {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.Pause");
    // These times replace the constructor's and also apply to later fades, until UnPause sets its
    // own.
    x_AudioFadeTime = 5.0f;
    x_SoundFadeTime = 5.0f;
    // A fade-in still running would raise by the very step this lowers by, and hold
    // the music for ever instead of pausing it: the pause fade takes over.
    RemoveAllUpdaters(m_Steps.FadeInPrimaryUpdate);
    RemoveAllUpdaters(m_Steps.FadeInSource2Update);
    AddUpdater(m_Steps.FadeOutSource2UpdateNoStop);
    AddUpdater(m_Steps.FadeOutPrimaryUpdateNoStop);
}

void AudioSourceCrossFaderHandler::UnPause() {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.UnPause");
    x_AudioFadeTime = 1.5f;
    x_SoundFadeTime = 1.5f;
    // Likewise a pause fade still running: left in, it would pause the music after the resume.
    RemoveAllUpdaters(m_Steps.FadeOutPrimaryUpdateNoStop);
    RemoveAllUpdaters(m_Steps.FadeOutSource2UpdateNoStop);
    // Resumed before the fade-in steps are added, at whatever volume the pause fade had reached;
    // the music rises from there.
    if (auto* s = m_PrimaryAudioSource.get()) s->UnPause();
    if (auto* s = m_AudioSource2.get()) s->UnPause();
    AddUpdater(m_Steps.FadeInSource2Update);
    AddUpdater(m_Steps.FadeInPrimaryUpdate);
}

void AudioSourceCrossFaderHandler::PlaySound(const AudioClipPtr& clip) {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.PlaySound", clip);
    if (!m_SoundSource || !clip) return;
    if (IsSoundSourceAvailable()) {
        PlayOn(m_SoundSource.get(), clip, false, m_SoundVolume);
        AddUpdater(m_Steps.FadeInSoundUpdate);
        return;
    }
    if (!m_SoundSource2) {
        // No second sound source to hand over to: the new sound cuts the old one.
        PlayOn(m_SoundSource.get(), clip, false, m_SoundVolume);
        AddUpdater(m_Steps.FadeInSoundUpdate);
        return;
    }
    // The old sound moves to the second reference, where the fade-out step ends it, while the new
    // one starts at once at the full sound volume.
    std::swap(m_SoundSource, m_SoundSource2);
    PlayOn(m_SoundSource.get(), clip, false, m_SoundVolume);
    AddUpdater(m_Steps.FadeInSoundUpdate);
    AddUpdater(m_Steps.FadeOutSound2Update);
}

void AudioSourceCrossFaderHandler::StopSound() {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.StopSound");
    if (!m_SoundSource2) {
        // Nothing to fade out on: the sound stops at once.
        ResetSource(m_SoundSource.get());
        if (auto* s = m_SoundSource.get()) s->SetVolume(m_SoundVolume);
        return;
    }
    // The running sound moves to the second reference to fade out. The source taking its place may
    // stand at 0 after an earlier fade, so its volume is restored below; one-shots play through it
    // and would be silent otherwise.
    std::swap(m_SoundSource, m_SoundSource2);
    ResetSource(m_SoundSource.get());
    if (auto* s = m_SoundSource.get()) s->SetVolume(m_SoundVolume);
    AddUpdater(m_Steps.FadeOutSound2Update);
}

void AudioSourceCrossFaderHandler::PlayVoice(const AudioClipPtr& clip) {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.PlayVoice", clip);
    if (!m_VoiceSource || !clip) return;
    engine::AudioSource* target = nullptr;
    // The first free voice source is taken. When both are busy the first one is cut: with A and B
    // speaking, C replaces A and B goes on.
    if (IsVoiceSourceAvailable()) {
        target = m_VoiceSource.get();
    } else if (m_VoiceSource2 && IsVoiceSource2Available()) {
        target = m_VoiceSource2.get();
    } else {
        target = m_VoiceSource.get();
        ResetSource(target);
    }
    PlayOn(target, clip, false, m_SoundVolume);
    // A fade pending from StopVoice works on both voice sources and would silence the voice just
    // started.
    RemoveUpdater(m_Steps.FadeOutVoiceUpdate);
}

void AudioSourceCrossFaderHandler::StopVoice() {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.StopVoice");
    // Nothing stops here; the step does that in the manager's next passes. Testing the first voice
    // source is enough, because Init never assigns the second without it.
    if (m_VoiceSource) AddUpdater(m_Steps.FadeOutVoiceUpdate);
}

void AudioSourceCrossFaderHandler::SetAudioVolume(float volume) {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.SetAudioVolume", volume);
    m_AudioVolume = volume;
    // Takes effect at once, even during a fade-in, whose step then finds its target reached. The
    // secondary source is left to its fade-out.
    if (auto* s = m_PrimaryAudioSource.get()) s->SetVolume(volume);
}

void AudioSourceCrossFaderHandler::PlayOneShot(const AudioClipPtr& clip) {
    ZY_HOTFIX("AudioSourceCrossFaderHandler.PlayOneShot", clip);
    // Sounds have a source apart from the music here, so the base class's ratio to the music
    // volume does not enter.
    if (auto* s = m_SoundSource.get(); s && clip) s->PlayOneShot(clip, m_SoundVolume);
}
