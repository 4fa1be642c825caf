#pragma once
// A horizontal swipe anywhere on the screen while its element is active: polls
// the primary pointer of the whole screen (not only over the element). A release
// farther than fingerActionSensitivity (10 % of the screen width) from the press,
// more horizontal than vertical, raises the left or right callback.
//
//   auto* swipe = UIElement::Get<SlideActionDetect>(root, "team");
//   auto before = swipe->m_EventSlideLeftEnd;               // combine with what is there
//   swipe->m_EventSlideLeftEnd = [before, this] { if (before) before(); NextTeam(); };
//   swipe->m_EventSlideRightEnd = [this] { PreviousTeam(); };  // or replace it
#include <functional>

#include "engine/ui/UIBehaviour.h"

class SlideActionDetect : public engine::UIBehaviour {
public:
    using EventSlideLeftEnd = std::function<void()>;
    using EventSlideRightEnd = std::function<void()>;
    static constexpr int FINGER_STATE_NULL = 0;
    static constexpr int FINGER_STATE_TOUCH = 1;
    static constexpr int FINGER_STATE_ADD = 2;

    SlideActionDetect();
    // Back to FINGER_STATE_NULL.
    void Reset();

    EventSlideLeftEnd m_EventSlideLeftEnd;
    EventSlideRightEnd m_EventSlideRightEnd;
    float fingerActionSensitivity = 0;
    float fingerBeginX = 0, fingerBeginY = 0;
    float fingerCurrentX = 0, fingerCurrentY = 0;
    float fingerSegmentX = 0, fingerSegmentY = 0;
    int fingerTouchState = FINGER_STATE_NULL;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Swipe();
};
