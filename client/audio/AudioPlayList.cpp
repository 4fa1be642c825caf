/*
 * Sorts an authored clip list by start time and hands it to the sound manager; Start does so
 * unless an earlier Play has already cleared the flag.
 */
#include "client/audio/AudioPlayList.h"

#include <algorithm>

#include "client/audio/AudioMgr.h"
#include "engine/core/HotPatch.h"

void AudioPlayList::Awake() {
    if (!m_AudioPlayList) return;
    // Stable, so items with equal times keep their authored order.
    std::stable_sort(m_AudioPlayList->begin(), m_AudioPlayList->end(),
                     [](const AudioPlayData& a, const AudioPlayData& b) { return a.m_PlayTimer < b.m_PlayTimer; });
}

void AudioPlayList::Start() {
    if (m_startPlay) Play();
}

void AudioPlayList::Play() {
    ZY_HOTFIX("AudioPlayList.Play");
    if (!m_AudioPlayList || m_AudioPlayList->empty()) return;
    AudioMgr::PlaySequence(m_AudioPlayList);
    SetStartPlay(false);
}

void AudioPlayList::SetStartPlay(bool flag) {
    ZY_HOTFIX("AudioPlayList.SetStartPlay", flag);
    m_startPlay = flag;
}
