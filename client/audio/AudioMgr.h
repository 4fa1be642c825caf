#pragma once
// The sound manager: music, sound effects and voices of the whole client.
//
// One instance sits on a scene object of the first scene and survives scene
// loads; it registers itself at its creation. Each child object with audio
// sources is a source group ("Global", "UI", "MainStage"), driven by a handler
// picked by its number of sources (AudioSourceBase.h). The manager forwards every
// request to a group's handler, switches the mixer between its snapshots as the
// sound status changes, runs the handlers' fade steps once per frame and then
// advances the running sound sequences.
//
//   AudioMgr::PlayUIAudio("bgm001", true);   // status UI, music once the clip is loaded
//   AudioMgr::PlaySound("ui007");            // on the main group
//   AudioMgr::PlayVoice("c1001");
//
// Every operation is static and finds the instance itself: without one it does
// nothing and answers false (CheckVoiceEnd: true). Play by name answers true once
// the request is made; a clip not in the loader's cache plays when its own load
// completes, on the handler that was main when it was asked.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/audio/AudioPlayList.h"
#include "client/audio/AudioSourceBase.h"
#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioMixer;
class AudioMixerGroup;
class AudioMixerSnapshot;
class AudioSource;
}  // namespace engine

// The sound status; a member's name is the name of a mixer snapshot and of a group.
enum class EAudioMgrStatusName : int32_t { Global = 0, UI = 1, MainStage = 2 };
// A source group by name.
enum class EAudioMgrMainAudioName : int32_t { Global = 0, UI = 1, MainStage = 2 };

class AudioMgr : public engine::Behaviour, public IAudioMgr {
public:
    // One running sequence.
    class AudioPlaySequence {
    public:
        AudioPlaySequence(AudioPlayDataList list, EAudioMgrMainAudioName group)
            : m_AudioPlayList(std::move(list)), m_MainAudioName(group) {}
        // Fires the items due in [elapsed, elapsed + frameTime); true when the
        // sequence has ended (the frame after its last item fired, or once no item
        // left can ever fire).
        bool Advance(float frameTime);
        // An item after the last fired one, not before the elapsed time, is a voice.
        bool VoiceInPlayList() const;
        EAudioMgrMainAudioName OutputAudioName() const { return m_MainAudioName; }

        float m_Time = 0.0f;
        int32_t m_PlayedIndex = -1;
        AudioPlayDataList m_AudioPlayList;
        EAudioMgrMainAudioName m_MainAudioName;
    };

    // The snapshot names looked up in every mixer, in this order.
    static const std::array<std::string, 3> SnapshotName;

    static AudioMgr* GetInstance();
    static bool IsValid();
    static std::string Snapshot();
    static EAudioMgrStatusName Status();
    static EAudioMgrMainAudioName MainAudio();

    // Switches snapshot, status and main group; nothing when no mixer has the snapshot.
    static void StatusChange(EAudioMgrStatusName status, bool bResetThenPlay, float timeToReach);
    // Status UI at once, then the music on the UI group once the loader has the clip.
    static void PlayUIAudio(const std::string& clipName, bool bLoopPlay);
    static void PlayMainStageAudio(const std::string& clipName, bool bLoopPlay);

    static bool PlayAudio(EAudioMgrMainAudioName group, const AudioClipPtr& clip, bool bLoop);
    static bool StopAudio(EAudioMgrMainAudioName group);
    static bool PauseAudio(EAudioMgrMainAudioName group);
    static bool UnPauseAudio(EAudioMgrMainAudioName group);

    static bool PlaySound(const std::string& clipName);
    static bool StopSound();
    static bool PlayVoice(const std::string& clipName);
    static bool PlayVoice(EAudioMgrMainAudioName group, const AudioClipPtr& clip);
    // Stops the voices, then drops the group's sequences that still hold a voice.
    static bool StopVoice();
    static bool StopVoice(EAudioMgrMainAudioName group);
    static bool CheckVoiceEnd();
    static bool PlayOneShot(const std::string& clipName);
    static bool PlayOneShot(EAudioMgrMainAudioName group, const AudioClipPtr& clip);
    // On the group named like the current snapshot.
    static bool PlayOneShot(const AudioClipPtr& clip);

    // Every handler; or, with a status, the handler of the group named like it.
    static void SetAudioVolume(float volume);
    static void SetSoundVolume(float volume);
    static void SetAudioVolume(EAudioMgrStatusName status, float volume);
    static void SetSoundVolume(EAudioMgrStatusName status, float volume);
    // The first mixer's exposed "masterVolume".
    static void SetVolume(float volume);
    // The listener's overall volume, clamped to 0..1.
    static void SetListenerVolume(float volume);

    static void PlaySequence(const AudioPlayDataList& list);
    // Plays the list on temporary objects, without groups, volumes or voices.
    static void UnmanagedPlaySequence(const AudioPlayDataList& list);
    static void StopSequenceIncludeVoice(EAudioMgrMainAudioName group);

    // --- internal, open for tests ---
    // 1 source: base handler; 2: fade-out-play; 3 or more: cross-fader; else none.
    static std::unique_ptr<AudioSourceBase> PickSourceHandler(size_t sourceCount);
    AudioSourceBase* GetHandler(const std::string& groupName) const;
    AudioSourceBase* GetHandler(EAudioMgrMainAudioName group) const;
    void UpdatePlaySequence();
    size_t UpdaterCount() const;
    const std::vector<std::unique_ptr<AudioPlaySequence>>& PlaySequences() const { return m_PlaySequence; }
    const std::vector<std::shared_ptr<engine::AudioMixer>>& Mixers() const { return m_Mixer; }
    const engine::OrderedMap<std::string, std::vector<engine::AudioSource*>>& AudioSources() const {
        return m_AudioSource;
    }

    // --- IAudioMgr ---
    void AddAudioUpdater(const UpdateEventHandler& step) override;
    bool RemoveAudioUpdater(const UpdateEventHandler& step) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Init();
    static bool PlayByName(const std::string& clipName, void (AudioSourceBase::*play)(const AudioClipPtr&));

    static engine::Ref<AudioMgr> ms_Mgr;

    // The chain of fade steps. While a pass runs it does not move: steps added wait
    // in m_UpdaterAdded and join after the pass, steps taken out are marked and swept.
    struct Updater {
        UpdateEventHandler step;
        bool removed = false;
    };
    std::vector<Updater> AudioUpdater;
    std::vector<UpdateEventHandler> m_UpdaterAdded;
    bool m_InUpdaterPass = false;
    bool m_UpdaterDirty = false;
    engine::OrderedMap<std::string, std::vector<engine::AudioSource*>> m_AudioSource;
    engine::OrderedMap<std::string, std::unique_ptr<AudioSourceBase>> m_AudioSourceHandler;
    engine::OrderedMap<std::string, std::shared_ptr<engine::AudioMixerSnapshot>> m_Snapshot;
    engine::OrderedMap<std::string, std::shared_ptr<engine::AudioMixerGroup>> m_AudioGroup;
    std::vector<std::unique_ptr<AudioPlaySequence>> m_PlaySequence;
    std::vector<std::shared_ptr<engine::AudioMixer>> m_Mixer;
    std::string m_SnapshotName;
    EAudioMgrStatusName m_StatusName = EAudioMgrStatusName::Global;
    EAudioMgrMainAudioName m_MainAudioName = EAudioMgrMainAudioName::Global;
};
