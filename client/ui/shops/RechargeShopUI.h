#pragma once
// The exchange-ticket shop ui_recharge_shop: card goods of the recharge shop
// class sold for exchange tickets (currency 9), one goods per page, four page
// toggles. The opener calls SetShopID in the load callback, then pushes it.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ShopInfoData;
namespace engine {
class Image;
class Toggle;
class UIText;
}  // namespace engine

class RechargeShopUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetShopID(uint32_t shopID);
    void SetData();
    void ChangePage();
    void ExchangeCheck();
    void Exchange();

    uint32_t m_NowShopID = 0;
    int32_t m_NowTypePage = 0;
    int32_t m_NowShowPage = 0;
    std::vector<std::shared_ptr<ShopInfoData>> m_Data;
    std::shared_ptr<ShopInfoData> m_NowData;

    engine::Ref<engine::UIText> m_TicketCount, m_Name, m_Cost;
    engine::Ref<engine::Toggle> m_Toggles[4];
    engine::Ref<engine::Image> m_CardImage;
    engine::Ref<engine::GameObject> m_Limit;

private:
    void GetChilds();
    bool m_Found = false;
};
