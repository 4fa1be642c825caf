#pragma once
// The show game's bubbles and its extra-mode character.
//
// EntertainmentBubble: one bubble copied from the game's template at a spawn point;
// its look comes from its bubble record and performance row; it rises to the end
// line while swinging between two walls, is tapped on a touch-down and missed at
// the end line. The game calls its frame step and removes it once its object is gone.
//
// EntertainmentCharacter and ShowGameChar: the extra mode's character, loaded by id
// as the template "r{0:000}" under the panel's character object, with five closer
// states (a tween and four animator ids each).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "client/store/player/ShowData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EntertainmentPerformanceQueryRow;
class ILoadAdapter;
namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Tween;
}  // namespace engine

namespace ZyUI {

class EntertainmentBubble {
public:
    // Shows the bubble and draws its motion from the engine's random source.
    EntertainmentBubble(engine::GameObject* bubble, engine::GameObject* endLine, std::optional<BubbleData> data,
                        const EntertainmentPerformanceQueryRow* row);

    // One frame of dt seconds: an active bubble moves or becomes missed; an
    // inactive one is marked for removal, which the game carries out with
    // RemoveIfDone once it has drawn the bubble's effects of this frame.
    void Update(float dt);
    void RemoveIfDone();
    void Pause();
    void Resume();
    void OnPointerDown();

    bool IsActive = false, IsGood = false, IsMiss = false, IsPause = false;
    bool IsDestory() const { return !m_Bubble; }
    const std::optional<BubbleData>& GetBubbleData() const { return m_BubbleData; }
    const EntertainmentPerformanceQueryRow* GetPerformanceQueryRow() const { return m_PerformanceQueryRow; }
    engine::GameObject* Bubble() const { return m_Bubble.get(); }
    engine::Button* Button() const { return m_Button.get(); }
    engine::Image* Image() const { return m_Image.get(); }

    engine::Ref<engine::GameObject> m_Bubble, m_EndLine;
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Button> m_Button;
    std::optional<BubbleData> m_BubbleData;
    const EntertainmentPerformanceQueryRow* m_PerformanceQueryRow = nullptr;
    float m_VerticalSpeed = 0, m_HorizontalSpeed = 0, m_LeftWall = 0, m_RightWall = 0;
    int32_t m_Direction = 1;

private:
    bool m_Remove = false;
    bool m_MissAtOnce = false;
};

}  // namespace ZyUI

// The view of the extra-mode character: loads its template by id and drives its
// four animators; the shadow stays hidden (nothing turns it on).
class ShowGameChar : public engine::Behaviour {
public:
    ILoadAdapter* IALoader = nullptr;
    int32_t m_CharID = 0;
    engine::Ref<engine::GameObject> m_Char, m_Shadow;
    engine::Ref<engine::Animator> m_EyesAni, m_MouthAni, m_BodyAni, m_ItemAni;
    bool m_ShadowOn = false;
    int32_t m_CharMouthEndAction = 0;

    void SetChar(int32_t charID);
    void GetAnimator();
    void SetAnimator(int32_t eyeID, int32_t mouthID, float mouthTime, int32_t mouthEndAction, int32_t bodyID, int32_t itemID);
    void EndMouthAni();
    void SetShadow();

protected:
    void Awake() override { GetAnimator(); }
};

namespace ZyUI {

class EntertainmentCharacter {
public:
    static constexpr int32_t kStates = 5;
    EntertainmentCharacter(engine::GameObject* character, ILoadAdapter* loader);

    void SetCharacter(int32_t charID);
    // Acts only when the state changes.
    void Closer(int32_t state);
    void SetCloser();
    void StopTweener();

    engine::Ref<engine::GameObject> m_Character;
    engine::Ref<ShowGameChar> m_ShowGameChar;
    std::array<engine::Ref<engine::Tween>, kStates> m_Tweeners;
    ILoadAdapter* m_IALoader = nullptr;
    int32_t m_State = -1;
};

}  // namespace ZyUI
