#pragma once
// The item mall screen ui_itemmall: the shelf goods of the item-mall store on
// four tabs (recommended in five sub-pages, VIP, love, gift packs). Goods cells
// open the buy window; gift-pack cells buy themselves. The screen never changes
// the store: it redraws on the store's item-mall code (79) and, for the VIP
// page, on the card code (22).
//
//   UIManager::LoadUI<ItemmallUI>(UIName::EUI::ui_itemmall, false, [](ItemmallUI* ui) {
//       ui->m_Page = ItemmallUI::EItemmallUIPageType::EIP_Love;
//       UIManager::SetUI(ui);
//   });
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ItemmallCells.h"
#include "client/ui/shops/ShopCommon.h"

namespace engine {
class Toggle;
}  // namespace engine

class ItemmallUI : public MainMenu {
public:
    enum class EItemmallUIPageType : int32_t { EIP_Recommend = 0, EIP_Vip = 1, EIP_Love = 2, EIP_Gift = 3 };

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    // The tab shown at the next Init.
    void SetPage(EItemmallUIPageType page);
    void SetData();
    void SetRecommendData();
    void SetVipData();
    void SetLoveData();
    void SetGiftData();
    void SetHint();
    // A sub-page toggle switched on shows that sub-page; switched off does nothing.
    void SetRecommendPage(bool isOn, int32_t page);
    void VipFreeTicket();

    // Whole days left to an end time, the last part day counting when over 3 s.
    static int32_t GetDays(int64_t endTime, int64_t now);

    EItemmallUIPageType m_Page = EItemmallUIPageType::EIP_Recommend;
    int32_t m_RecommendPage = 0;
    std::shared_ptr<SShelvesInfoData> m_VipMainData;
    ShopCommon::ClonedCells<ItemmallUIItemType1> m_RecommendCells, m_VipCells, m_LoveCells;
    ShopCommon::ClonedCells<ItemmallItemType2> m_GiftCells;

    engine::Ref<engine::Toggle> m_Tabs[4];
    engine::Ref<engine::Toggle> m_PageToggles[5];
    engine::Ref<engine::GameObject> m_VipDot, m_BtnFree;
    engine::Ref<engine::Image> m_VipImage;
    engine::Ref<engine::UIText> m_VipDays;

private:
    void GetChilds();
    void SetPage();
    bool m_Found = false;
};
