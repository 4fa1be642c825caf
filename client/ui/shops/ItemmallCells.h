#pragma once
// The cells of the item mall screen: the goods cell of the recommended, VIP and
// love pages (a tap opens the buy window) and the gift-pack cell with its own buy
// and continue buttons. Each is a plain object on one cloned cell object.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class SShelvesInfoData;
namespace engine {
class Image;
class UIText;
class Button;
}  // namespace engine

class ItemmallUIItemType1 {
public:
    explicit ItemmallUIItemType1(engine::GameObject* item);
    void SetData(ILoadAdapter* loader);
    void Disable();
    // Opens window_itemmall on the goods; a sold-out goods still opens it.
    void ClickItem();

    engine::Ref<engine::GameObject> m_Item;
    std::shared_ptr<SShelvesInfoData> m_Data;

    engine::Ref<engine::Image> m_Image, m_CurrencyIcon, m_OnSaleCurrencyIcon;
    engine::Ref<engine::UIText> m_Name, m_CurrencyText, m_Price, m_OnSaleCurrencyText, m_OldPrice, m_LimitTime;
    engine::Ref<engine::GameObject> m_OnSale, m_Tags[3], m_SoldOut, m_Vip, m_Limit;
};

class ItemmallItemType2 {
public:
    explicit ItemmallItemType2(engine::GameObject* item);
    void SetData(ILoadAdapter* loader);
    void Disable();
    // The buy and continue buttons: checks the price, asks, then BuyItem.
    void BuyItemCheck();
    void BuyItem();

    engine::Ref<engine::GameObject> m_Item;
    std::shared_ptr<SShelvesInfoData> m_Data;

    engine::Ref<engine::Image> m_Image, m_BuyIcon, m_ContinueIcon;
    engine::Ref<engine::GameObject> m_BtnBuy, m_BtnContinue, m_CannotBuy, m_Count, m_Period;
    engine::Ref<engine::UIText> m_BuyUnit, m_BuyPrice, m_ContinueUnit, m_ContinuePrice, m_CountText, m_PeriodText,
        m_Days;
};
