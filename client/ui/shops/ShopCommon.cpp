/*
 * Free helpers for shop screens: writes to elements that may be missing, lookups in stores and
 * tables, the picture of an item, and the purchase of goods with game currency. Stores are reached
 * only after DB::IsValid, and tables through a null test, so a failed lookup gives a neutral value
 * (0, empty, null or false) and a screen can draw before its data exists. An ItemPicture is used
 * in two steps: Find binds its elements once, then Fill may run again for each new item.
 * BuyWithCurrency ends in a purchase request, a guide to buying gems, or nothing.
 */
#include "client/ui/shops/ShopCommon.h"

#include <algorithm>
#include <limits>

#include "client/assets/ResourceLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "client/ui/shops/CurrencyGoods.h"
#include "client/ui/framework/UIElement.h"

namespace ShopCommon {

int64_t Now() {
    // A caller that works out a remaining time from this must take 0 as "no clock", not as a
    // moment in time.
    if (!DB::IsValid()) return 0;
    SystemDB* system = DB::System();
    return system ? system->CurrentServerTime() : 0;
}

void SetText(engine::UIText* text, std::string_view value) {
    if (text) text->SetText(std::string(value));
}

void SetInteractable(engine::Button* button, bool on) {
    if (button) button->SetInteractable(on);
}

std::string Text(int32_t id) { return Util::GetTextIndex(static_cast<ETextIndex>(id)); }

void LoadIcon(ILoadAdapter* loader, engine::Component* image, const std::string& name) {
    if (loader && image && !name.empty()) loader->LoadIcon(name, image, false);
}

void LoadCurrencyIcon(ILoadAdapter* loader, engine::Component* image, ECurrencyType currency) {
    const int32_t c = static_cast<int32_t>(currency);
    // Currency 15 loads no icon and passes an empty key to Shows::Item, so the range test on this
    // line and the next must stay the same.
    if (c >= 1 && c <= 14) LoadIcon(loader, image, Util::GetCurrencyIcon(currency));
    Shows::Item(image, c >= 1 && c <= 14 ? Shows::CurrencyKey(currency) : std::string());
}

std::string CurrencyName(ECurrencyType currency) {
    const CurrencyQueryTable* table = QueryDB::Currency();
    const CurrencyQueryRow* row = table ? table->GetDataByID(static_cast<int32_t>(currency)) : nullptr;
    return row ? row->m_CurrencyTextID : std::string();
}

bool IsCurrencyPriced(const SShelvesInfoData& goods) {
    return goods.m_nGoods_Type == EShelvesGoodsType::eEGT_NormalGiftPackage ||
           goods.m_nGoods_Type == EShelvesGoodsType::eEGT_NormalEvent;
}

std::shared_ptr<SIAPItemInfo> ProductOf(const SShelvesInfoData& goods) {
    std::shared_ptr<SIAPItemInfo> product;
    // Goods priced in a currency have no product record, so callers must expect null here and read
    // the price from the goods itself.
    if (IsCurrencyPriced(goods) || !DB::IsValid()) return product;
    if (ItemmallDB* mall = DB::Itemmall()) mall->GetIapDataFromIapID(goods.GetGoodsTypeValue(), product);
    return product;
}

std::string PriceText(float price) { return engine::FormatValue(price); }

std::string LimitText(int32_t limitKind) {
    // The text ids do not follow the order of the kinds (kind 2 uses 6106, kind 3 uses 6104), so
    // they can't be computed from the kind.
    switch (limitKind) {
        case 1: return Util::GetTextIndex(ETextIndex::eTI_6102_ItemmallAllBuyTime);
        case 2: return Util::GetTextIndex(ETextIndex::eTI_6106_ItemmallWeekBuyTime);
        case 3: return Util::GetTextIndex(ETextIndex::eTI_6104_ItemmallTodayBuyTime);
        case 4: return Util::GetTextIndex(ETextIndex::eTI_6105_ItemmallMonthBuyTime);
        default: return std::string();
    }
}

int32_t PurchasesOf(uint32_t goodsID) {
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    const int32_t times = mall ? mall->GetPurchaseTimes(goodsID) : -1;
    return times == -1 ? 0 : times;
}

std::string CardTitle(std::string_view character, std::string_view card) {
    std::string title(character);
    title += "-";
    title += card;
    return title;
}

std::string CardTitle(const ZyCardQueryRow& card) {
    const CharQueryTable* chars = QueryDB::Char();
    // A missing character row still gives a title: a card "Rose" then reads "-Rose".
    const ZyCharQueryRow* ch = chars ? chars->GetDataByGroupID(card.m_CardType, card.m_CharTypeNum) : nullptr;
    return CardTitle(ch ? std::string_view(ch->m_Name) : std::string_view(), card.m_Name);
}

int32_t OwnedStars(int32_t cardID) {
    const CardData* own = DB::IsValid() && DB::Card() ? DB::Card()->GetCardByID(cardID) : nullptr;
    // Never below 1: a card owned at star 0 gives 1, one at star 3 gives 3, and a card not owned
    // gives 1.
    return own ? std::max(1, own->Star) : 1;
}

bool CardTitle(int32_t cardID, std::string& title) {
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* card = cards ? cards->GetDataByID(cardID) : nullptr;
    if (!card) return false;
    // Written only on success, so on false the caller's string keeps its old content.
    title = CardTitle(*card);
    return true;
}

void ItemPicture::Find(engine::GameObject* cell, std::string_view icon, std::string_view mask, std::string_view rarity,
                       std::string_view frame) {
    // Must run before Fill, which writes only through these four references.
    m_Icon = UIElement::Get<engine::Image>(cell, icon);
    m_Mask = UIElement::Find(cell, mask);
    m_Rarity = UIElement::Get<engine::Image>(cell, rarity);
    m_Frame = UIElement::Get<engine::Image>(cell, frame);
}

bool ItemPicture::Fill(ILoadAdapter* loader, const ZyItemQueryRow& item) {
    LoadIcon(loader, m_Icon.get(), item.m_Icon);
    UIElement::Show(m_Mask, item.m_Type == EZyItemType::eIT_CardClip);
    engine::Transform* iconTf = m_Icon ? m_Icon->transform() : nullptr;
    if (item.m_Type != EZyItemType::eIT_CardClip && item.m_Type != EZyItemType::eIT_Card) {
        // The same picture may have shown a card before, which leaves the icon at 1.4, so the
        // scale is put back here.
        if (iconTf) iconTf->SetLocalScale({1, 1, 1});
        UIElement::Show(m_Rarity, false);
        UIElement::Show(m_Frame, true);
        LoadIcon(loader, m_Frame.get(), Util::GetRarityFrameImg(item.m_Quality));
        return true;
    }
    const CardQueryTable* cards = QueryDB::Card();
    // For both clips and cards, m_Value1 of the item is the id of the card row.
    const ZyCardQueryRow* card = cards ? cards->GetDataByID(item.m_Value1) : nullptr;
    // The icon and the mask are already set at this point; false tells the caller only that the
    // card's badge and frame are missing.
    if (!card) {
        UIElement::Show(m_Frame, false);
        UIElement::Show(m_Rarity, false);
        return false;
    }
    if (iconTf) iconTf->SetLocalScale({1.4f, 1.4f, 1});
    UIElement::Show(m_Frame, true);
    UIElement::Show(m_Rarity, true);
    // Names of the badge's children, in order of rarity from 1: rarity 4 reads kBadges[3], "SR",
    // and copies that child's sprite to the badge. A rarity outside 1 to 5 leaves the badge sprite
    // as it was.
    static constexpr const char* kBadges[] = {"N", "NH", "R", "SR", "SSR"};
    const int32_t rare = static_cast<int32_t>(card->m_RareType);
    if (engine::Image* badge = m_Rarity.get(); badge && rare >= 1 && rare <= 5)
        if (auto* from = UIElement::Get<engine::Image>(badge, kBadges[rare - 1])) badge->SetSprite(from->sprite());
    LoadIcon(loader, m_Frame.get(), Util::GetRarityFrameImg(card->m_RareType));
    return true;
}

// Null without a template, which makes ClonedCells::At stop growing and return null instead of
// looping.
engine::GameObject* CloneCell(engine::GameObject* tpl) { return tpl ? Util::NewElement(tpl) : nullptr; }

const CurrencyQueryRow* GameCurrencyRow(const SShelvesInfoData& goods) {
    // Only the first price unit decides. Null means the goods is not shown with a game currency:
    // it costs cash, is a gift package, or its currency has no row.
    const ECurrencyType unit = goods.m_nGoods_PriceUnit[0];
    if (unit == ECurrencyType::eCI_Cash || goods.m_nGoods_Type == EShelvesGoodsType::eEGT_GiftPackage) return nullptr;
    const CurrencyQueryTable* currencies = QueryDB::Currency();
    return currencies ? currencies->GetDataByID(static_cast<int32_t>(unit)) : nullptr;
}

void BuyWithCurrency(const SShelvesInfoData& goods) {
    if (!DB::IsValid()) return;
    const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    const ECurrencyType unit = goods.m_nGoods_PriceUnit[0];
    const uint32_t price = goods.m_nPrice;
    // The price is unsigned but CheckCurrency takes a signed number: 3000000000 would turn into
    // -1294967296 and could pass as affordable, so the range is tested before the cast.
    if (player && price <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) &&
        player->CheckCurrency(unit, static_cast<int32_t>(price))) {
        SendData::ItemmallPurchase(static_cast<int32_t>(goods.m_nGoods_id), 1);
    } else if (unit == ECurrencyType::eCI_PayGem || unit == ECurrencyType::eCI_FreeGem) {
        // Both gem kinds are measured against Diamond(): price 300 with 120 held asks the guide
        // for 180, and without a player for the full price. The difference is taken in 64 bits and
        // capped to fit the guide's int32. Any other currency that falls short sends nothing and
        // opens no guide.
        const int64_t missing = static_cast<int64_t>(price) - (player ? player->Diamond() : 0);
        Util::PayGuide(EPayGuide::ePG_Gem, static_cast<int32_t>(std::min<int64_t>(missing, std::numeric_limits<int32_t>::max())));
    }
}

}  // namespace ShopCommon
