#pragma once
// The online-time rewards screen ui_online_reward for one event record of type
// 23: the rewards by minutes online in a recycling list, the countdown to the
// next one (kept by the countdown manager, which settles the online time when it
// ends, also after the screen closed) and the claim of unlocked rewards.
// Redraws on codes 133, 140 and, each countdown tick, 134.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/store/items/WelfareProgress.h"
#include "client/store/items/WelfareQueryData.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/lists/ScrollView.h"

class RecommendActivityQueryData;
namespace engine {
class Image;
class UIText;
}  // namespace engine

class OnlineRewardItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void OnClick();
    // "{0:d2}:{1:d2}:{2:d2}" of the seconds.
    static std::string TimeText(int32_t seconds);

    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<OnlineRewardQueryData> m_Data;
    const RecommendWelfareData* m_WelfareData = nullptr;
    int32_t CountDownID = 0;
    OnlineRewardData m_OnlineRewardData;
    engine::Ref<engine::Image> m_Icon, m_Frame;
    engine::Ref<engine::GameObject> m_TakenMask, m_Taken, m_TimeGroup, m_Claim, m_Wait;
    engine::Ref<engine::UIText> m_Amount, m_Name, m_Time;
};

class OnlineRewardUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void SetData();
    void UpdateCountDown(bool force);
    void UpdateTime();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::vector<std::shared_ptr<OnlineRewardQueryData>> m_OnlineRewardQueryDatas;
    const RecommendWelfareData* m_RecommendWelfareData = nullptr;
    int32_t m_CountDownID = 0;
    engine::Ref<ScrollView> m_List;
    engine::Ref<engine::UIText> m_Title, m_Time, m_Content;

private:
    void GetChilds();
    bool m_Found = false;
};
