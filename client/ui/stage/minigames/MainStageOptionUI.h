#pragma once
// The picture option game "ui_mainstage_option" (stage event 2): a question
// picture and text with up to three picture options; the first tap decides, the
// chosen option tints and takes the question's place, the result shows a second
// later and the score goes to the performance a second after that.
#include <array>
#include <cstdint>
#include <string>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/stage/IMainStagePerformanceUI.h"
#include "client/ui/stage/minigames/MiniGameCommon.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ZyMainMapQueryRow;
namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class UIText;
}  // namespace engine

class MainStageOptionUI : public MainMenu, public ISpecialEventUI {
public:
    static constexpr const char* ExtreScoreAnimationName = "mainstageperformance_extrascore";
    // The chosen option's tint: 255, 192, 192.
    static constexpr float kChosenGreenBlue = 0.7529412f;

    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetMenuState() override;
    void OnBackKey() override;

    // ISpecialEventUI
    std::string GetName() const override;
    void Pause() override;
    void Resume() override;

    void SetData();
    // The first choice is final; o outside 1 to 3 still ends the game, with nothing tinted.
    void SetSelect(int32_t o);

    engine::Ref<engine::Image> m_QuestionImage;
    engine::Ref<engine::UIText> m_QuestionText;
    engine::Ref<engine::Button> m_OptionButton1, m_OptionButton2, m_OptionButton3;
    engine::Ref<engine::Image> m_OptionImage1, m_OptionImage2, m_OptionImage3;
    engine::Ref<engine::GameObject> m_ResultNormal, m_ResultPerfect;
    engine::Ref<engine::Animator> m_ResultScoreAnimator;
    engine::Ref<engine::UIText> m_ResultScoreText;
    const ZyMainMapQueryRow* m_Data = nullptr;
    bool m_IsSelected = false;
    bool m_IsPause = false;
    PlaybackPauseSet m_PauseSet;

private:
    void FindChilds();
    engine::Button* OptionButton(int32_t o) const;
    engine::Image* OptionImage(int32_t o) const;
    engine::Routine End(int32_t score, int32_t rating);
};
