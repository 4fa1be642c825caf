#pragma once
// The toast window window_screenhint: the system messages of the notice queue as
// short floating lines, one new line at most every 0.5 s, each fading after 2 s
// while newer lines push the older ones up. Opened only by the toast handler,
// which hands it the handler and its two queues (shared, not copied: packets
// queued while the window is open show in it). The window destroys itself once
// its last line has faded.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Tween;
class TweenAnchoredPosition;
class UIText;
}  // namespace engine

// One line (a plain object owned by its window).
class ScreenHint {
public:
    explicit ScreenHint(engine::GameObject* item);
    void GetChilds();
    // Sets the text, starts the show animation and shows the line.
    void SetData(const std::string& content);
    // Pushes the line up: the template's own movement the first time, 30 more each later time.
    void SetTweenerPos();
    // The end of the fade: the line leaves its window and its object goes.
    void SelfDestroy();
    // Each frame from the window: after 2 s the fade starts.
    void Step(float dt);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Tween> m_TweenerShow, m_TweenerDisappear, m_TweenerPosition;
    engine::Ref<engine::TweenAnchoredPosition> m_TweenPos;
    bool m_IsExcute = false;
    engine::Ref<engine::UIText> m_Txt;
    int32_t m_ID = 0;
    float m_Time = 0;

private:
    engine::Connection m_DisappearEnd;
};

class WindowScreenHint : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    engine::Routine ShowHint();
    // The next message that may show now; those that may not go to the delay queue.
    bool TryGetSystemMessage(std::string& content);
    void AddHint(const std::string& content);
    void RemoveScreenHint(int32_t id);
    void CheckWindowDestroy();

    static constexpr const char* kLineTemplatePath = "window/element_text00";

    engine::Ref<engine::GameObject> element_text00;
    std::vector<std::unique_ptr<ScreenHint>> m_Hints;
    int32_t Count = 0;
    bool m_Init = false;
    float m_AddTime = 0.5f;
    ::SystemMessageHandler* SystemMessageHandler = nullptr;
    std::deque<SystemMessagePacket>* SystemMessageQueue = nullptr;
    std::deque<SystemMessagePacket>* DelayQueue = nullptr;

protected:
    void Update() override;

private:
    // The queue that owns the handler and queues given by the opener.
    engine::Ref<MessageCenter> m_Center;
};

namespace ZyUI {
using ::ScreenHint;
using ::WindowScreenHint;
}  // namespace ZyUI
