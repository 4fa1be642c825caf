#pragma once
// One portrait slot of a story scene. It loads the portrait template "r{0:000}"
// of a character id (the last request wins), drives the portrait's four part
// animators (integers "eyesid", "mouthid", "bodyid", "itemid"), tints it white or
// grey for a shadowed character, and poses the slot with its four tweens and two
// close-up poses. The owning screen sets IALoader, m_loc and, before each
// SetChar, m_PerformanceData.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class CanvasColor;
namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
class Tween;
}  // namespace engine

class CharPerformanceData {
public:
    CharPerformanceData() = default;
    CharPerformanceData(int32_t eyes, int32_t mouth, float mouthTime, int32_t mouthEnd, int32_t body, int32_t item,
                        bool shadow)
        : m_charEyesAction(eyes), m_charMouthAction(mouth), m_charMouthTime(mouthTime), m_Char1MouthEndAction(mouthEnd),
          m_charBodyAction(body), m_charItemAction(item), m_CharShadow(shadow) {}

    int32_t m_charEyesAction = 0;
    int32_t m_charMouthAction = 0;
    float m_charMouthTime = 0;
    int32_t m_Char1MouthEndAction = 0;
    int32_t m_charBodyAction = 0;
    int32_t m_charItemAction = 0;
    bool m_CharShadow = false;
};

class ZyDialogSystemChar : public engine::Behaviour {
public:
    static constexpr const char* kMouthEnd = "EndMouthAni";

    ILoadAdapter* IALoader = nullptr;
    int32_t m_CharID = 0;
    int32_t m_NowState = 0;
    int32_t m_CharMouthEndAction = 0;
    engine::Ref<engine::GameObject> m_Char;
    engine::Ref<engine::Animator> m_ItemAni, m_EyesAni, m_MouthAni, m_BodyAni;
    engine::Ref<CanvasColor> m_Color;
    engine::Ref<engine::CanvasGroup> m_Canvus;
    engine::Ref<engine::RectTransform> m_CharRect;
    engine::Ref<engine::Tween> m_CharShowUp, m_CharDisappear, m_CharClose, m_Far;
    CharPerformanceData m_PerformanceData;
    int32_t m_loc = 0;
    engine::Ref<engine::GameObject> m_CharRootTs;

    void SetChar(int32_t charID, int32_t CharState);
    void EndMouthAni();
    void SetTweener(int32_t CharState);
    void ResetTweener();
    void SetAnimator();
    void SetShadow(bool Reset);
    void GetAnimator();
    void GetChilds();
    void GetTweener();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void PlayTween(engine::Tween* tween);
};
