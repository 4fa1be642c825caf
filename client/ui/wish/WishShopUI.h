#pragma once
// The wish exchange shop ui_wish_shop: exchange points (currency 7, shown in
// hundreds with the icon of currency 99 and a remainder) buy the goods of shelf
// 6, filtered by male lead in six tabs, with the selected card's detail panel;
// a new card from an exchange opens the new-card window.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/player/CardDB.h"
#include "client/ui/framework/MainMenu.h"
#include "engine/core/Ref.h"

class SShelvesInfoData;
class ZyCardQueryRow;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

class GachaShopItem {
public:
    explicit GachaShopItem(engine::GameObject* root);
    void SetData(ILoadAdapter* loader);
    void Disable();
    void ClickSelf();

    engine::Ref<engine::GameObject> m_Item;
    std::shared_ptr<SShelvesInfoData> m_Data;
    const ZyCardQueryRow* m_CardData = nullptr;
    engine::Ref<engine::Image> m_MainImg, m_FrameImg, m_BGImg, m_AttrImg, m_PriceIcon;
    engine::Ref<engine::UIText> m_CardName, m_Price;
    engine::Ref<engine::GameObject> m_Get, m_Clip, m_Use, m_StarItem;
    std::vector<engine::Ref<engine::Toggle>> m_Stars;
    engine::Ref<engine::Button> m_Btn;
};

class WishShopUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void GetChilds();
    // bSort: the first kept goods becomes the selection.
    void SetData(bool bSort);
    void SetTopCardData();
    void ShowBuyReady();
    void SetSelectCard(const ZyCardQueryRow* card);
    void ChangeSort(int32_t num);
    void Buy();
    void OnUpdateNewCard(IRefreshData* data);

    engine::Ref<engine::UIText> m_Currency1, m_Currency100, m_Attrs[4], m_Name, m_Have, m_Info, m_BuyPrice, m_BuyNum;
    engine::Ref<engine::Image> m_Currency1Icon, m_Currency100Icon, m_GetIcon, m_MainImgBG, m_MainImg, m_FrameImg;
    engine::Ref<engine::Button> m_Buy;
    engine::Ref<engine::Toggle> m_Toggles[6];
    ZyType::ECardSortType3 m_SortType = ZyType::ECardSortType3::ECS3_all;
    std::vector<std::unique_ptr<GachaShopItem>> m_Items;
    engine::Ref<engine::GameObject> m_Item00;
    const ZyCardQueryRow* m_NowSelectCard = nullptr;
    std::shared_ptr<SShelvesInfoData> m_NowInfoData;

private:
    bool m_Found = false;
};

namespace WishShopRules {
// Goods of the exchange shelf kept by a sort tab (0 all, 1-4 a lead's cards, 5 the rest).
bool Keeps(int32_t sort, const SShelvesInfoData& goods);
// A price of currency 7 above 99 is shown in hundreds with the icon of currency 99.
int32_t ShownPrice(uint32_t price);
}  // namespace WishShopRules
