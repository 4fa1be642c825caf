/*
 * Fills an exchange shop screen and turns its buttons into server requests. Init and the shop
 * refresh codes lead to SetData, which shows the balance, filters and orders the store's goods
 * through ListGoods and hands them to the cells; SetSelect fills the top panel from m_NowInfoData.
 * BuyItem and RefreshShop check limits and currency locally, then send a request and change no
 * stored data themselves. The three members at the end supply only settings and texts, which the
 * screen and its cells hold by reference, so both must outlive them.
 */
#include "client/ui/tour/ExchangeShopUI.h"

#include <algorithm>

#include "client/audio/AudioMgr.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

uint32_t Now() {
    // A missing store or a negative time becomes 0, since casting a negative value to unsigned
    // would give a time far in the future.
    const int32_t t = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    return t > 0 ? static_cast<uint32_t>(t) : 0u;
}

// Null until the store and its character data exist, so callers test it before reading a balance.
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }

}  // namespace

// --- cell -----------------------------------------------------------------------------

void ExchangeShopItem::SetData() {
    // A cell without goods, or whose goods have no item row, is hidden, and the rest of the
    // drawing can then rely on the row.
    const ZyItemQueryRow* item = m_Data ? GoodsShop::ItemOf(*m_Data) : nullptr;
    if (!item) {
        UIElement::Show(m_Item, false);
        return;
    }
    // The mark needs both the member's flag and an end time; an end time of 0 counts as no time
    // limit.
    UIElement::Show(m_TimeLimit, m_Texts.m_CellTimeLimitAndBg && m_Data->m_nSellTimeEnd != 0);
    if (!GoodsShop::IsCardItem(*item)) {
        ShowItem(*item);
    } else {
        ShowCardView(*item);
        // The background and the card are drawn only when the card row is found, because both are
        // chosen from that row.
        if (const ZyCardQueryRow* card = GoodsShop::CardOf(item)) {
            if (m_Texts.m_CellTimeLimitAndBg)
                ShopCommon::LoadIcon(IALoader, m_ImgBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
            ShowCard(*card);
        }
    }
    // The sold-out state shown here follows the shared store rule, while BuyItem asks
    // RefusesAsSoldOut, which goes by the sold count for some members. A change to one does not
    // reach the other.
    ShowPrice(*item, m_Texts.m_CellName, ExchangeShopUI::IsSoldOut(*m_Data));
}

// --- the screen -----------------------------------------------------------------------

bool ExchangeShopUI::IsSoldOut(const ShopInfoData& goods) { return GoodsShop::IsSoldOutInStore(goods); }

// Filters first and orders afterwards, so the ordering sees only goods with an item row that
// belong to the category. The input list is left unchanged.
ExchangeShopUI::GoodsList ExchangeShopUI::ListGoods(const GoodsList& goods, int32_t sortType, uint32_t now) const {
    GoodsList kept;
    for (const auto& g : goods) {
        if (!g) continue;
        const ZyItemQueryRow* item = GoodsShop::ItemOf(*g);
        if (!item) continue;
        const ZyCardQueryRow* card = GoodsShop::CardOf(item);
        // A card goods without its card row must go before the category test: CategoryKeeps takes
        // a null card for an item and would list it under category 5.
        if (GoodsShop::IsCardItem(*item) && !card) continue;
        if (!ExchangeShop::CategoryKeeps(sortType, card)) continue;
        kept.push_back(g);
    }
    return GoodsShop::OrderStoreGoods(kept, now);
}

bool ExchangeShopUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ExchangeShopUI.Init");
    SetMenuShow(false, m_Shop.m_ShowBottomMenu, true, false);
    // The elements and the cell template have to be in place before SetData, which writes into
    // them.
    GetChilds();
    SetData(false);
    return true;
}

void ExchangeShopUI::SetMenuState() {
    // Repeats the flags given in Init, so a later menu update keeps the bottom menu as this
    // member's settings want it.
    SetMenuShow(false, m_Shop.m_ShowBottomMenu, true, false);
    MainMenu::SetMenuState();
}

void ExchangeShopUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("ExchangeShopUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_Shop: SetData(false); break;
        case ERefresh::eER_Shop_Refresh:
            // An unset text switches the whole case off: the tour concert shop neither shows the
            // message nor reloads its goods on this code.
            if (m_Texts.m_RefreshComplete == ETextIndex{}) break;
            RefreshHint();
            SetData(false);
            break;
        case ERefresh::eER_TourConcertReset:
            // Only the tour concert texts set this flag, so the other two shops stay open when the
            // tour is reset.
            if (m_Texts.m_HomeOnTourReset) MainMenu::HomeBtnClick();
            break;
        default: break;
    }
}

void ExchangeShopUI::RefreshHint() {
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(m_Texts.m_RefreshComplete));
}

void ExchangeShopUI::GetChilds() {
    engine::GameObject* cellTemplate = FindElements(m_Shop.m_Currency);
    // Without a cell template the setup stops here, and the screen size is not applied either.
    if (!cellTemplate) return;
    m_Items.SetTemplate(cellTemplate);
    Util::SetScreenSize("screen", transform());
}

// Draws the balance and currency icon before asking for the goods, so they are updated even when
// the shop list can't be had. bSort is handed on to FillCells unchanged.
void ExchangeShopUI::SetData(bool bSort) {
    ZY_HOTFIX("ExchangeShopUI.SetData", bSort);
    if (!DB::IsValid()) return;
    // The currency's enum value is the index into the player's Currency, so the two must keep the
    // same order.
    if (const CharData* player = Player())
        ShopCommon::SetText(m_CurrencyText.get(), engine::Format("{0}", player->Currency[static_cast<size_t>(m_Shop.m_Currency)]));
    ShopCommon::LoadCurrencyIcon(IALoader, m_CurrencyIcon.get(), m_Shop.m_Currency);
    Shows::Count(m_CurrencyText.get(), Shows::CurrencyKey(m_Shop.m_Currency));
    Shows::Item(m_CurrencyIcon.get(), Shows::CurrencyKey(m_Shop.m_Currency));
    const ItemmallDB::ShopList* goods = nullptr;
    // Returning here leaves the cells as they were instead of emptying the list.
    if (!DB::Itemmall() || !DB::Itemmall()->GetShopItems(m_Shop.m_ShopClass, 0, goods) || !goods) return;
    // Local copies let the cell factory capture the loader pointer and the texts without capturing
    // this. The texts are captured by reference, and each cell keeps that reference too.
    ILoadAdapter* loader = IALoader;
    const ExchangeShopTexts& texts = m_Texts;
    FillCells<ExchangeShopItem>(m_Items, ListGoods(*goods, m_SortType, Now()), bSort, [loader, &texts](engine::GameObject* go) {
        return std::make_unique<ExchangeShopItem>(go, loader, texts);
    });
}

void ExchangeShopUI::SetSelect() {
    ZY_HOTFIX("ExchangeShopUI.SetSelect");
    // With no current goods, or goods without an item row, the panel keeps what it showed before.
    if (!m_NowInfoData) return;
    const ShopInfoData& goods = *m_NowInfoData;
    const ZyItemQueryRow* item = GoodsShop::ItemOf(goods);
    if (!item) return;
    const bool isCard = GoodsShop::IsCardItem(*item);
    // May still be null for a card goods whose row is missing; it is used further down only to
    // find the lead's name.
    const ZyCardQueryRow* cardRow = isCard ? GoodsShop::CardOf(item) : nullptr;
    ShowPanelGoods(goods, *item, m_Texts.m_BuyAmount, m_Texts.m_PanelCardBg);
    ShowPanelPrice(goods, m_Texts.m_Exchange, m_Texts.m_OffTime, Now());
    ShopCommon::SetText(m_InfoText.get(), item->m_Info);
    const CharData* player = Player();
    // Readiness depends on the balance alone. Sold-out goods can leave the button ready, and
    // BuyItem does the refusing.
    UIElement::ShowReady(m_BuyButton.get(), player && player->CheckCurrency(m_Shop.m_Currency, GoodsShop::Price(goods)));
    auto held = [](int32_t id) { return Util::GetHeldAmount(id); };
    // The held text takes one of three ways: members without a fragments text count card copies or
    // the item itself, the others count the item itself for item goods and the card's fragments
    // for card goods.
    if (m_Texts.m_HaveFragments == ETextIndex{}) {
        // Copies of a card goods' card, else the goods' own item held.
        int32_t have = 0;
        if (item->m_Type == EZyItemType::eIT_Card) {
            // For a card item m_Value1 is the card's id, and a card the player does not own counts
            // as 0 copies.
            const CardData* owned = DB::Card() ? DB::Card()->GetCardByID(item->m_Value1) : nullptr;
            have = owned ? owned->Num : 0;
        } else {
            have = held(item->ID());
        }
        ShopCommon::SetText(m_HaveText.get(), engine::Format(Util::GetTextIndex(m_Texts.m_Have), have));
        Shows::Count(m_HaveText.get(), item->m_Type == EZyItemType::eIT_Card ? std::string() : Shows::HeldKey(item->ID()));
    } else if (!isCard) {
        ShopCommon::SetText(m_HaveText.get(), engine::Format(Util::GetTextIndex(m_Texts.m_Have), held(item->ID())));
        Shows::Count(m_HaveText.get(), Shows::HeldKey(item->ID()));
    } else {
        const ItemQueryTable* table = QueryDB::Item();
        // The fragment item is looked up from the card's id. Owning the card changes only the
        // wording; the number is the fragments held either way. Without a fragment row the text is
        // not rewritten.
        const ZyItemQueryRow* clip = table ? table->GetItemIDByCardID(item->m_Value1) : nullptr;
        const bool owned = DB::Card() && DB::Card()->GetCardByID(item->m_Value1);
        if (clip)
            ShopCommon::SetText(m_HaveText.get(), engine::Format(Util::GetTextIndex(owned ? m_Texts.m_HaveFragments : m_Texts.m_Have),
                                                                held(clip->ID())));
        Shows::Count(m_HaveText.get(), clip ? Shows::ItemKey(clip->ID()) : std::string());
    }
    // Item goods take this branch in every member, and card goods join them when the member has no
    // card title. The tour concert shop sets neither title text, so it shows the bare item name
    // without an amount.
    if (!isCard || m_Texts.m_PanelCardName == ETextIndex{}) {
        ShopCommon::SetText(m_TitleText.get(), m_Texts.m_PanelItemName == ETextIndex{}
                                                    ? item->m_Name
                                                    : engine::Format(Util::GetTextIndex(m_Texts.m_PanelItemName), item->m_Name,
                                                                     goods.m_nGoods_Num));
    } else {
        const CharQueryTable* chars = QueryDB::Char();
        // If the card row, the table or the lead is missing, the title gets an empty lead name and
        // still shows the item and amount.
        const ZyCharQueryRow* ch = cardRow && chars ? chars->GetDataByTypeNumber(cardRow->m_CharTypeNum) : nullptr;
        ShopCommon::SetText(m_TitleText.get(), engine::Format(Util::GetTextIndex(m_Texts.m_PanelCardName),
                                                              ch ? ch->m_Name : std::string(), item->m_Name, goods.m_nGoods_Num));
    }
}

void ExchangeShopUI::OnItemSelect(const std::shared_ptr<ShopInfoData>& goods) { Select(m_Items, goods); }

void ExchangeShopUI::BuyItem() {
    ZY_HOTFIX("ExchangeShopUI.BuyItem");
    if (!m_NowInfoData) return;
    const int32_t price = GoodsShop::Price(*m_NowInfoData);
    const CharData* player = Player();
    // The balance is tested before the sold-out rule, so a player who can't pay gets the currency
    // message even for sold-out goods.
    if (player && player->CheckCurrency(m_Shop.m_Currency, price)) {
        SShopSoldOutData record;
        if (ExchangeShop::RefusesAsSoldOut(m_Shop, *m_NowInfoData, GoodsShop::SoldRecord(m_NowInfoData->m_nGoods_id, record))) {
            AudioMgr::PlayOneShot("ui007");
            // The star shop answers with a passing system message, the other two with a message
            // box.
            if (m_Shop.m_SoldOutIsToast)
                MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(m_Shop.m_SoldOutText));
            else
                Util::CheckMessageBox(ETextIndex::eTI_10201_System, m_Shop.m_SoldOutText);
            return;
        }
        AudioMgr::PlayOneShot("ui126");
        // Asks for one unit. Neither the balance nor the sold count is touched here; the screen is
        // redrawn when Refresh gets a shop code.
        SendData::ShopPurchase(static_cast<int32_t>(m_NowInfoData->m_nGoods_id), 1);
        return;
    }
    // Reached when the price is not covered and also when there is no player data. After the
    // message, the window for obtaining the currency opens.
    AudioMgr::PlayOneShot("ui007");
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough),
                                                    ShopCommon::CurrencyName(m_Shop.m_Currency), price));
    Util::OpenWindowGetWay(m_Shop.m_Currency);
}

void ExchangeShopUI::RefreshShop() {
    ZY_HOTFIX("ExchangeShopUI.RefreshShop");
    if (!DB::IsValid() || !DB::Itemmall()) return;
    const int32_t used = DB::Itemmall()->PlayerStoreData.GetResetsTimes(m_Shop.m_ShopClass);
    const int32_t limit = m_Shop.RefreshLimit();
    // With a limit of 3, used counts 0 to 2 go on and 3 stops. A limit of 0, as from a missing
    // parameter row, stops even the first refresh.
    if (used >= limit) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, m_Shop.m_RefreshLimitText);
        return;
    }
    const int32_t price = m_Shop.RefreshPrice();
    const CharData* player = Player();
    const std::string gem = ShopCommon::CurrencyName(ECurrencyType::eCI_FreeGem);
    if (player && player->CheckCurrency(ECurrencyType::eCI_FreeGem, price)) {
        // Copied to a local because the confirm callback runs later; capturing the value keeps it
        // independent of this screen.
        const EShopGoodsClass shopClass = m_Shop.m_ShopClass;
        // The confirm text receives price, currency name, refreshes left and limit: with limit 3
        // and 1 used, it gets 2 and 3. Declining runs the empty callback and sends nothing.
        Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                              engine::Format(Util::GetTextIndex(m_Shop.m_RefreshConfirmText), price, gem, limit - used, limit),
                              MessageBoxAction([shopClass](const std::any&) { SendData::RefreshShop(shopClass); }),
                              MessageBoxAction([](const std::any&) {}));
        return;
    }
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough), gem, price));
}

// --- members --------------------------------------------------------------------------

TourConcertShopUI::TourConcertShopUI() : ExchangeShopUI(ExchangeShopSettings::TourConcert(), Texts()) {}

// The fields left unset matter as much as those set: no panel titles, no fragments text and no
// refresh message each select the plain branch in SetSelect or Refresh. The lambda fills the
// record once, on the first call.
const ExchangeShopTexts& TourConcertShopUI::Texts() {
    static const ExchangeShopTexts t = [] {
        ExchangeShopTexts x;
        x.m_CellName = ETextIndex::eTI_8607_ItemTitle;
        x.m_BuyAmount = ETextIndex::eTI_4513_BuyAmount;
        x.m_Have = ETextIndex::eTI_8601_Have;
        x.m_Exchange = ETextIndex::eTI_8602_Exchange;
        x.m_OffTime = ETextIndex::eTI_4511_OffTime;
        x.m_PanelCardBg = EBackgroundFromType::eBF_Type3;
        x.m_HomeOnTourReset = true;
        return x;
    }();
    return t;
}

NewVoiceShopUI::NewVoiceShopUI() : ExchangeShopUI(ExchangeShopSettings::NewVoice(), Texts()) {}

// Sets both panel titles, the fragments text and the refresh message, so this shop takes the
// fuller branches in SetSelect and reloads on eER_Shop_Refresh.
const ExchangeShopTexts& NewVoiceShopUI::Texts() {
    static const ExchangeShopTexts t = [] {
        ExchangeShopTexts x;
        x.m_CellName = ETextIndex::eTI_9260_ItemTitle;
        x.m_BuyAmount = ETextIndex::eTI_9263_BuyAmount;
        x.m_PanelItemName = ETextIndex::eTI_9260_ItemTitle;
        x.m_PanelCardName = ETextIndex::eTI_9259_CharacterItemTitle;
        x.m_Have = ETextIndex::eTI_9257_Have;
        x.m_HaveFragments = ETextIndex::eTI_9258_HaveFragments;
        x.m_Exchange = ETextIndex::eTI_9254_Exchange;
        x.m_OffTime = ETextIndex::eTI_9261_OffTime;
        x.m_RefreshComplete = ETextIndex::eTI_9262_RefreshComplete;
        x.m_CellTimeLimitAndBg = true;
        x.m_PanelCardBg = EBackgroundFromType::eBF_Type1;
        return x;
    }();
    return t;
}

StarShopUI::StarShopUI() : ExchangeShopUI(ExchangeShopSettings::Star(), Texts()) {}

// Sets the same fields as the new voice shop with its own texts. Where the two behave differently,
// such as in the refusal rule and the sold-out message, the cause lies in ExchangeShopSettings.
const ExchangeShopTexts& StarShopUI::Texts() {
    static const ExchangeShopTexts t = [] {
        ExchangeShopTexts x;
        x.m_CellName = ETextIndex::eTI_4510_ItemTitle;
        x.m_BuyAmount = ETextIndex::eTI_4513_BuyAmount;
        x.m_PanelItemName = ETextIndex::eTI_4510_ItemTitle;
        x.m_PanelCardName = ETextIndex::eTI_4509_CharacterItemTitle;
        x.m_Have = ETextIndex::eTI_4507_Have;
        x.m_HaveFragments = ETextIndex::eTI_4508_HaveFragments;
        x.m_Exchange = ETextIndex::eTI_4504_Exchange;
        x.m_OffTime = ETextIndex::eTI_4511_OffTime;
        x.m_RefreshComplete = ETextIndex::eTI_4512_RefreshComplete;
        x.m_CellTimeLimitAndBg = true;
        x.m_PanelCardBg = EBackgroundFromType::eBF_Type1;
        return x;
    }();
    return t;
}
