#pragma once
// The complex event's page for one target: the event item held, the finish count
// with five milestone cells on a bar, the player's line on the event board and
// the top three, the latest outing, and the buttons to the target stage, the
// mails, memories, extra missions, exchange shop and the whole board. Nothing
// changes locally: claims and requests come back as store updates (codes 72, 73).
#include <cstdint>
#include <memory>

#include "client/ui/events/EventRankRows.h"
#include "client/ui/framework/MainMenu.h"

class ActivityData;
class ComplexActivityQueryRow;
class RecommendActivityQueryData;
namespace engine {
class Button;
class Image;
class Slider;
class UIText;
}  // namespace engine

// A milestone cell: "notget", "get", "notget/txt" and the cell's own button.
class ComplexAcvitityProgressItem {
public:
    explicit ComplexAcvitityProgressItem(engine::GameObject* item);
    void SetData();
    void GetReward();

    engine::Ref<engine::GameObject> m_Item, m_NotGet, m_Get;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::UIText> m_Times;
    const ComplexActivityQueryRow* m_BaseData = nullptr;
    const ActivityData* m_Data = nullptr;
    int32_t m_ActivityID = 0;
    ILoadAdapter* IALoader = nullptr;
};

class ComplexActivityUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void OnWatchComplexEvent();
    void OpenShop();
    void MemoryPage();
    void EventPage();
    void GoStage();
    void HistoryPage();
    void ExtraPage();
    void OpenRankPage();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_ComplexTargetType = 0;
    std::unique_ptr<ComplexAcvitityProgressItem> m_Items[5];
    std::unique_ptr<WindowComplexRankElement> m_List[3];

    engine::Ref<engine::Image> m_MainImg, m_ItemIcon, m_SelfIcon, m_SelfBG, m_SelfFrame;
    engine::Ref<engine::Button> m_ShopBtn, m_EventBtn, m_MemoryBtn, m_StageBtn, m_HistoryBtn, m_ExtraBtn, m_MoreBtn;
    engine::Ref<engine::GameObject> m_ShopHint, m_EventHint, m_MemoryHint;
    engine::Ref<engine::UIText> m_ItemTxt, m_ContentTxt, m_FinishTxt, m_EventTxt, m_SelfName, m_SelfScore, m_SelfPercent;
    engine::Ref<engine::Slider> m_Progress;

private:
    void GetChilds();
    void SetFinishTime(const ComplexActivityQueryRow& target);
    void SetEvent();
    void SetHint();
    const ComplexActivityQueryRow* RowOf(int32_t targetType, int32_t program) const;
    bool m_Found = false;
};
