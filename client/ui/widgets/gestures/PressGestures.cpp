/*
 * Pointer events and frame time become gestures here. A press event records a start, Update, a
 * delayed call or the release judges it, and the result goes out through events or stored
 * callbacks. LongPress and SlidePress decide at the release and leave a flag that their click
 * handler reads, so they need press, release and click in that order. The components share no
 * state with one another.
 */
#include "client/ui/widgets/gestures/PressGestures.h"

#include <cfloat>
#include <cmath>

#include "client/common/LOG.h"
#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"

// --- LongPress -----------------------------------------------------------------------

void LongPress::Start() {
    ZY_HOTFIX("LongPress.Start");
    m_HoldingTime = 0;
    m_DeltaTime = 0;
}

void LongPress::OnPointerDown(engine::PointerEventData& e) {
    ZY_HOTFIX("LongPress.OnPointerDown");
    m_IsLongPress = false;
    m_HoldingTime = 0;
    m_DeltaTime = 0;
    m_BaseEventData = e;
    m_IsPressed = true;
}

void LongPress::Update() {
    ZY_HOTFIX("LongPress.Update");
    if (!m_IsPressed) return;
    const float dt = engine::Time::deltaTime();
    m_HoldingTime += dt;
    if (m_HoldingTime < m_LeadTime) return;
    m_DeltaTime += dt;
    if (m_DeltaTime >= m_Period) {
        if (!OnLongPress.Empty()) OnLongPress.Invoke(m_BaseEventData);
        // Time beyond the period is dropped, not carried over, so a slow frame makes one call and
        // no burst afterwards.
        m_DeltaTime = 0;
    }
}

void LongPress::OnPointerUp(engine::PointerEventData& e) {
    ZY_HOTFIX("LongPress.OnPointerUp");
    m_IsPressed = false;
    // Must come before the held time is cleared. The flag stays set until the next press, because
    // the click arrives after the release.
    m_IsLongPress = m_HoldingTime >= m_LeadTime;
    m_HoldingTime = 0;
    m_DeltaTime = 0;
    if (m_IsLongPress && !OnLongPressEnd.Empty()) OnLongPressEnd.Invoke(e);
}

void LongPress::OnPointerClick(engine::PointerEventData& e) {
    ZY_HOTFIX("LongPress.OnPointerClick");
    if (!m_IsLongPress && !OnClick.Empty()) OnClick.Invoke(e);
}

// --- ButtonLongPress -----------------------------------------------------------------

void ButtonLongPress::OnPointerDown(engine::PointerEventData&) {
    ZY_HOTFIX("ButtonLongPress.OnPointerDown");
    engine::Ref<ButtonLongPress> self(this);
    // The name is the key by which release and exit cancel the call, so it must match theirs.
    Invoke("OnLongPress", holdTime, [self] {
        if (self) self->OnLongPress();
    });
}

void ButtonLongPress::OnPointerUp(engine::PointerEventData&) {
    ZY_HOTFIX("ButtonLongPress.OnPointerUp");
    onLeavePress.Invoke();
    CancelInvoke("OnLongPress");
}

// Leaving the element cancels a pending call but does not raise onLeavePress.
void ButtonLongPress::OnPointerExit(engine::PointerEventData&) {
    ZY_HOTFIX("ButtonLongPress.OnPointerExit");
    CancelInvoke("OnLongPress");
}

void ButtonLongPress::OnLongPress() {
    ZY_HOTFIX("ButtonLongPress.OnLongPress");
    onLongPress.Invoke();
}

// --- SlidePress ----------------------------------------------------------------------

void SlidePress::Start() {
    ZY_HOTFIX("SlidePress.Start");
    if (!(m_Threshold > FLT_MIN)) m_Threshold = static_cast<float>(engine::Screen::width()) * 0.1f;
}

void SlidePress::OnPointerDown(engine::PointerEventData& e) {
    ZY_HOTFIX("SlidePress.OnPointerDown");
    m_IsSlidePress = false;
    m_BaseX = e.position.x;
}

void SlidePress::OnPointerUp(engine::PointerEventData& e) {
    ZY_HOTFIX("SlidePress.OnPointerUp");
    const float d = e.position.x - m_BaseX;
    LOG::LogFormat(eNormal, "SlidePress {0}", d);
    // A distance equal to the threshold is a swipe. With a threshold of 192, a press at x 500
    // released at 300 gives -200, a left swipe.
    if (std::fabs(d) < m_Threshold) return;
    m_IsSlidePress = true;
    if (d > 0) {
        if (!OnSlideRight.Empty()) OnSlideRight.Invoke(e);
        LOG::LogFormat(eNormal, "OnSlideRight");
    } else {
        if (!OnSlideLeft.Empty()) OnSlideLeft.Invoke(e);
        LOG::LogFormat(eNormal, "OnSlideLeft");
    }
}

void SlidePress::OnPointerClick(engine::PointerEventData& e) {
    ZY_HOTFIX("SlidePress.OnPointerClick");
    if (m_IsSlidePress) return;
    if (!OnClick.Empty()) OnClick.Invoke(e);
    LOG::LogFormat(eNormal, "OnClick");
}

// --- ICDPointerHandler ---------------------------------------------------------------

void ICDPointerHandler::SetPointerCall(OnPointerClickDelegate click, OnPointerDownDelegate down) {
    ZY_HOTFIX("ICDPointerHandler.SetPointerCall");
    m_OnPointerClick = std::move(click);
    m_OnPointerDown = std::move(down);
}

void ICDPointerHandler::OnPointerClick(engine::PointerEventData& e) {
    ZY_HOTFIX("ICDPointerHandler.OnPointerClick");
    const float t = engine::Time::realtimeSinceStartup();
    // Dropped clicks do not extend the wait. With 1 s and a click accepted at 10.0, one at 10.6 is
    // dropped and one at 11.0 passes.
    if (t - m_timeClick < m_CDTime) return;
    // Before SetPointerCall there is nothing to call: the click is dropped.
    if (!m_OnPointerClick) return;
    m_timeClick = t;
    m_OnPointerClick(e);
}

void ICDPointerHandler::OnPointerDown(engine::PointerEventData& e) {
    ZY_HOTFIX("ICDPointerHandler.OnPointerDown");
    const float t = engine::Time::realtimeSinceStartup();
    if (t - m_timeDown < m_CDTime) return;
    if (!m_OnPointerDown) return;
    // Presses keep their own time, so an accepted press does not hold back the click that follows
    // it.
    m_timeDown = t;
    m_OnPointerDown(e);
}
