/*
 * Routes music, sounds and voices to one playback handler per source group and switches the mixer
 * snapshots. Init fills the tables from the child objects, and the static calls then reach the
 * manager through ms_Mgr and a handler by group name. StatusChange sets the snapshot name, status
 * and main audio group together, and calls that name no group go by these. Clips given by name
 * come from the resource loader, at once or in a later callback. Each frame Update runs the
 * updater chain, then the play sequence.
 */
#include "client/audio/AudioMgr.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioSourceCrossFaderHandler.h"
#include "client/audio/AudioSourceFadeOutPlayHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "engine/text/Format.h"

// Indexed by enumeration value and used as the key for both snapshots and source groups. The order
// must therefore follow the enumerations, and the texts must match the names in the mixers and on
// the child objects.
const std::array<std::string, 3> AudioMgr::SnapshotName = {"Global", "UI", "MainStage"};
// A handle, not a raw pointer: a destroyed manager reads as none instead of dangling.
engine::Ref<AudioMgr> AudioMgr::ms_Mgr;

namespace {

// The member names of both enumerations, which name the snapshots and groups.
const std::string* MemberName(int32_t value) {
    // Callers cast their enumeration to an integer, so any value can arrive: 1 gives "UI", while
    // -1 and 3 give null, which they treat as no such group.
    if (value < 0 || value >= static_cast<int32_t>(AudioMgr::SnapshotName.size())) return nullptr;
    return &AudioMgr::SnapshotName[static_cast<size_t>(value)];
}

// The player's volumes as the device-settings store keeps them: it writes each
// change to these stored settings at once, so they always hold the player's choice.
float StoredVolume(const char* key) { return engine::PlayerPrefs::GetFloat(key, 0.5f); }

}  // namespace

// --- creation --------------------------------------------------------------------

void AudioMgr::Awake() {
    // Must come first: the volume setters are static and go through ms_Mgr to the handler table,
    // so before Init they would change nothing.
    Init();
    SetSoundVolume(StoredVolume("SoundVolume"));
    SetAudioVolume(StoredVolume("BGMVolume"));
}

void AudioMgr::Init() {
    ZY_HOTFIX("AudioMgr.Init");
    AudioUpdater.reserve(32);
    m_UpdaterAdded.reserve(16);
    ms_Mgr = this;
    engine::DontDestroyOnLoad(gameObject());

    engine::GameObject* self = gameObject();
    for (size_t i = 0; i < self->childCount(); ++i) {
        engine::GameObject* child = self->GetChild(i);
        std::vector<engine::AudioSource*> sources;
        child->GetComponents(sources);
        if (sources.empty()) continue;
        // The first source's name stands for all sources of the child. The calls that take an
        // enumeration value find the group only if this name is one of SnapshotName.
        const std::string& name = sources.front()->name();
        if (m_AudioSource.Contains(name)) {
            engine::Debug::LogWarning(engine::Format("AudioMgr: a second source group named {0} is left out", name));
            continue;
        }
        if (const auto& output = sources.front()->outputAudioMixerGroup()) {
            auto mixer = output->audioMixer();
            // Groups may share a mixer, so mixers are compared by name and listed once, in the
            // order the children bring them. The first one is special: the group table below and
            // SetVolume use no other.
            const bool known = std::any_of(m_Mixer.begin(), m_Mixer.end(),
                                           [&](const auto& m) { return m->name() == mixer->name(); });
            if (!known) m_Mixer.push_back(std::move(mixer));
        }
        m_AudioSource.Set(name, std::move(sources));
    }
    if (!m_Mixer.empty())
        for (auto& group : m_Mixer.front()->FindMatchingGroups("")) m_AudioGroup.TryAdd(group->name(), group);
    // Unlike the groups, snapshots are looked for in every mixer.
    for (auto& mixer : m_Mixer)
        for (const std::string& name : SnapshotName)
            if (auto snapshot = mixer->FindSnapshot(name)) m_Snapshot.TryAdd(name, std::move(snapshot));
    // A separate pass, after all groups are stored, because each handler is given the address of
    // the source list inside m_AudioSource. A handler whose Init fails is dropped, and its group
    // then behaves as if it did not exist.
    for (auto& [name, sources] : m_AudioSource) {
        auto handler = PickSourceHandler(sources.size());
        if (handler && handler->Init(&sources, this)) m_AudioSourceHandler.Set(name, std::move(handler));
    }
}

// The number of sources alone decides how a group plays: the fading handlers are chosen only where
// there is more than one source to work with.
std::unique_ptr<AudioSourceBase> AudioMgr::PickSourceHandler(size_t sourceCount) {
    if (sourceCount == 1) return std::make_unique<AudioSourceBaseHandler>();
    if (sourceCount == 2) return std::make_unique<AudioSourceFadeOutPlayHandler>();
    if (sourceCount >= 3) return std::make_unique<AudioSourceCrossFaderHandler>(1.5f, 1.0f);
    return nullptr;
}

// Null for an unknown name as well as for a group whose handler was dropped in Init, so every
// caller has to check.
AudioSourceBase* AudioMgr::GetHandler(const std::string& groupName) const {
    const auto* h = m_AudioSourceHandler.Find(groupName);
    return h ? h->get() : nullptr;
}

AudioSourceBase* AudioMgr::GetHandler(EAudioMgrMainAudioName group) const {
    const std::string* name = MemberName(static_cast<int32_t>(group));
    return name ? GetHandler(*name) : nullptr;
}

// --- the frame -----------------------------------------------------------------

void AudioMgr::AddAudioUpdater(const UpdateEventHandler& step) {
    // During the pass Update is iterating over AudioUpdater, and a push_back could reallocate it
    // under the loop; the step waits in m_UpdaterAdded until the pass is over.
    if (m_InUpdaterPass)
        m_UpdaterAdded.push_back(step);
    else
        AudioUpdater.push_back(Updater{step, false});
}

// Takes out one entry per call, the newest equal one: removing A from A, B, A leaves A, B. A step
// added and removed within one pass never runs.
bool AudioMgr::RemoveAudioUpdater(const UpdateEventHandler& step) {
    // The last equal entry: those added during this pass come last.
    for (size_t i = m_UpdaterAdded.size(); i-- > 0;) {
        if (m_UpdaterAdded[i] == step) {
            m_UpdaterAdded.erase(m_UpdaterAdded.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    for (size_t i = AudioUpdater.size(); i-- > 0;) {
        Updater& u = AudioUpdater[i];
        // Entries already marked are passed over, so two removals during one pass take out two
        // equal steps and do not mark the same one twice.
        if (u.removed || !(u.step == step)) continue;
        if (m_InUpdaterPass) {
            // Erasing here would shift the elements Update is iterating over, so the entry is only
            // marked and Update erases it after the pass.
            u.removed = true;
            m_UpdaterDirty = true;
        } else {
            AudioUpdater.erase(AudioUpdater.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
    }
    return false;
}

// Counts the chain as it will stand after the pass: waiting steps are included, marked ones are
// not.
size_t AudioMgr::UpdaterCount() const {
    size_t n = m_UpdaterAdded.size();
    for (const Updater& u : AudioUpdater) n += !u.removed;
    return n;
}

void AudioMgr::Update() {
    // The chain as it stood when the pass began: a step added during the pass first
    // runs next frame; one taken out during the pass still runs if it comes later.
    m_InUpdaterPass = true;
    for (Updater& u : AudioUpdater) u.step();
    m_InUpdaterPass = false;
    if (m_UpdaterDirty) {
        m_UpdaterDirty = false;
        std::erase_if(AudioUpdater, [](const Updater& u) { return u.removed; });
    }
    if (!m_UpdaterAdded.empty()) {
        for (auto& step : m_UpdaterAdded) AudioUpdater.push_back(Updater{std::move(step), false});
        m_UpdaterAdded.clear();
    }
    // Runs after the chain, so the play sequence works with what this frame's steps have done.
    UpdatePlaySequence();
}

// --- status ----------------------------------------------------------------------

AudioMgr* AudioMgr::GetInstance() { return ms_Mgr.get(); }
bool AudioMgr::IsValid() { return ms_Mgr.get() != nullptr; }

// Without a manager this gives an empty string, while Status and MainAudio give Global, the same
// as a real state; only IsValid tells the two apart.
std::string AudioMgr::Snapshot() {
    AudioMgr* mgr = GetInstance();
    return mgr ? mgr->m_SnapshotName : std::string();
}
EAudioMgrStatusName AudioMgr::Status() {
    AudioMgr* mgr = GetInstance();
    return mgr ? mgr->m_StatusName : EAudioMgrStatusName::Global;
}
EAudioMgrMainAudioName AudioMgr::MainAudio() {
    AudioMgr* mgr = GetInstance();
    return mgr ? mgr->m_MainAudioName : EAudioMgrMainAudioName::Global;
}

// Every check comes before the first change, so an unknown status or a missing snapshot leaves the
// current state as it was.
void AudioMgr::StatusChange(EAudioMgrStatusName status, bool bResetThenPlay, float timeToReach) {
    ZY_HOTFIX_S("AudioMgr.StatusChange", status, bResetThenPlay, timeToReach);
    AudioMgr* mgr = GetInstance();
    if (!mgr) return;
    const std::string* name = MemberName(static_cast<int32_t>(status));
    if (!name) return;
    auto* snapshot = mgr->m_Snapshot.Find(*name);
    if (!snapshot) return;
    if (bResetThenPlay)
        if (AudioSourceBase* h = mgr->GetHandler(*name)) h->ResetPlay();
    (*snapshot)->TransitionTo(timeToReach);
    mgr->m_SnapshotName = *name;
    mgr->m_StatusName = status;
    // The cast holds because both enumerations have the same members in the same order, as
    // MemberName also relies on.
    mgr->m_MainAudioName = static_cast<EAudioMgrMainAudioName>(status);
}

// --- music -------------------------------------------------------------------------

namespace {
void RequestMusic(EAudioMgrMainAudioName group, const std::string& clipName, bool bLoopPlay) {
    ILoadAdapter* loader = ResourceLoader::Adapter();
    if (!loader) {
        engine::Debug::LogError(engine::Format("AudioMgr: no resource loader to load {0}", clipName));
        return;
    }
    // The loader calls back only with a clip: at once when cached, else when its audio batch completes.
    loader->RequestAudio(clipName, [group, bLoopPlay](std::shared_ptr<engine::AudioClip> clip) {
        AudioMgr::PlayAudio(group, clip, bLoopPlay);
    });
}
}  // namespace

void AudioMgr::PlayUIAudio(const std::string& clipName, bool bLoopPlay) {
    ZY_HOTFIX_S("AudioMgr.PlayUIAudio", clipName, bLoopPlay);
    if (!IsValid()) return;
    // The switch happens at once, without waiting for the clip. Should the snapshot be missing,
    // the status stays as it was, but the music is still requested for the UI group.
    StatusChange(EAudioMgrStatusName::UI, false, 0.0f);
    RequestMusic(EAudioMgrMainAudioName::UI, clipName, bLoopPlay);
}

void AudioMgr::PlayMainStageAudio(const std::string& clipName, bool bLoopPlay) {
    ZY_HOTFIX_S("AudioMgr.PlayMainStageAudio", clipName, bLoopPlay);
    if (!IsValid()) return;
    StatusChange(EAudioMgrStatusName::MainStage, false, 0.0f);
    RequestMusic(EAudioMgrMainAudioName::MainStage, clipName, bLoopPlay);
}

// True means that a handler took the clip; false means there is no manager or no handler for the
// group. StopAudio, PauseAudio and UnPauseAudio report in the same way.
bool AudioMgr::PlayAudio(EAudioMgrMainAudioName group, const AudioClipPtr& clip, bool bLoop) {
    ZY_HOTFIX_SR("AudioMgr.PlayAudio", group, clip, bLoop);
    AudioMgr* mgr = GetInstance();
    AudioSourceBase* h = mgr ? mgr->GetHandler(group) : nullptr;
    if (!h) return false;
    h->Play(clip, bLoop);
    return true;
}

bool AudioMgr::StopAudio(EAudioMgrMainAudioName group) {
    ZY_HOTFIX_SR("AudioMgr.StopAudio", group);
    AudioMgr* mgr = GetInstance();
    AudioSourceBase* h = mgr ? mgr->GetHandler(group) : nullptr;
    if (!h) return false;
    h->Stop();
    return true;
}

bool AudioMgr::PauseAudio(EAudioMgrMainAudioName group) {
    ZY_HOTFIX_SR("AudioMgr.PauseAudio", group);
    AudioMgr* mgr = GetInstance();
    AudioSourceBase* h = mgr ? mgr->GetHandler(group) : nullptr;
    if (!h) return false;
    h->Pause();
    return true;
}

bool AudioMgr::UnPauseAudio(EAudioMgrMainAudioName group) {
    ZY_HOTFIX_SR("AudioMgr.UnPauseAudio", group);
    AudioMgr* mgr = GetInstance();
    AudioSourceBase* h = mgr ? mgr->GetHandler(group) : nullptr;
    if (!h) return false;
    h->UnPause();
    return true;
}

// --- sounds and voices ---------------------------------------------------------------

bool AudioMgr::PlayByName(const std::string& clipName, void (AudioSourceBase::*play)(const AudioClipPtr&)) {
    AudioMgr* mgr = GetInstance();
    // The handler is chosen now, so a sound that loads late still plays in the group that was
    // current when it was asked for.
    AudioSourceBase* handler = mgr ? mgr->GetHandler(mgr->m_MainAudioName) : nullptr;
    if (!handler) return false;
    // The result only tells whether there is a handler to play on. An empty name, a missing loader
    // or a clip that fails to load later therefore still counts as true.
    if (clipName.empty()) return true;
    ILoadAdapter* loader = ResourceLoader::Adapter();
    if (!loader) {
        engine::Debug::LogError(engine::Format("AudioMgr: no resource loader to load {0}", clipName));
        return true;
    }
    if (auto clip = loader->FetchAudio(clipName)) {
        (handler->*play)(clip);
        return true;
    }
    // A batch of its own: each uncached play is answered, even two of one name.
    IAsyncRequestLoad* batch = loader->AsyncRequestLoad(true);
    batch->AddAudio(clipName);
    // Goes into the callback beside the raw handler pointer, which is owned by the manager's table
    // and is valid only while the manager lives.
    engine::Ref<AudioMgr> owner(mgr);
    batch->Callback([owner, handler, play, clipName](IRequestAsset& done) {
        if (!owner) return;  // the handler went with its manager
        RequestItem* item = done.Item(clipName);
        // An item that is missing or is not an audio clip gives null, and nothing is played.
        auto clip = item ? item->Cast<engine::AudioClip>() : nullptr;
        if (clip) (handler->*play)(clip);
    });
    return true;
}

bool AudioMgr::PlaySound(const std::string& clipName) {
    ZY_HOTFIX_SR("AudioMgr.PlaySound", clipName);
    return PlayByName(clipName, &AudioSourceBase::PlaySound);
}

// Acts on the current main audio group only; a sound started before a status change belongs to the
// earlier group's handler and is not reached.
bool AudioMgr::StopSound() {
    ZY_HOTFIX_SR("AudioMgr.StopSound");
    AudioMgr* mgr = GetInstance();
    AudioSourceBase* h = mgr ? mgr->GetHandler(mgr->m_MainAudioName) : nullptr;
    if (!h) return false;
    h->StopSound();
    return true;
}

bool AudioMgr::PlayVoice(const std::string& clipName) {
    ZY_HOTFIX_SR("AudioMgr.PlayVoice", clipName);
    return PlayByName(clipName, &AudioSourceBase::PlayVoice);
}

bool AudioMgr::PlayVoice(EAudioMgrMainAudioName group, const AudioClipPtr& clip) {
    ZY_HOTFIX_SR("AudioMgr.PlayVoiceOnGroup", group, clip);
    AudioMgr* mgr = GetInstance();
    // A null clip is refused here and never reaches the handler.
    if (!mgr || !clip) return false;
    AudioSourceBase* h = mgr->GetHandler(group);
    if (!h) return false;
    h->PlayVoice(clip);
    return true;
}

bool AudioMgr::StopVoice() {
    ZY_HOTFIX_SR("AudioMgr.StopVoice");
    AudioMgr* mgr = GetInstance();
    return mgr && StopVoice(mgr->m_MainAudioName);
}

bool AudioMgr::StopVoice(EAudioMgrMainAudioName group) {
    ZY_HOTFIX_SR("AudioMgr.StopVoiceOfGroup", group);
    AudioMgr* mgr = GetInstance();
    AudioSourceBase* h = mgr ? mgr->GetHandler(group) : nullptr;
    if (!h) return false;
    h->StopVoice();
    // Stopping the handler alone would leave a play sequence of this group running, so that is
    // ended too.
    StopSequenceIncludeVoice(group);
    return true;
}

// Having no manager or handler counts as ended, so code that waits for the voice does not wait
// forever.
bool AudioMgr::CheckVoiceEnd() {
    ZY_HOTFIX_SR("AudioMgr.CheckVoiceEnd");
    AudioMgr* mgr = GetInstance();
    AudioSourceBase* h = mgr ? mgr->GetHandler(mgr->m_MainAudioName) : nullptr;
    return !h || h->IsVoiceEnd();
}

bool AudioMgr::PlayOneShot(const std::string& clipName) {
    ZY_HOTFIX_SR("AudioMgr.PlayOneShot", clipName);
    return PlayByName(clipName, &AudioSourceBase::PlayOneShot);
}

bool AudioMgr::PlayOneShot(EAudioMgrMainAudioName group, const AudioClipPtr& clip) {
    ZY_HOTFIX_SR("AudioMgr.PlayOneShotOnGroup", group, clip);
    AudioMgr* mgr = GetInstance();
    AudioSourceBase* h = mgr ? mgr->GetHandler(group) : nullptr;
    if (!h) return false;
    h->PlayOneShot(clip);
    return true;
}

// Finds its group by the snapshot name, where PlayByName uses the main audio group. StatusChange
// sets both to the same member.
bool AudioMgr::PlayOneShot(const AudioClipPtr& clip) {
    ZY_HOTFIX_SR("AudioMgr.PlayOneShotOfClip", clip);
    AudioMgr* mgr = GetInstance();
    AudioSourceBase* h = mgr ? mgr->GetHandler(mgr->m_SnapshotName) : nullptr;
    if (!h) return false;
    h->PlayOneShot(clip);
    return true;
}

// --- volumes ---------------------------------------------------------------------------

void AudioMgr::SetAudioVolume(float volume) {
    ZY_HOTFIX_S("AudioMgr.SetAudioVolume", volume);
    if (AudioMgr* mgr = GetInstance())
        for (auto& [name, h] : mgr->m_AudioSourceHandler) h->SetAudioVolume(volume);
}

void AudioMgr::SetSoundVolume(float volume) {
    ZY_HOTFIX_S("AudioMgr.SetSoundVolume", volume);
    if (AudioMgr* mgr = GetInstance())
        for (auto& [name, h] : mgr->m_AudioSourceHandler) h->SetSoundVolume(volume);
}

void AudioMgr::SetAudioVolume(EAudioMgrStatusName status, float volume) {
    ZY_HOTFIX_S("AudioMgr.SetAudioVolumeOfStatus", status, volume);
    AudioMgr* mgr = GetInstance();
    const std::string* name = MemberName(static_cast<int32_t>(status));
    // The condition groups as (mgr && name) ? handler : nullptr, so GetHandler is called only when
    // both exist. An unknown status is ignored silently.
    if (AudioSourceBase* h = mgr && name ? mgr->GetHandler(*name) : nullptr) h->SetAudioVolume(volume);
}

void AudioMgr::SetSoundVolume(EAudioMgrStatusName status, float volume) {
    ZY_HOTFIX_S("AudioMgr.SetSoundVolumeOfStatus", status, volume);
    AudioMgr* mgr = GetInstance();
    const std::string* name = MemberName(static_cast<int32_t>(status));
    if (AudioSourceBase* h = mgr && name ? mgr->GetHandler(*name) : nullptr) h->SetSoundVolume(volume);
}

// Sets a parameter on the first mixer only and passes the value on unclamped, unlike
// SetListenerVolume.
void AudioMgr::SetVolume(float volume) {
    ZY_HOTFIX_S("AudioMgr.SetVolume", volume);
    AudioMgr* mgr = GetInstance();
    if (mgr && !mgr->m_Mixer.empty()) mgr->m_Mixer.front()->SetFloat("masterVolume", volume);
}

void AudioMgr::SetListenerVolume(float volume) {
    ZY_HOTFIX_S("AudioMgr.SetListenerVolume", volume);
    // Values outside 0 to 1 are pulled to the nearer end: 1.5 becomes 1 and -0.2 becomes 0.
    if (IsValid()) engine::AudioListener::SetVolume(std::clamp(volume, 0.0f, 1.0f));
}
