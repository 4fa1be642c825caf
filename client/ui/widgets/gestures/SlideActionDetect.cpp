/*
 * Polls the primary pointer each frame and runs a small state machine from press to release.
 * Update records the start, follows the pointer while touched and measures the distance at the
 * release, and Swipe then picks the callback by the dominant axis. The release puts the state back
 * to null, ready for the next press.
 */
#include "client/ui/widgets/gestures/SlideActionDetect.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Input.h"

SlideActionDetect::SlideActionDetect() {
    fingerActionSensitivity = static_cast<float>(engine::Screen::width()) * 0.1f;
}

void SlideActionDetect::Start() {
    ZY_HOTFIX("SlideActionDetect.Start");
    // Replaces a sensitivity that was assigned before Start.
    fingerActionSensitivity = static_cast<float>(engine::Screen::width()) * 0.1f;
    fingerBeginX = fingerBeginY = 0;
    fingerCurrentX = fingerCurrentY = 0;
    fingerSegmentX = fingerSegmentY = 0;
    fingerTouchState = FINGER_STATE_NULL;
}

void SlideActionDetect::Reset() {
    ZY_HOTFIX("SlideActionDetect.Reset");
    fingerTouchState = FINGER_STATE_NULL;
}

// Drops a touch in progress, so that a release after re-enabling is not measured from the old
// start.
void SlideActionDetect::OnDisable() {
    ZY_HOTFIX("SlideActionDetect.OnDisable");
    fingerTouchState = FINGER_STATE_NULL;
}

void SlideActionDetect::Update() {
    ZY_HOTFIX("SlideActionDetect.Update");
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const bool down = engine::Input::GetMouseButtonDown(0);
    const bool up = engine::Input::GetMouseButtonUp(0);
    if (down && fingerTouchState == FINGER_STATE_NULL) {
        fingerTouchState = FINGER_STATE_TOUCH;
        fingerBeginX = pointer.x;
        fingerBeginY = pointer.y;
    }
    if (fingerTouchState == FINGER_STATE_TOUCH) {
        fingerCurrentX = pointer.x;
        fingerCurrentY = pointer.y;
        fingerSegmentX = fingerCurrentX - fingerBeginX;
        fingerSegmentY = fingerCurrentY - fingerBeginY;
    }
    // Squared lengths avoid a root. With a sensitivity of 100, a move of (-150, 40) gives 24100 >
    // 10000 and goes to Swipe, which raises the left callback.
    if (fingerTouchState == FINGER_STATE_TOUCH && up) {
        const float lengthSq = fingerSegmentX * fingerSegmentX + fingerSegmentY * fingerSegmentY;
        if (lengthSq > fingerActionSensitivity * fingerActionSensitivity) Swipe();
    }
    if (up) fingerTouchState = FINGER_STATE_NULL;
}

// Equal distances on both axes count as vertical and raise nothing.
void SlideActionDetect::Swipe() {
    fingerTouchState = FINGER_STATE_ADD;
    if (std::fabs(fingerSegmentX) > std::fabs(fingerSegmentY)) {
        fingerSegmentY = 0;
        if (fingerSegmentX > 0) {
            if (m_EventSlideRightEnd) m_EventSlideRightEnd();
        } else if (fingerSegmentX < 0) {
            if (m_EventSlideLeftEnd) m_EventSlideLeftEnd();
        }
    } else {
        fingerSegmentX = 0;
    }
}
