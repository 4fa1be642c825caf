#pragma once
// The daily dialogue gift of the home page: a character's head that opens a talk
// bubble for 9 s; a tap on the bubble asks for the day's gift.
#include <optional>

#include "client/ui/framework/home/HomeServices.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class DailyDialogGiftQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
class Tween;
class UIText;
}  // namespace engine

namespace ZyUI {

class MainMenuDailyDialogGift {
public:
    MainMenuDailyDialogGift(engine::Transform* root, ILoadAdapter* loader);
    // An open bubble's countdown calls back into the gift: it goes with it.
    ~MainMenuDailyDialogGift();
    MainMenuDailyDialogGift(const MainMenuDailyDialogGift&) = delete;
    MainMenuDailyDialogGift& operator=(const MainMenuDailyDialogGift&) = delete;

    void SetData();
    void SetClickHintGo();
    void OnAvatarClick();
    void OnAvatarTimeout();
    void OnGetDailyDialogGift();
    static void ResetTweener(engine::Tween* tween);
    static void StartTweener(engine::Tween* tween);

    engine::Ref<engine::Transform> m_Root;
    engine::Ref<engine::Tween> m_OpenTweener;
    engine::Ref<engine::Tween> m_CloseTweener;
    engine::Ref<engine::Image> m_AvatarImg;
    engine::Ref<engine::Button> m_AvatarBtn;
    engine::Ref<engine::Button> m_TalkBtn;
    engine::Ref<engine::UIText> m_TalkTxt;
    engine::Ref<engine::GameObject> m_ClickHintGo;
    engine::Ref<engine::GameObject> m_HintGo;
    ILoadAdapter* IALoader = nullptr;
    const DailyDialogGiftQueryRow* m_Data = nullptr;
    std::optional<DailyDialogGiftState> m_DailyDialogData;
    bool m_ClickOn = false;

private:
    engine::Connection m_OpenEnd;
};

}  // namespace ZyUI
