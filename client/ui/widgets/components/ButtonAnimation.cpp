/*
 * Moves an element to a target and, if asked, stretches or squashes it on the way. SetPos arms the
 * position motion, SetScale the scale motion, and Update advances both by real time. The position
 * motion decides the component's life, so SetScale without a running SetPos gets no scale step
 * before Update destroys the component.
 */
#include "client/ui/widgets/components/ButtonAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void ButtonAnimation::Awake() {
    ZY_HOTFIX("ButtonAnimation.Awake");
    m_Rect = rectTransform();
    m_LastTime = engine::Time::realtimeSinceStartupAsDouble();
}

void ButtonAnimation::SetPos(engine::Vector2 startPos, engine::Vector2 endPos, ButtonBoundType bound, float boundDis) {
    ZY_HOTFIX("ButtonAnimation.SetPos", static_cast<int>(bound), boundDis);
    m_PosRunning = true;
    m_T = 0;
    m_End = endPos;
    // boundDis is added with its sign: an end of (0, 0) with 8 on Y aims first at (0, 8), so a
    // downward motion needs a negative distance to overshoot.
    m_Target = endPos;
    m_Bound = bound;
    m_BoundDis = boundDis;
    m_BouncePending = false;
    if (engine::RectTransform* rt = m_Rect.get()) rt->SetAnchoredPosition(startPos);
    if (bound == ButtonBoundType::eBBT_X) {
        m_Target.x += boundDis;
        m_BouncePending = true;
    } else if (bound == ButtonBoundType::eBBT_Y) {
        m_Target.y += boundDis;
        m_BouncePending = true;
    }
}

void ButtonAnimation::SetScale(float scale, float scale2, float scaleTime, ButtonBoundType bound) {
    ZY_HOTFIX("ButtonAnimation.SetScale", scale, scale2, scaleTime, static_cast<int>(bound));
    m_ScaleT = 0;
    m_ScaleTime = scaleTime;
    m_Scale2 = scale2;
    m_ScaleBound = bound;
    engine::RectTransform* rt = m_Rect.get();
    if (!rt) return;
    if (bound == ButtonBoundType::eBBT_Y) {
        rt->SetLocalScale({1, scale, 1});
        m_ScaleRunning = true;
    } else if (bound == ButtonBoundType::eBBT_X) {
        rt->SetLocalScale({scale, 1, 1});
        m_ScaleRunning = true;
    }
}

void ButtonAnimation::Update() {
    ZY_HOTFIX("ButtonAnimation.Update");
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    const float elapsed = static_cast<float>(now - m_LastTime);
    m_LastTime = now;
    engine::RectTransform* rt = m_Rect.get();
    // The position flag falls in one frame and the component goes in the next, so a scale motion
    // gets its last step in the frame of arrival.
    if (!m_PosRunning || !rt) {
        m_PosRunning = m_ScaleRunning = false;
        engine::Destroy(this);
        return;
    }
    m_T += elapsed / (m_BouncePending ? m_TimeToReachTarget : m_TimeToReachBound);
    // The lerp starts from the current position while m_T keeps growing, so the motion speeds up:
    // steps of 0.2 then 0.4 leave 0.8, then 0.48 of the way.
    const engine::Vector2 p = engine::Vector2::Lerp(rt->anchoredPosition(), m_Target, m_T);
    if (engine::Vector2::Distance(p, m_Target) < 0.5f) {
        rt->SetAnchoredPosition(m_Target);
        if (m_BouncePending) {
            // Back from past the end to the end itself.
            m_BouncePending = false;
            m_Target = m_End;
            m_T = 0;
        } else {
            m_PosRunning = false;
        }
    } else {
        rt->SetAnchoredPosition(p);
    }

    if (m_ScaleRunning) {
        // A scale time of zero or less adds a full 1, which reaches m_Scale2 in one step instead
        // of dividing by zero.
        m_ScaleT += m_ScaleTime > 0 ? elapsed / m_ScaleTime : 1.0f;
        engine::Vector3 s = rt->localScale();
        float& axis = m_ScaleBound == ButtonBoundType::eBBT_Y ? s.y : s.x;
        axis = engine::Mathf::Lerp(axis, m_Scale2, m_ScaleT);
        if (std::fabs(axis - m_Scale2) < 0.01f) {
            axis = m_Scale2;
            m_ScaleRunning = false;
        }
        rt->SetLocalScale(s);
    }
}
