#pragma once
// The two windows that commit the story to a route. window_selectchar picks the
// main lead 1 to 4: on the first choice (after the personality quiz) the player
// browses the leads' detail pages before the confirmation; on a change (from the
// fans window) a lead's button asks at once. window_selectend picks one of the two
// endings of the current lead, each open from way value 90; its display kind only
// shows the points just gained and removes itself after DELAY_TIME. Both send one
// request and close; the server's answer updates the stores.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Routine.h"

class SlideActionDetect;
class WayScore;
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Tween;
class UIText;
}  // namespace engine

enum class ESelectCharPageType : int32_t {
    eSCP_FirstSelect = 0,
    eSCP_Change = 1,
};

enum class EWindowSelectWay : int32_t {
    eWSW_Select = 0,
    eWSW_ShowValue = 1,
};

namespace RouteRules {
// Paging of the detail pages: forward 1 -> 3 -> 4 -> 1 (and 2 -> 3), backward
// 4 -> 3 -> 1 -> 4 (and 2 -> 1); lead 2 is reached only through its button.
int32_t NextChar(int32_t n);
int32_t PreChar(int32_t n);
// The scale and vertical position of the leads' skeletal animations for a screen
// of w x h pixels, in single precision.
void SpinePlacement(int32_t w, int32_t h, float& scale, float& y);
// A route can be taken from this value on; values are drawn capped at kWayShowLimit.
inline constexpr int32_t kWayChoosable = 90;
inline constexpr int32_t kWayShowLimit = 200;
}  // namespace RouteRules

class WindowSelectChar : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    void OpenPageSelect(int32_t n);
    void SelectChar();
    void NextChar();
    void PreChar();
    void SureSelectChar();
    void ClosePageSelect();

    engine::Ref<engine::Button> m_ButtonChars[4];
    engine::Ref<engine::GameObject> m_PageChars[4];
    engine::Ref<engine::GameObject> m_PageSelect;
    engine::Ref<engine::Button> m_BtnSelect, m_BtnBack, m_BtnNext, m_BntPre;
    engine::Ref<SlideActionDetect> m_SlideActionDetect;
    // The skeletal animations of the detail pages of leads 1, 3 and 4.
    std::vector<engine::Ref<engine::RectTransform>> m_Spines;
    int32_t m_NowSelect = 0;
    ESelectCharPageType m_Type = ESelectCharPageType::eSCP_FirstSelect;
};

class WindowSelectWay : public WindowUI {
public:
    static constexpr float DELAY_TIME = 3.0f;

    void GetChilds() override;
    void Init() override;

    void SelectWay(int32_t way);
    engine::Routine AutoEnd();

    engine::Ref<engine::Button> m_Way1Btn, m_Way2Btn;
    engine::Ref<engine::Image> m_Way1Img, m_Way2Img, m_Way1Txt, m_Way2Txt;
    engine::Ref<engine::UIText> m_Way1Value, m_Way2Value, m_Way1PlusValue, m_Way2PlusValue;
    engine::Ref<engine::GameObject> m_Way1Change, m_Way2Change;
    engine::Ref<engine::Tween> m_Way1Tweener, m_Way2Tweener;
    EWindowSelectWay m_PageType = EWindowSelectWay::eWSW_Select;
    std::shared_ptr<WayScore> m_Score;

private:
    static int32_t WayValue(int32_t way);
};
