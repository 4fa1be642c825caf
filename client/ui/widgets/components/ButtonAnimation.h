#pragma once
// A short motion of an element: from a start to an end position (with an optional
// bounce past the end and back), and a squash of one scale axis; in real time.
// Once the position motion is over the component removes itself, which also ends
// the scale motion. Left on a template without SetPos it removes itself at its
// first frame.
//
//   auto* a = button->AddComponent<ButtonAnimation>();
//   a->SetPos({0, -40}, {0, 0}, ButtonBoundType::eBBT_Y, 8);   // 8 units past the end, then back
//   a->SetScale(0.8f, 1.0f, 0.2f, ButtonBoundType::eBBT_Y);
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class RectTransform;
}

enum class ButtonBoundType { eBBT_None = 0, eBBT_X = 1, eBBT_Y = 2 };

class ButtonAnimation : public engine::UIBehaviour {
public:
    static constexpr float m_TimeToReachTarget = 0.1f;
    static constexpr float m_TimeToReachBound = 0.05f;

    void SetPos(engine::Vector2 startPos, engine::Vector2 endPos, ButtonBoundType bound, float boundDis);
    void SetScale(float scale, float scale2, float scaleTime, ButtonBoundType bound);

    bool positionRunning() const { return m_PosRunning; }
    bool scaleRunning() const { return m_ScaleRunning; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> m_Rect;
    double m_LastTime = 0;
    // Position motion.
    bool m_PosRunning = false;
    bool m_BouncePending = false;
    engine::Vector2 m_Target, m_End;
    ButtonBoundType m_Bound = ButtonBoundType::eBBT_None;
    float m_BoundDis = 0;
    float m_T = 0;
    // Scale motion.
    bool m_ScaleRunning = false;
    ButtonBoundType m_ScaleBound = ButtonBoundType::eBBT_None;
    float m_Scale2 = 1, m_ScaleTime = 0, m_ScaleT = 0;
};
