#pragma once
// The mission event's page for one target: the two mission chains with their
// current mission (the server pays them: no claim here), the event currency with
// the reward list window, up to four exchange offers and the challenge button.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"

class ActivityData;
class MissionActivityQueryRow;
class RecommendActivityQueryData;
namespace engine {
class Button;
class Image;
class Slider;
class UIText;
}  // namespace engine

// An exchange cell, also its own button: "reward" picture parts, "name", "num",
// "price_icon", "price", "count".
class MissionActivityItem {
public:
    MissionActivityItem(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(const MissionActivityQueryRow* data, std::shared_ptr<RecommendActivityQueryData> oriData, int32_t targetType);
    void GetItem();

    engine::Ref<engine::GameObject> m_Item;
    const MissionActivityQueryRow* m_Data = nullptr;
    std::shared_ptr<RecommendActivityQueryData> m_OriData;
    int32_t m_ActivityID = 0;
    int32_t m_TargetType = 0;
    ILoadAdapter* IALoader = nullptr;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Name, m_Num, m_Price, m_Count;
    engine::Ref<engine::Image> m_PriceIcon;
};

// The elements of one chain: "text", "slider", "slider/text", "reward/icon", "reward/num".
struct MissionChainView {
    engine::Ref<engine::UIText> m_Text, m_SliderText, m_RewardNum;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Image> m_RewardIcon;
};

class MissionActivityUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override;

    void SetData();
    void OpenRewardWindow();
    void GoChallenge();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_MissionTargetType = 0;
    std::unique_ptr<MissionActivityItem> m_Items[4];
    MissionChainView m_Chains[2];
    engine::Ref<engine::Image> m_Background, m_CurrencyIcon;
    engine::Ref<engine::UIText> m_Title, m_Content, m_Period, m_CurrencyNum;
    engine::Ref<engine::Button> m_RewardBtn, m_ChallengeBtn;

private:
    void GetChilds();
    void SetChain(MissionChainView& view, const MissionActivityQueryRow* row);
    bool m_Found = false;
};

// One listed mission: "complete", "icon", "num", "text".
class WindowMissionActivityRewardItem {
public:
    explicit WindowMissionActivityRewardItem(engine::GameObject* item, ILoadAdapter* loader);
    void SetData();

    engine::Ref<engine::GameObject> m_Item, m_Complete;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::UIText> m_Num, m_Text, m_Progress;
    const MissionActivityQueryRow* m_Data = nullptr;
    const ActivityData* m_ActivityData = nullptr;
    ILoadAdapter* IALoader = nullptr;
};

class WindowMissionActivityReward : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_MissionTargetType = 0;
    engine::Ref<engine::GameObject> m_TopItem, m_BotItem;
    std::vector<std::unique_ptr<WindowMissionActivityRewardItem>> m_TopItems, m_BotItems;

private:
    void Fill(int32_t program, engine::GameObject* tpl, std::vector<std::unique_ptr<WindowMissionActivityRewardItem>>& items);
};

namespace MissionActivityRules {
// The chain's current mission: the first unpaid row (no record or m_Get clear)
// among those considered, else the last considered row; with `sameCondition`
// only rows whose condition equals the first row's are considered.
const MissionActivityQueryRow* CurrentMission(int32_t eventID, const std::vector<const MissionActivityQueryRow*>& chain,
                                              bool sameCondition);
}  // namespace MissionActivityRules
