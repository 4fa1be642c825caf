#pragma once
// The pop-up window_achievement that announces completed achievements one after
// another: the category's name and the achievement's text, each for its show
// tween's duration and one second more, from the achievement notice handler's own
// queue (rows queued while it runs join the run). It closes itself once the queue
// is empty; a tap outside does nothing. Destroying it empties the queue.
#include <deque>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Routine.h"

class AchievementQueryRow;
namespace engine {
class UIText;
}  // namespace engine

class WindowAchievement : public WindowUI {
public:
    static constexpr float DELAY_TIME = 1.0f;

    void GetChilds() override;
    void OnDestroyWindowUI() override;
    void Init() override;
    void ClickWindowOutSide() override;

    bool TryGetAchievementQueue(const AchievementQueryRow*& row);
    // False when the category has no name text: the window is then asked to close.
    bool ShowAchievement(const AchievementQueryRow& row);
    void ResetTweeners();
    // The text row naming a category (1 to 4): parameter e551 + category - 1.
    static int32_t CategoryTextID(int32_t flag);

    engine::Ref<engine::Tween> m_TweenerStart;
    engine::Ref<engine::UIText> m_TitleText, m_ContentText;
    const AchievementQueryRow* m_AchievementQueryRow = nullptr;
    // Not owned: the notice handler's queue.
    std::deque<const AchievementQueryRow*>* AchievementQueue = nullptr;

private:
    engine::Routine Sequence();
    // Asks the window to close once it has opened.
    engine::Routine Close();
};
