// The sound manager's running sound sequences.
#include "client/audio/AudioMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"

// m_Time and m_PlayedIndex hold the whole progress. With items at 0.0 and 0.4 and frames of 0.25,
// the first call covers [0, 0.25) and fires item 0, the second covers [0.25, 0.5) and fires item
// 1, and the third returns true.
bool AudioMgr::AudioPlaySequence::Advance(float frameTime) {
    const std::vector<AudioPlayData>* list = m_AudioPlayList.get();
    const int32_t count = list ? static_cast<int32_t>(list->size()) : 0;
    if (m_PlayedIndex >= count - 1) return true;  // an empty list ends at once
    // Items left that no later window can reach (times before the elapsed time,
    // negative ones from the start) would keep the sequence for ever: it ends.
    bool reachable = false;
    for (int32_t i = m_PlayedIndex + 1; i < count && !reachable; ++i)
        reachable = (*list)[static_cast<size_t>(i)].m_PlayTimer >= m_Time;
    if (!reachable) return true;

    const float t = m_Time;
    const float end = t + frameTime;
    // Firing plays on the manager, which does not touch the list; index it afresh
    // all the same, since the list is shared with its component.
    for (int32_t i = m_PlayedIndex + 1; i < static_cast<int32_t>(list->size()); ++i) {
        const AudioPlayData& item = (*list)[static_cast<size_t>(i)];
        // Half-open, so an item exactly on a frame boundary fires once, in the later window. A
        // frame time of 0 gives an empty window and fires nothing.
        if (!(t <= item.m_PlayTimer && item.m_PlayTimer < end)) continue;
        m_PlayedIndex = i;
        const AudioClipPtr clip = item.m_PlayAudioClip;
        switch (item.m_PlayType) {
            case EAudioPlayDataType::eAD_Voice:
                AudioMgr::PlayVoice(m_MainAudioName, clip);
                break;
            case EAudioPlayDataType::eAD_Sound:
                AudioMgr::PlayOneShot(m_MainAudioName, clip);
                break;
            default:
                break;  // fires nothing, still counts as fired
        }
    }
    m_Time = end;
    return false;
}

bool AudioMgr::AudioPlaySequence::VoiceInPlayList() const {
    const std::vector<AudioPlayData>* list = m_AudioPlayList.get();
    if (!list) return false;
    // The addition is done before the cast, so the start value -1 becomes index 0.
    for (size_t i = static_cast<size_t>(m_PlayedIndex + 1); i < list->size(); ++i) {
        const AudioPlayData& item = (*list)[i];
        if (item.m_PlayTimer >= m_Time && item.m_PlayType == EAudioPlayDataType::eAD_Voice) return true;
    }
    return false;
}

// The sequence is bound to the group that is main now; a later status change does not move it. A
// null or empty list is accepted too and dropped by the next update.
void AudioMgr::PlaySequence(const AudioPlayDataList& list) {
    ZY_HOTFIX_S("AudioMgr.PlaySequence", list);
    AudioMgr* mgr = GetInstance();
    if (!mgr) {
        UnmanagedPlaySequence(list);
        return;
    }
    mgr->m_PlaySequence.push_back(std::make_unique<AudioPlaySequence>(list, mgr->m_MainAudioName));
}

void AudioMgr::UpdatePlaySequence() {
    ZY_HOTFIX("AudioMgr.UpdatePlaySequence");
    if (m_PlaySequence.empty()) return;
    const float frameTime = engine::Time::deltaTime();
    // Runs backwards, so an erase does not shift the entries still to come, and a sequence
    // appended during the pass waits for the next frame.
    for (size_t i = m_PlaySequence.size(); i-- > 0;) {
        if (i >= m_PlaySequence.size()) continue;
        AudioPlaySequence* seq = m_PlaySequence[i].get();
        if (!seq) {
            m_PlaySequence.erase(m_PlaySequence.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!seq->Advance(frameTime)) continue;
        // Advance calls back into the manager, so the slot is checked again before the erase: only
        // the sequence that ended may go.
        if (i < m_PlaySequence.size() && m_PlaySequence[i].get() == seq)
            m_PlaySequence.erase(m_PlaySequence.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AudioMgr::UnmanagedPlaySequence(const AudioPlayDataList& list) {
    ZY_HOTFIX_S("AudioMgr.UnmanagedPlaySequence", list);
    if (!list || list->empty()) return;
    for (const AudioPlayData& item : *list) {
        engine::GameObject* go = engine::GameObject::Create("palySnd");
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetClip(item.m_PlayAudioClip);
        // Everything is scheduled up front, voices like sounds. A 2 s clip due at 0.4 gets its own
        // object, destroyed after 2.4 s; without a clip the length counts as 0.
        source->PlayDelayed(item.m_PlayTimer);
        const float length = item.m_PlayAudioClip ? item.m_PlayAudioClip->length() : 0.0f;
        engine::Destroy(go, item.m_PlayTimer + length);
    }
}

void AudioMgr::StopSequenceIncludeVoice(EAudioMgrMainAudioName group) {
    ZY_HOTFIX_S("AudioMgr.StopSequenceIncludeVoice", group);
    AudioMgr* mgr = GetInstance();
    if (!mgr) return;
    auto& list = mgr->m_PlaySequence;
    for (size_t i = list.size(); i-- > 0;) {
        const AudioPlaySequence* seq = list[i].get();
        // The whole sequence goes, including sounds it has not fired yet. One whose voices have
        // all been fired stays and plays out.
        if (!seq || (seq->m_MainAudioName == group && seq->VoiceInPlayList()))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
