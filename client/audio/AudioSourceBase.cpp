/*
 * Drives a group's music and one-shots on a single source, and supplies the defaults and source
 * helpers other handlers build on. Init has to succeed first: it points the music and the sound
 * reference at the first source and takes that source's volume for both stored volumes. The
 * operations then act through these references and skip a source that is gone.
 */
#include "client/audio/AudioSourceBase.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/HotPatch.h"

// The checks come before the first assignment, so a refused call leaves the handler unchanged.
bool AudioSourceBase::Init(const std::vector<engine::AudioSource*>* sources, IAudioMgr* audioMgr) {
    ZY_HOTFIX_R("AudioSourceBase.Init", sources, audioMgr);
    if (!sources || !audioMgr || sources->empty() || !sources->front()) return false;
    m_AudioMgr = audioMgr;
    m_AudioSource = sources->front();
    m_SoundSource = sources->front();
    m_AudioVolume = m_AudioSource->volume();
    m_SoundVolume = m_SoundSource->volume();
    return true;
}

void AudioSourceBase::ResetPlay() {
    ZY_HOTFIX("AudioSourceBase.ResetPlay");
    ResetSource(m_AudioSource);
    // Matters only when a derived handler has a separate sound source; after this class's Init
    // both references name the same one.
    if (auto* s = m_SoundSource.get()) s->Stop();
}

void AudioSourceBase::Play(const AudioClipPtr& clip, bool bLoop) {
    ZY_HOTFIX("AudioSourceBase.Play", clip, bLoop);
    PlayOn(m_AudioSource, clip, bLoop);
}

void AudioSourceBase::Stop() {
    ZY_HOTFIX("AudioSourceBase.Stop");
    ResetSource(m_AudioSource);
    if (auto* s = m_SoundSource.get()) s->Stop();
}

void AudioSourceBase::Pause() {
    ZY_HOTFIX("AudioSourceBase.Pause");
    if (auto* s = m_AudioSource.get()) s->Pause();
}

void AudioSourceBase::UnPause() {
    ZY_HOTFIX("AudioSourceBase.UnPause");
    if (auto* s = m_AudioSource.get()) s->UnPause();
}

// One- and two-source groups carry no sound handover and no voices.
void AudioSourceBase::PlaySound(const AudioClipPtr&) {}
void AudioSourceBase::StopSound() {}
void AudioSourceBase::PlayVoice(const AudioClipPtr&) {}
void AudioSourceBase::StopVoice() {}

void AudioSourceBase::SetAudioVolume(float volume) {
    ZY_HOTFIX("AudioSourceBase.SetAudioVolume", volume);
    m_AudioVolume = volume;
    if (auto* s = m_AudioSource.get()) s->SetVolume(volume);
}

void AudioSourceBase::SetSoundVolume(float volume) {
    ZY_HOTFIX("AudioSourceBase.SetSoundVolume", volume);
    m_SoundVolume = volume;
    if (auto* s = m_SoundSource.get()) s->SetVolume(volume);
}

void AudioSourceBase::PlayOneShot(const AudioClipPtr& clip) {
    ZY_HOTFIX("AudioSourceBase.PlayOneShot", clip);
    // The one source stands at the music volume: scaled, the shot sounds at the sound volume.
    if (auto* s = m_SoundSource.get(); s && clip) s->PlayOneShot(clip, SoundScale());
}

bool AudioSourceBase::IsVoiceEnd() {
    ZY_HOTFIX_R("AudioSourceBase.IsVoiceEnd");
    const engine::AudioSource* voice = m_VoiceSource.get();
    // Without a voice source the voice counts as ended, so a caller waiting for the end is not
    // held up.
    return !voice || !voice->isPlaying();
}

// With music at 0.8 and sound at 0.4 the scale is 0.5, and 0.8 * 0.5 gives the wanted 0.4. The
// test also keeps a music volume of 0 out of the division.
float AudioSourceBase::SoundScale() const { return m_AudioVolume > 0 ? m_SoundVolume / m_AudioVolume : 0.0f; }

std::string AudioSourceBase::Name() const {
    const engine::AudioSource* s = m_AudioSource.get();
    return s ? s->name() : std::string();
}

void AudioSourceBase::PlayOn(engine::AudioSource* source, const AudioClipPtr& clip, bool bLoop) {
    if (!source) return;
    source->SetClip(clip);
    source->SetLoop(bLoop);
    source->Play();
}

void AudioSourceBase::PlayOn(engine::AudioSource* source, const AudioClipPtr& clip, bool bLoop, float volume) {
    if (!source) return;
    source->SetClip(clip);
    source->SetLoop(bLoop);
    // Set before the start, since a source that was faded out may still stand at 0.
    source->SetVolume(volume);
    source->Play();
}

void AudioSourceBase::StopFully(engine::AudioSource* source) {
    if (!source) return;
    // Leaves the source silent, so a later play that sets no volume starts from 0 and can be faded
    // in.
    source->SetVolume(0.0f);
    source->Stop();
    source->SetClip(nullptr);
}

void AudioSourceBase::ResetSource(engine::AudioSource* source) {
    if (!source) return;
    source->Stop();
    source->SetClip(nullptr);
}

bool AudioSourceBase::IsAvailable(const engine::AudioSource* source) {
    // Null answers false, so "not available" does not prove that there is a source; callers test
    // for null themselves.
    return source && (!source->clip() || !source->isPlaying());
}

bool AudioSourceBase::SameClipName(const engine::AudioSource* source, const AudioClipPtr& clip) {
    // Compares names, not pointers: two clip objects with one name count as the same clip, and a
    // missing clip matches nothing.
    return source && source->clip() && clip && source->clip()->name() == clip->name();
}
