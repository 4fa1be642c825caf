#pragma once
// Sound sequences as scene objects carry them: an authored list of clips, each
// with a start time, fired as one-shots and voices by the sound manager.
//
//   auto* list = effect->AddComponent<AudioPlayList>();
//   list->m_AudioPlayList->push_back({0.0f, whoosh, EAudioPlayDataType::eAD_Sound});
//   list->m_AudioPlayList->push_back({0.4f, line, EAudioPlayDataType::eAD_Voice});
//   // plays just before the object's first frame, or at once with list->Play()
//
// A running sequence shares the list with its component (it is not copied), so
// changing the list changes what a running sequence of it fires.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

enum class EAudioPlayDataType : int32_t { eAD_Sound = 0, eAD_Voice = 1 };

struct AudioPlayData {
    float m_PlayTimer = 0.0f;  // seconds after the start of the sequence
    std::shared_ptr<engine::AudioClip> m_PlayAudioClip;
    EAudioPlayDataType m_PlayType = EAudioPlayDataType::eAD_Sound;
};

using AudioPlayDataList = std::shared_ptr<std::vector<AudioPlayData>>;

class AudioPlayList : public engine::Behaviour {
public:
    // Starts the list through the sound manager when it has items, and clears the
    // start flag so the list does not start a second time before the first frame.
    void Play();
    void SetStartPlay(bool flag);

    bool m_startPlay = true;
    AudioPlayDataList m_AudioPlayList = std::make_shared<std::vector<AudioPlayData>>();

protected:
    // Sorts the list by start time.
    void Awake() override;
    void Start() override;
};
