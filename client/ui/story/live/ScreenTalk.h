#pragma once
// The bullet comments of a film channel: a comment (ScreenTalk) flies across one
// of eight lanes (ScreenTrail) from the right edge to the left in about five
// seconds, then goes back to the scene's pool of idle comments.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
class UIText;
}  // namespace engine
class LiveMessage;

class ScreenTalk {
public:
    explicit ScreenTalk(engine::GameObject* item);

    engine::Ref<engine::RectTransform> m_Ts;
    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Text;
    int32_t m_TrailNo = 0;
    engine::Vector3 m_From{}, m_To{}, m_Speed{-1, 0, 0};
    std::function<void(ScreenTalk*)> OnScreenTalkDestroy;
    int32_t m_DataID = 0;       // the message shown
    std::string m_DataContent;

    // The message's text with banned words masked; the sender is not shown.
    void SetData(const LiveMessage& message);
    void SetText(const std::string& text);
    void SetParent(engine::Transform* parent);
    void SetActive(bool on);
    // The rectangle's width, truncated towards zero.
    int32_t GetWidth() const;
    void SetFrom(engine::Vector3 from);
    void SetTo(engine::Vector3 to) { m_To = to; }
    void SetSpeed(engine::Vector3 speed) { m_Speed = speed; }
    int32_t GetTrailNo() const { return m_TrailNo; }
    void SetTrailNo(int32_t n) { m_TrailNo = n; }
    engine::UIText* Text() const;
    // At or past its end (local x).
    bool IsEnd() const;
    // By velocity x dt in world units along its own axes.
    void Move(float deltaTime);
    void Reset();
    // Reset, then handed to the finish callback.
    void Destroy();
};

class ScreenTrail {
public:
    static constexpr int32_t MOVING_TIME = 5;

    ScreenTrail(int32_t trailNo, engine::Transform* anchor, engine::RectTransform* parentRect);

    engine::Ref<engine::RectTransform> m_ParentRectTs;
    engine::Ref<engine::Transform> m_Ts;
    std::vector<ScreenTalk*> m_ScreenTalkList;  // oldest first
    std::vector<ScreenTalk*> m_DestroyScreenTalkList;
    int32_t m_TrailNo = 0;

    bool IsValid() const { return !m_ScreenTalkList.empty(); }
    void Move(float deltaTime);
    void RemoveBullet(ScreenTalk* talk);
    // Takes the comment onto the lane: start at the right edge, end past the left.
    // (Named apart from the comment's class, which C++ will not let it share.)
    bool TakeScreenTalk(ScreenTalk* talk);
    int32_t GetTrailNo() const { return m_TrailNo; }
};
