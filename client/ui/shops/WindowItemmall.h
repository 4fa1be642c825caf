#pragma once
// The item mall's buy window window_itemmall: one goods in detail (name, text,
// contents, limit or VIP hint, quantity, total) and its buy button. Buying sends
// one ItemmallPurchase after the checks of Buy and closes the window; what the
// player gets is decided by the server and arrives through the item-mall store.
//
//   UIManager::LoadWindowUI<WindowItemmall>(UIName::EUI::window_itemmall, [goods](WindowItemmall* w) {
//       w->m_Data = goods;
//       w->Init();
//   });
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/store/items/GachaRecords.h"

class SShelvesInfoData;
struct SIAPItemInfo;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

// One content entry: picture, rarity, amount, name and description.
class WindowItemmallItem {
public:
    explicit WindowItemmallItem(engine::GameObject* item);
    void SetData(ILoadAdapter* loader);

    engine::Ref<engine::GameObject> m_Item;
    GachaInfoData m_Data;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Amount, m_Name, m_Info;
};

class WindowItemmall : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;

    // Quantity buttons and the buy button.
    void SubNum();
    void AddNum();
    void MaxNum();
    void MinNum();
    void Buy();
    // Writes the total on the buy button.
    void SetCurrencyData();

    // The price of one unit: the on-sale price once IsOnSale holds.
    uint32_t UnitPrice() const;
    // Purchases left under the limit (purchases -1 counting as 0).
    int32_t Remaining() const;
    // Types 1, 2, 4 and 5 go one at a time.
    bool SingleOnly() const;

    std::shared_ptr<SShelvesInfoData> m_Data;
    std::shared_ptr<SIAPItemInfo> m_Product;
    int32_t Num = 1;
    bool IsOnSale = false;
    ShopCommon::ClonedCells<WindowItemmallItem> m_Cells;

    engine::Ref<engine::UIText> m_Title, m_Content, m_Hint, m_NumText, m_Price, m_CurrencyName;
    engine::Ref<engine::GameObject> m_NumArea;
    engine::Ref<engine::Image> m_CurrencyIcon;
    engine::Ref<engine::Button> m_BtnBuy;

private:
    void RedrawNum();
};
