#pragma once
// The material exchange screen ui_exchange_activity for one event record of
// type 18: one row per exchange with up to three costs, the reward, the
// exchange counter against the row's limit and the exchange button, in a
// recycling list (an event may hold many). Redraws on code 137.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/lists/ScrollView.h"

class ExchangeQueryData;
struct ExchangeItemData;
class RecommendActivityQueryData;
namespace engine {
class Button;
class Image;
class Slider;
class UIText;
}  // namespace engine

class ExchangeActivityDetailItem {
public:
    ExchangeActivityDetailItem(engine::GameObject* cell, ILoadAdapter* loader, bool isReward);
    void SetData(const ExchangeItemData* data);
    // What the exchange check reads: a currency's own slot only.
    static int32_t HeldChecked(int32_t itemID);

    engine::Ref<engine::GameObject> m_Cell;
    ILoadAdapter* IALoader = nullptr;
    bool m_IsReward = false;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Name, m_Amount;
};

// An exchange's row, fed its exchange, event and loader by the screen.
class ExchangeActivityItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* row) override;
    void SetView() override { SetData(m_Exchange); }
    void SetLoader(ILoadAdapter* loader);
    void SetData(std::shared_ptr<ExchangeQueryData> row);
    void OnExchange();

    engine::Ref<engine::GameObject> m_Row, m_Progress;
    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::shared_ptr<ExchangeQueryData> m_Exchange;
    engine::Ref<engine::UIText> m_Title, m_Content, m_ProgressText;
    engine::Ref<engine::Slider> m_Slider;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::GameObject> m_Plus[2];
    std::unique_ptr<ExchangeActivityDetailItem> m_Costs[3];
    std::unique_ptr<ExchangeActivityDetailItem> m_Reward;
};

class ExchangeActivityUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void SetData();

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    std::vector<std::shared_ptr<ExchangeQueryData>> m_ExchangeActivityQueryRows;  // the list's rows
    engine::Ref<ScrollView> m_List;
    engine::Ref<engine::UIText> m_Title, m_Time, m_Content;
    engine::Ref<engine::Image> m_Banner;

private:
    void GetChilds();
    bool m_Found = false;
};
