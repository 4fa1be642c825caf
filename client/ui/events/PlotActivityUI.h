#pragma once
// The story event's hub screen, loaded by the name the event table gives the
// route's first row: the route's picture and instructions, the personal and
// partner scores, the top three of the board with the player's own row, and the
// buttons to the memories, the board window, the target stage, the next dialogue
// stage (behind the score gate, the branch choice and the chapter's end), the
// partners, the shop and up to two event packages. Redraws on codes 0 and 141,
// redraws only its ranking rows on 75, and passes 12 to the stage entry.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/events/EventRankRows.h"
#include "client/ui/framework/MainMenu.h"

class RecommendActivityQueryData;
class PlotActivityData;
class PlotActivityStageData;
class PlotActivityQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class PlotActivityUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void UpdateRanking();
    bool CheckScore();
    void OpenMemoryWindow();
    void OpenRankWindow();
    void OpenStageWindow();
    void EnterDialogStage();
    void OpenPartnerWindow();
    void OpenShop();
    void OpenPackageWindow(uint32_t index);

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::shared_ptr<PlotActivityStageData> m_PlotActivityStageData;
    int32_t m_PlotTargetType = 0;
    std::vector<const PlotActivityQueryRow*> m_PlotActivityQueryRows;
    std::shared_ptr<PlotActivityData> m_PlotActivityData;

    engine::Ref<engine::Image> m_BackgroundImage;
    engine::Ref<engine::UIText> m_ContentText, m_MemoryText, m_PersonalScoreText, m_PartnerScoreText;
    engine::Ref<engine::Button> m_MemoryButton, m_MoreRankButton, m_StageButton, m_DialogButton, m_PartnerButton,
        m_ShopButton, m_PackageButton1, m_PackageButton2;
    std::unique_ptr<PlotActivityRankItem> m_RankItems[4];  // own row, then ranks 1 to 3

private:
    void GetChilds();
    const PlotActivityQueryRow* RowOf(int32_t program) const;
    bool m_Found = false;
};
