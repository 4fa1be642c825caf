#pragma once
// Interface-sound slots of a screen element: a clip for pointer down, up, enter,
// exit and click, authored with the element. The handlers play nothing: screens
// play their sounds through the sound manager themselves.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class AudioClip;
}

class ZyUIAudioEvent : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerClickHandler {
public:
    std::shared_ptr<engine::AudioClip> m_DownAudio;
    std::shared_ptr<engine::AudioClip> m_UpAudio;
    std::shared_ptr<engine::AudioClip> m_EnterAudio;
    std::shared_ptr<engine::AudioClip> m_ExitAudio;
    std::shared_ptr<engine::AudioClip> m_ClickAudio;

    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnPointerClick(engine::PointerEventData&) override {}
};
