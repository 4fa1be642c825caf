#pragma once
// The favor pop-ups: window_favor_value (points gained with a main actor) and
// window_favor_lv (the favor level before and after). They open their
// animation at once, or 2.5 s after arriving while the outing result window is
// open, and close themselves 1.5 s after the opening animation began (the
// window base closes only once that animation has ended).
#include <array>
#include <cstdint>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class UIText;
}  // namespace engine

// What both pop-ups share: the wait for the outing window, the timed close,
// and the preset pictures of the four main actors.
class FavorPopUp : public WindowUI {
public:
    static constexpr float kOutDoorWait = 2.5f;
    static constexpr float kShowTime = 1.5f;

    void TweenerRun() override;
    void ShowOutDoor();
    // The shown picture takes preset number (actor − 1); other numbers keep it.
    void SetAvatar(int32_t mainActor);

    engine::Ref<engine::Image> m_Avatar;
    std::array<engine::Ref<engine::Image>, 4> m_Avatars;
    engine::Ref<engine::UIText> m_Name;

protected:
    void FindAvatars(const char* suffix);
    engine::Routine DelayTweenerRun();
    engine::Routine DelayCloseWindow();
};

class WindowFavorValue : public FavorPopUp {
public:
    void GetChilds() override;
    void Init() override;
    void SetData();

    int32_t m_CharID = 0;
    int32_t m_Favor = 0;
    engine::Ref<engine::UIText> m_FavorText;
};

class WindowFavorLevel : public FavorPopUp {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();

    engine::Ref<engine::UIText> m_From, m_To;
};
