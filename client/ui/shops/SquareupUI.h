#pragma once
// The bingo card screen for one event record of type 1: nine missions on a
// 3 x 3 grid over a picture (a completed mission's cell hides), six line
// rewards and the all-complete reward with its card panel. Redraws on codes
// 69 and 0. The template is named by the group's all-complete row, and only a
// known bingo template is opened (IsSquareupTemplate).
#include <cstdint>
#include <memory>
#include <string_view>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"

class ActivityData;
class RecommendActivityQueryData;
class SquareupActivityQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class SquareupGrideMission {
public:
    explicit SquareupGrideMission(engine::GameObject* cell);
    void SetData();
    void ChangeState();
    void GoMission();

    engine::Ref<engine::GameObject> m_Cell, m_Out, m_ContentObj;
    const SquareupActivityQueryRow* m_Data = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_OriData;
    const ActivityData* m_Activitydata = nullptr;
    engine::Ref<engine::UIText> m_Text;
};

class SquareupLineMission {
public:
    explicit SquareupLineMission(engine::GameObject* cell);
    void SetData(std::shared_ptr<RecommendActivityQueryData> event, const SquareupActivityQueryRow* row);
    void GetReward();

    engine::Ref<engine::GameObject> m_Cell, m_NotComplete, m_Taken;
    std::shared_ptr<RecommendActivityQueryData> m_OriData;
    const SquareupActivityQueryRow* m_Data = nullptr;
    engine::Ref<engine::Image> m_Image, m_Frame;
    engine::Ref<engine::UIText> m_Amount;
    ILoadAdapter* IALoader = nullptr;
};

class SquareupUI : public MainMenu {
public:
    // The templates that carry this screen; table data names one of them.
    static bool IsSquareupTemplate(std::string_view name);
    // Claims the row when its record is complete and not taken.
    static void Claim(const RecommendActivityQueryData* event, const SquareupActivityQueryRow* row);

    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void SetData();
    void GetTotalReward();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::unique_ptr<SquareupGrideMission> m_GridMissions[9];
    std::unique_ptr<SquareupLineMission> m_LineMissions[6];
    const SquareupActivityQueryRow* m_TotalRewardData = nullptr;
    engine::Ref<engine::Button> m_TotalButton;
    engine::Ref<engine::GameObject> m_TotalLock, m_CardPanel;
    engine::Ref<engine::Image> m_Background, m_CardImage, m_CardBg, m_CardAttr, m_CardFrame, m_MainPicture;
    engine::Ref<engine::UIText> m_Title, m_Content, m_CardName;

private:
    void GetChilds();
    bool m_Found = false;
};
