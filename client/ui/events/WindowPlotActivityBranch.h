#pragma once
// The branch choice of a story event route: way A (the happy end) and way B (the
// normal end) side by side, each with the route's picture, its instruction and
// its requirement; a way opens when both scores meet it. The choice is sent and
// the window closes itself once the route record carries a chosen way (code 141).
#include <cstdint>
#include <memory>

#include "client/ui/framework/WindowUI.h"

class RecommendActivityQueryData;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class WindowPlotActivityBranch : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetData();
    void SelectBranch(int32_t way);

    struct Ending {
        engine::Ref<engine::Button> m_Button;
        engine::Ref<engine::Image> m_Image;
        engine::Ref<engine::Image> m_Images[5];
        engine::Ref<engine::GameObject> m_Mask;
        engine::Ref<engine::UIText> m_ScoreText, m_ContentText;
    };

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_PlotTargetType = 0;
    Ending m_HappyEnd, m_NormalEnd;
};
