#pragma once
// Interface-sound slots of a screen element: a clip for pointer down, up, enter,
// exit and click, authored with the element. The handlers play nothing: screens
// play their sounds through the sound manager themselves.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

class ZyUIAudioEvent : public engine::Behaviour {
public:
    std::shared_ptr<engine::AudioClip> m_DownAudio;
    std::shared_ptr<engine::AudioClip> m_UpAudio;
    std::shared_ptr<engine::AudioClip> m_EnterAudio;
    std::shared_ptr<engine::AudioClip> m_ExitAudio;
    std::shared_ptr<engine::AudioClip> m_ClickAudio;

    void OnPointerDown() {}
    void OnPointerUp() {}
    void OnPointerEnter() {}
    void OnPointerExit() {}
    void OnPointerClick() {}
};
