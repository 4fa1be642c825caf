/*
 * Shows one shop goods entry and turns a chosen number of it into a purchase request. The owner
 * sets m_MainItemData before Init, because SetData draws nothing without it; SetData fills the
 * item and currency parts, then SetBuyData writes the number and the total. The step buttons
 * change m_Num and run only SetBuyData again. Buy is static and works on its arguments alone: it
 * sends the request or points the player to what is lacking, and its result decides whether the
 * window closes.
 */
#include "client/ui/pet/WindowCatBuy.h"

#include <algorithm>
#include <limits>

#include "client/assets/ResourceLoader.h"
#include "client/audio/AudioMgr.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
// Limits before narrowing, so a negative amount becomes 0 and a huge one the int32 maximum instead
// of a wrapped number.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
// A path without a button is skipped silently, so a layout may leave a button out.
void Bind(engine::GameObject* root, const char* path, std::function<void()> action) {
    if (auto* b = UIElement::Get<engine::Button>(root, path)) b->onClick.AddListener(std::move(action));
}
}  // namespace

void WindowCatBuy::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Name = UIElement::Get<engine::UIText>(root, "window/txt_title");
    m_Info = UIElement::Get<engine::UIText>(root, "window/txt_content");
    m_Have = UIElement::Get<engine::UIText>(root, "window/txt_hint");
    m_NumText = UIElement::Get<engine::UIText>(root, "window/num/txt_num");
    m_Price = UIElement::Get<engine::UIText>(root, "window/btn_buy/txt_price");
    m_CurrencyName = UIElement::Get<engine::UIText>(root, "window/btn_buy/txt_currency");
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "window/btn_buy/icon");
    m_ItemAmount = UIElement::Get<engine::UIText>(root, "window/item/txt_amount");
    m_Picture.Find(UIElement::Find(root, "window/item"), "icon", "icon/mask", "rarity", "frame");
    // The listeners hold a Ref and test it on each click, so a click does nothing once the Ref is
    // empty.
    engine::Ref<WindowCatBuy> self(this);
    Bind(root, "window/num/btn_sub", [self] { if (self) self->BuyNum(-1); });
    Bind(root, "window/num/btn_add", [self] { if (self) self->BuyNum(1); });
    Bind(root, "window/btn_buy", [self] { if (self) self->BuyButton(); });
    Bind(root, "window/btn_close", [self] { if (self) self->CloseBtnClick(); });
}

void WindowCatBuy::Init() { SetData(); }

void WindowCatBuy::SetData() {
    if (!m_MainItemData) return;
    const auto* items = QueryDB::Item();
    const auto* row = items ? items->GetDataByID(static_cast<int32_t>(m_MainItemData->m_nGoods_itemid)) : nullptr;
    // Without an item row this part keeps its old content, but the currency and price below are
    // still drawn.
    if (row) {
        m_Picture.Fill(IALoader, *row);
        if (m_Name) m_Name->SetText(row->m_Name);
        if (m_Info) m_Info->SetText(row->m_Info);
        auto held = DB::IsValid() && DB::Item() ? DB::Item()->GetItem(row->m_Id) : nullptr;
        if (m_Have) m_Have->SetText(engine::Format(Text(ETextIndex::eTI_101_HaveNum), held ? held->Amount : 0));
        Shows::Count(m_Have.get(), Shows::ItemKey(row->m_Id));
        if (m_ItemAmount) m_ItemAmount->SetText("");
    }
    const auto* currencies = QueryDB::Currency();
    // Buy charges by the same first price unit, so the icon shown matches the currency that is
    // checked.
    const auto* cur = currencies ? currencies->GetDataByID(static_cast<int32_t>(m_MainItemData->m_nGoods_PriceUnit[0])) : nullptr;
    if (cur && m_CurrencyIcon && IALoader) IALoader->LoadIcon(cur->m_CurrencyIcon, m_CurrencyIcon.get(), false);
    if (m_CurrencyName) m_CurrencyName->SetText("");
    SetBuyData();
}

void WindowCatBuy::SetBuyData() {
    if (!m_MainItemData) return;
    if (m_Price) m_Price->SetText(engine::Format("{0}", Total(m_MainItemData->m_nPrice, m_Num)));
    if (m_NumText) m_NumText->SetText(engine::Format("{0}", m_Num));
}

void WindowCatBuy::BuyNum(int32_t step) {
    // A step of -1 from 1 stays at 1. Going up has no stop here; Buy refuses a total that grows
    // too large.
    m_Num = StepNum(m_Num, step);
    SetBuyData();
}

void WindowCatBuy::BuyButton() {
    // On any other result the window stays open, so the player can change the number and try
    // again.
    if (Buy(m_MainItemData.get(), m_Num) == EBuyResult::Sent) CloseBtnClick();
}

WindowCatBuy::EBuyResult WindowCatBuy::Buy(const ShopInfoData* goods, int32_t num) {
    if (!goods || num < 1) return EBuyResult::Refused;
    const int64_t total = Total(goods->m_nPrice, num);
    const ECurrencyType unit = goods->m_nGoods_PriceUnit[0];
    const CharData* p = Player();
    // This test must come before the int32 cast below: 1,500,000,000 times 2 is 3,000,000,000,
    // above 2,147,483,647, and would be cut to a wrong amount.
    if (total > std::numeric_limits<int32_t>::max()) {
        // Beyond what any balance can hold: nothing is sent.
        AudioMgr::PlayOneShot("ui007");
        return EBuyResult::Refused;
    }
    // With no player data the purchase counts as not affordable and falls through to the guides.
    if (p && p->CheckCurrency(unit, static_cast<int32_t>(total))) {
        AudioMgr::PlayOneShot("ui126");
        // The request carries the goods id and the number, not the total. Sent means only that the
        // request went out; no reply is awaited.
        SendData::ShopPurchase(static_cast<int32_t>(goods->m_nGoods_id), num);
        return EBuyResult::Sent;
    }
    AudioMgr::PlayOneShot("ui007");
    if (unit == ECurrencyType::eCI_Gold) {
        Util::PayGuide(EPayGuide::ePG_Gold, 0);
        return EBuyResult::GoldGuide;
    }
    if (unit == ECurrencyType::eCI_PayGem || unit == ECurrencyType::eCI_FreeGem) {
        // The guide gets the shortfall: a total of 500 with 120 held gives 380. Without player
        // data it is the whole total, and a negative difference becomes 0.
        Util::PayGuide(EPayGuide::ePG_Gem, Clamp32(total - (p ? p->Diamond() : 0)));
        return EBuyResult::GemGuide;
    }
    const auto* currencies = QueryDB::Currency();
    // A currency without a table row still gets its toast, with an empty name.
    const auto* row = currencies ? currencies->GetDataByID(static_cast<int32_t>(unit)) : nullptr;
    MessageCenter::ShowSystemMessage(
        ESystemMessageType::eSMT_None,
        engine::Format(Text(ETextIndex::eTI_281_ItemNotEnough), row ? row->m_CurrencyTextID : std::string(), total));
    return EBuyResult::NotEnoughToast;
}
