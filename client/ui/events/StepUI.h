#pragma once
// The step event screen ui_step: the first step of the event's group that is not
// both complete and claimed (the last when all are), with the bookmark screen's
// header and counter, the step's condition bars, seven reward cells and one
// claim or go button. Redraws on codes 132 and 140 only.
#include <array>
#include <cstdint>
#include <memory>

#include "client/ui/events/ConditionTask.h"
#include "client/ui/events/EventHeader.h"
#include "client/ui/events/TaskRewardItem.h"
#include "client/ui/framework/MainMenu.h"

class StepQueryData;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class StepUI : public MainMenu {
public:
    static constexpr int kRewardCells = 7;

    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void SetAccumulateInfo();
    void PreviewCard();
    void OnRewardStep();
    std::string GetText() const;
    void SetProgress(const WelfareData* record);
    void GoPage();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::shared_ptr<StepQueryData> m_StepData;
    engine::Ref<engine::Image> m_BackgroundImage;
    engine::Ref<engine::UIText> m_TitleText, m_DateText, m_ContentText;
    engine::Ref<engine::Button> m_BtnPreview;
    EventHeader::Counter m_Counter;
    std::unique_ptr<StepProgress> m_Progress1, m_Progress2;
    std::array<std::unique_ptr<StepRewardItem>, kRewardCells> m_RewardItemList;
    engine::Ref<engine::GameObject> m_NormalBtnGo, m_DisableGo;
    engine::Ref<engine::Button> m_NormalGuideBtn;

private:
    void GetChilds();
    bool m_Found = false;
};
