#pragma once
// The limited-package window window_itemmallpackage: the package's name, sale
// countdown, purchase count, contents and price; buying sends one
// ItemmallPurchase of one package and closes the window.
#include <cstdint>
#include <memory>

#include "client/store/items/GachaRecords.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"

class SShelvesInfoData;
namespace engine {
class Button;
class Image;
class ScrollRect;
class UIText;
}  // namespace engine

class WindowItemmallPackageItem {
public:
    explicit WindowItemmallPackageItem(engine::GameObject* item);
    // Without an entry the cell hides.
    void SetData(ILoadAdapter* loader, const GachaInfoData* entry);

    engine::Ref<engine::GameObject> m_Item;
    GachaInfoData m_Data;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Name, m_Amount;
};

class WindowItemmallPackage : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void SetData();
    void SetItemScrollHint();
    void Buy();

    std::shared_ptr<SShelvesInfoData> m_Data;
    ShopCommon::ClonedCells<WindowItemmallPackageItem> m_Cells;
    engine::Ref<engine::UIText> m_Title, m_SaleTime, m_BuyCount, m_CurrencyName, m_Price;
    engine::Ref<engine::ScrollRect> m_Scroll;
    engine::Ref<engine::GameObject> m_Left, m_Right;
    engine::Ref<engine::Image> m_CurrencyIcon;
    engine::Ref<engine::Button> m_BtnBuy;
};
