/*
 * Shows one shop goods with its contents, limit, count and price, and sends the purchase. Init
 * draws everything from m_Data, which must be set beforehand, and finds m_Product for goods not
 * priced in a game currency. The count buttons change Num and go through RedrawNum to
 * SetCurrencyData, which also decides IsOnSale; UnitPrice reads that flag, so the price shown and
 * the price checked agree. Buy tests the privilege, the purchase limit and the funds in that
 * order, and asks for confirmation before it sends.
 */
#include "client/ui/shops/WindowItemmall.h"

#include <algorithm>
#include <limits>

#include "client/audio/AudioMgr.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Null when the store, the character store or its data is absent; callers have to test for it.
const CharData* Player() {
    CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    return chars ? chars->GetCharData() : nullptr;
}

// The player's check of a total that may pass the currency's range: such a total is never held.
bool HoldsTotal(ECurrencyType currency, int64_t total) {
    const CharData* player = Player();
    // The range test must come before the cast. 99 pieces at 30,000,000 make 2,970,000,000, which
    // is above 2,147,483,647 and would typically turn into a negative price that looks affordable.
    if (!player || total > std::numeric_limits<int32_t>::max()) return false;
    return player->CheckCurrency(currency, static_cast<int32_t>(total));
}

void Bind(engine::GameObject* root, const char* path, std::function<void()> action) {
    // A button missing from the template is skipped, so the rest of the window still gets its
    // handlers.
    if (auto* b = UIElement::Get<engine::Button>(root, path)) b->onClick.AddListener(std::move(action));
}

}  // namespace

WindowItemmallItem::WindowItemmallItem(engine::GameObject* item) : m_Item(item) {
    m_Picture.Find(item, "icon", "icon/mask", "rarity", "frame");
    m_Amount = UIElement::Get<engine::UIText>(item, "txt_amount");
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
    m_Info = UIElement::Get<engine::UIText>(item, "txt_info");
}

// Draws the entry held in m_Data, so the caller assigns that first. An unknown item, or a picture
// that cannot be filled, ends the method before the texts are written.
void WindowItemmallItem::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("WindowItemmallItem.SetData", loader);
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* row = items ? items->GetDataByID(static_cast<int32_t>(m_Data.m_GoodsID)) : nullptr;
    if (!row) return;
    if (!m_Picture.Fill(loader, *row)) return;
    ShopCommon::SetText(m_Amount.get(), engine::Format("{0}", m_Data.m_DropAmount));
    ShopCommon::SetText(m_Name.get(), row->m_Name);
    ShopCommon::SetText(m_Info.get(), row->m_Info);
}

void WindowItemmall::GetChilds() {
    ZY_HOTFIX("WindowItemmall.GetChilds");
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "window/txt_title");
    m_Content = UIElement::Get<engine::UIText>(root, "window/txt_content");
    m_Hint = UIElement::Get<engine::UIText>(root, "window/txt_hint");
    m_NumArea = UIElement::Find(root, "window/num");
    m_NumText = UIElement::Get<engine::UIText>(root, "window/num/txt_num");
    m_BtnBuy = UIElement::Get<engine::Button>(root, "window/btn_buy");
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "window/btn_buy/icon");
    m_Price = UIElement::Get<engine::UIText>(root, "window/btn_buy/txt_price");
    m_CurrencyName = UIElement::Get<engine::UIText>(root, "window/btn_buy/txt_currency");
    m_Cells.SetTemplate(UIElement::Find(root, "window/list/viewport/content/item00"));
    engine::Ref<WindowItemmall> self(this);
    Bind(root, "window/num/btn_sub", [self] { if (self) self->SubNum(); });
    Bind(root, "window/num/btn_add", [self] { if (self) self->AddNum(); });
    Bind(root, "window/num/btn_max", [self] { if (self) self->MaxNum(); });
    Bind(root, "window/num/btn_min", [self] { if (self) self->MinNum(); });
    Bind(root, "window/btn_buy", [self] { if (self) self->Buy(); });
    Bind(root, "window/btn_close", [self] { if (self) self->CloseBtnClick(); });
}

// Goods of these types are sold one at a time: Init hides the count area and the step methods hold
// Num at 1. Without goods the answer is false.
bool WindowItemmall::SingleOnly() const {
    switch (m_Data ? m_Data->m_nGoods_Type : EShelvesGoodsType::eEGT_None) {
        case EShelvesGoodsType::eEGT_Recharge:
        case EShelvesGoodsType::eEGT_GiftPackage:
        case EShelvesGoodsType::eEGT_Privilege:
        case EShelvesGoodsType::eEGT_RechargeEvent: return true;
        default: return false;
    }
}

uint32_t WindowItemmall::UnitPrice() const {
    if (!m_Data) return 0;
    // IsOnSale is set by SetCurrencyData, so this gives the normal price until that has run. The
    // result is unsigned 32-bit; callers widen it to 64 bits before they multiply by the count.
    return IsOnSale ? m_Data->m_nOnSale_Price[0] : m_Data->m_nPrice;
}

int32_t WindowItemmall::Remaining() const {
    if (!m_Data) return 0;
    // A limit of 5 with 2 purchases leaves 3. The result can be negative when purchases exceed the
    // limit, and it means something only for goods that have a limit type, so callers test that
    // first.
    return static_cast<int32_t>(m_Data->m_nLimitedVariable) - ShopCommon::PurchasesOf(m_Data->m_nGoods_id);
}

void WindowItemmall::Init() {
    ZY_HOTFIX("WindowItemmall.Init");
    if (!m_Data) {
        engine::Debug::LogError("WindowItemmall_Init No goods!!");
        return;
    }
    const SShelvesInfoData& goods = *m_Data;
    ShopCommon::SetText(m_Title.get(), goods.m_kGoodsName);
    ShopCommon::SetText(m_Content.get(), goods.m_kGoodsText);
    // A set m_Product is what marks goods as product-priced further on. One left from earlier
    // goods would make SetCurrencyData show the wrong price.
    m_Product.reset();
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;

    // Contents: the pool of the goods, or of its product.
    ItemmallDB::GachaList entries;
    if (mall) {
        // Currency-priced goods name their pool directly in their type value. Other goods reach it
        // through their product, and without a product the list stays empty.
        if (ShopCommon::IsCurrencyPriced(goods)) {
            mall->GetGachaItemTypeDataList(goods.GetGoodsTypeValue(), entries);
        } else {
            m_Product = ShopCommon::ProductOf(goods);
            if (m_Product) mall->GetGachaItemTypeDataList(m_Product->m_nGachaID, entries);
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        WindowItemmallItem* cell =
            m_Cells.At(i, [](engine::GameObject* go) { return std::make_unique<WindowItemmallItem>(go); });
        // Cells come from the template on demand; if one cannot be made, the remaining entries are
        // left out.
        if (!cell) break;
        // The entry is copied into the cell, because the local list ends with this method.
        cell->m_Data = entries[i];
        cell->SetData(IALoader);
    }

    UIElement::Show(m_NumArea, !SingleOnly());
    ShopCommon::SetText(m_NumText.get(), engine::Format("{0}", Num));

    // The hint starts hidden and has two possible sources below, the purchase limit and then the
    // VIP notice; when both apply, the later text wins.
    UIElement::Show(m_Hint, false);
    if (goods.m_nLimitedType != EShelvesLimitedType::eELT_None) {
        UIElement::Show(m_Hint, true);
        // The remaining number is held at 0 for display, so purchases beyond the limit do not show
        // as a negative.
        ShopCommon::SetText(m_Hint.get(), engine::Format(ShopCommon::LimitText(static_cast<int32_t>(goods.m_nLimitedType)),
                                                         std::max(0, Remaining()), goods.m_nLimitedVariable));
    }
    if (goods.m_nVIP == 1) {
        ItemDB* items = DB::IsValid() ? DB::Item() : nullptr;
        const bool holdsVip = items && !items->GetItems(EZyItemType::eIT_VIP).empty();
        const bool privilege = mall && mall->HasPrivilege();
        // A holder of a VIP item or of the privilege keeps the limit text. Where there is no
        // limit, the line has no other text, and the notice is shown to holders as well.
        if ((!holdsVip && !privilege) || goods.m_nLimitedType == EShelvesLimitedType::eELT_None) {
            ShopCommon::SetText(m_Hint.get(), Util::GetTextIndex(ETextIndex::eTI_6053_NeedVIP));
            UIElement::Show(m_Hint, true);
        }
    }

    const bool currencyPriced = ShopCommon::IsCurrencyPriced(goods);
    UIElement::Show(m_CurrencyIcon, currencyPriced);
    UIElement::Show(m_CurrencyName, !currencyPriced);
    if (currencyPriced) ShopCommon::LoadCurrencyIcon(IALoader, m_CurrencyIcon.get(), goods.m_nGoods_PriceUnit[0]);
    else if (m_Product) ShopCommon::SetText(m_CurrencyName.get(), m_Product->m_nCurrency);
    // This comes last because it needs m_Product from above, and it decides the sale state before
    // the first price is shown.
    SetCurrencyData();
}

void WindowItemmall::SetCurrencyData() {
    ZY_HOTFIX("WindowItemmall.SetCurrencyData");
    if (!m_Data) return;
    // A product brings its own price text, which is not multiplied by Num, and the sale state is
    // left alone.
    if (m_Product) {
        ShopCommon::SetText(m_Price.get(), ShopCommon::PriceText(m_Product->m_nPrice));
        return;
    }
    // The begin is inclusive, the end exclusive, and an end of 0 means no end. With begin 1000 and
    // end 2000, the times 1000 and 1999 are inside and 2000 is outside. A sale price of 0 means
    // there is no sale.
    const int64_t now = ShopCommon::Now();
    // The goods' sell window decides, not its on-sale window; once on sale it stays so.
    if (m_Data->m_nOnSale_Price[0] != 0 && now >= m_Data->m_nSellTimeBegin &&
        (now < m_Data->m_nSellTimeEnd || m_Data->m_nSellTimeEnd == 0))
        IsOnSale = true;
    ShopCommon::SetText(m_Price.get(), engine::Format("{0}", static_cast<int64_t>(Num) * UnitPrice()));
}

// Count and price are redrawn together, since the price shown is the total for Num. The redraw
// also checks the sale window again.
void WindowItemmall::RedrawNum() {
    ShopCommon::SetText(m_NumText.get(), engine::Format("{0}", Num));
    SetCurrencyData();
}

void WindowItemmall::SubNum() {
    ZY_HOTFIX("WindowItemmall.SubNum");
    if (SingleOnly()) {
        Num = 1;
        return;
    }
    // The count stops at 1: from 2 it goes down to 1, and from 1 nothing changes.
    if (Num - 1 <= 0) return;
    --Num;
    RedrawNum();
}

void WindowItemmall::AddNum() {
    ZY_HOTFIX("WindowItemmall.AddNum");
    if (!m_Data) return;
    if (SingleOnly()) {
        Num = 1;
        return;
    }
    // With 3 left and Num at 3, the next step would need 4, so the press is ignored.
    if (m_Data->m_nLimitedType != EShelvesLimitedType::eELT_None && Remaining() < Num + 1) return;
    // The step is taken first and undone if the new total is not held. At 300 a piece with 1000 in
    // hand, 3 costs 900 and passes, while 4 costs 1200 and falls back to 3. Goods not priced in a
    // currency skip this test.
    ++Num;
    if (ShopCommon::IsCurrencyPriced(*m_Data) &&
        !HoldsTotal(m_Data->m_nGoods_PriceUnit[0], static_cast<int64_t>(Num) * UnitPrice()))
        --Num;
    RedrawNum();
}

void WindowItemmall::MaxNum() {
    ZY_HOTFIX("WindowItemmall.MaxNum");
    if (!m_Data) return;
    if (SingleOnly()) {  // sold one at a time: the count never leaves 1
        Num = 1;
        return;
    }
    const bool limited = m_Data->m_nLimitedType != EShelvesLimitedType::eELT_None;
    int32_t max = 0;
    if (ShopCommon::IsCurrencyPriced(*m_Data)) {
        const CharData* player = Player();
        const uint32_t unit = UnitPrice();
        // The price is passed on as a signed number, so a unit price above the signed range is
        // capped at its maximum instead of becoming negative.
        const int32_t price = unit > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())
                                  ? std::numeric_limits<int32_t>::max()
                                  : static_cast<int32_t>(unit);
        max = player ? player->GetMaxGetNum(m_Data->m_nGoods_PriceUnit[0], price) : 0;
    } else {
        // There is no balance to measure against here, so the limit itself is the ceiling, or 11
        // for goods without a limit.
        max = limited ? static_cast<int32_t>(m_Data->m_nLimitedVariable) : 11;
    }
    // Funds for 7 with 3 left gives 3. If nothing is affordable or nothing is left, the count
    // still becomes 1, and Buy is where such a purchase gets refused.
    if (limited) max = std::min(max, Remaining());
    Num = max > 0 ? max : 1;
    RedrawNum();
}

void WindowItemmall::MinNum() {
    ZY_HOTFIX("WindowItemmall.MinNum");
    Num = 1;
    RedrawNum();
}

void WindowItemmall::Buy() {
    ZY_HOTFIX("WindowItemmall.Buy");
    // The button can be pressed without goods or store, since GetChilds binds it before Init has
    // checked m_Data.
    if (!m_Data || !DB::IsValid()) return;
    const SShelvesInfoData& goods = *m_Data;
    ItemmallDB* mall = DB::Itemmall();
    // Held VIP items do not count here, only the privilege itself.
    if (goods.m_nVIP == 1 && !(mall && mall->HasPrivilege())) {
        AudioMgr::PlayOneShot("ui007");
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_6053_NeedVIP);
        return;
    }
    if (goods.m_nLimitedVariable != 0 && goods.m_nLimitedType != EShelvesLimitedType::eELT_None &&
        ShopCommon::PurchasesOf(goods.m_nGoods_id) == static_cast<int32_t>(goods.m_nLimitedVariable)) {
        AudioMgr::PlayOneShot("ui007");
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         Util::GetTextIndex(ETextIndex::eTI_6054_BuyTimeNotEnough));
        return;
    }
    // The total in 64 bits: one beyond the currency's range is a shortfall, never a wrapped price.
    const int64_t total = static_cast<int64_t>(Num) * UnitPrice();
    const ECurrencyType currency = goods.m_nGoods_PriceUnit[0];
    // The funds are tested again at the moment of buying, because the balance may have changed
    // since the count was chosen, and MaxNum and MinNum can leave 1 on a total the player does not
    // hold.
    if (HoldsTotal(currency, total)) {
        engine::Ref<WindowItemmall> self(this);
        // The confirmation may run later, so it carries copies of the id and the count and does
        // not read the goods or Num again. The window is tested before its button is disabled or
        // it is closed; the request does not depend on it.
        const uint32_t goodsID = goods.m_nGoods_id;
        const int32_t num = Num;
        Util::CheckShelveReachMaxNum(&goods, Num, MessageBoxAction([self, goodsID, num](const std::any&) {
            AudioMgr::PlayOneShot("ui126");
            if (self) ShopCommon::SetInteractable(self->m_BtnBuy.get(), false);
            SendData::ItemmallPurchase(static_cast<int32_t>(goodsID), num);
            if (self) self->CloseBtnClick();
        }));
        return;
    }
    AudioMgr::PlayOneShot("ui007");
    // Both gem currencies lead to the pay guide with the missing amount: a total of 500 against
    // 120 held asks for 380. Without player data the whole total counts as missing, and the figure
    // is capped to fit 32 bits.
    if (currency == ECurrencyType::eCI_PayGem || currency == ECurrencyType::eCI_FreeGem) {
        const CharData* player = Player();
        const int64_t missing = total - (player ? player->Diamond() : 0);
        Util::PayGuide(EPayGuide::ePG_Gem,
                       static_cast<int32_t>(std::min<int64_t>(missing, std::numeric_limits<int32_t>::max())));
        return;
    }
    // Other currencies have no guide, so the message names the currency and the full total, not
    // the shortfall.
    MessageCenter::ShowSystemMessage(
        ESystemMessageType::eSMT_None,
        engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough), ShopCommon::CurrencyName(currency), total));
}
