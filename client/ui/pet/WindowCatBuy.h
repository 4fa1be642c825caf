#pragma once
// The pet shop buy window "window_cat_buy": a number of one pet-shop goods for
// game currency. The feeding window opens it with its selected goods.
#include <cstdint>
#include <memory>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/Ref.h"

class ShopInfoData;
namespace engine {
class Image;
class UIText;
}  // namespace engine

class WindowCatBuy : public WindowUI {
public:
    enum class EBuyResult { Refused, Sent, GoldGuide, GemGuide, NotEnoughToast };
    // Total in 64 bits; refused when it leaves the currency's range.
    static int64_t Total(uint32_t price, int32_t num) { return static_cast<int64_t>(price) * num; }
    static int32_t StepNum(int32_t num, int32_t step) { return num + step < 1 ? 1 : num + step; }
    // The purchase check: sends, or offers the guide or toast of the currency.
    static EBuyResult Buy(const ShopInfoData* goods, int32_t num);

    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh, IRefreshData*) override {}
    void SetData();
    void SetBuyData();
    void BuyNum(int32_t step);
    // The buy button: closes the window once the purchase is sent.
    void BuyButton();

    std::shared_ptr<ShopInfoData> m_MainItemData;
    int32_t m_Num = 1;

    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Name, m_Info, m_Have, m_NumText, m_Price, m_CurrencyName, m_ItemAmount;
    engine::Ref<engine::Image> m_CurrencyIcon;
};
