/*
 * Fills the story event's gem shop and sends its two requests, a purchase and a renewal of the
 * goods. SetData goes from the route record to the shop row and on to the item mall's goods, which
 * ListGoods filters and orders before cells are made for them. SetSelect fills the detail panel
 * from m_NowInfoData, the same goods BuyItem acts on. Sending a request changes nothing on the
 * screen; the list is rebuilt when Refresh receives a shop code. m_Data has to be set before Init,
 * because SetData returns without it.
 */
#include "client/ui/events/PlotActivityShopUI.h"


#include "client/audio/AudioMgr.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

// Gives 0 while the store is not available, which ListGoods passes on as time 0.
int64_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

// This shop lists any goods whose item names a card row, whatever the item's kind.
const ZyCardQueryRow* NamedCardOf(const ZyItemQueryRow* item) {
    const CardQueryTable* cards = QueryDB::Card();
    // A zero m_Value1 counts as no card and is not looked up.
    return item && cards && item->m_Value1 ? cards->GetDataByID(item->m_Value1) : nullptr;
}

std::string GemName() { return ShopCommon::CurrencyName(ECurrencyType::eCI_FreeGem); }

// A missing player record counts as too few gems, so neither request is sent without one.
bool HasGems(int32_t amount) {
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return player && player->CheckCurrency(ECurrencyType::eCI_FreeGem, amount);
}

}  // namespace

void PlotActivityShopItem::SetData() {
    const ZyItemQueryRow* item = m_Data ? GoodsShop::ItemOf(*m_Data) : nullptr;
    if (m_Data) UIElement::Show(m_TimeLimit, m_Data->m_nSellTimeEnd != 0);
    // Covers both a cell without goods and goods whose item row is unknown: the cell's content is
    // hidden and nothing more is drawn.
    if (!item) {
        UIElement::Show(m_Item, false);
        return;
    }
    // The item's kind picks the design here, while the list is chosen by NamedCardOf, so goods
    // that name a card without being a card item are drawn as plain items.
    if (!GoodsShop::IsCardItem(*item)) {
        ShowItem(*item);
    } else {
        ShowCardView(*item);
        const ZyCardQueryRow* card = NamedCardOf(item);
        if (!card) return;
        // as the card pages draw a card: the figure alone on its attribute's checked ground
        EventCommon::LoadIcon(IALoader, m_ImgBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type2, card));
        ShowCard(*card, "_2");
    }
    // m_Data is set at this point, since the item row was found through it.
    ShowPrice(*item, ETextIndex::eTI_9260_ItemTitle, PlotActivityShopUI::IsSoldOut(*m_Data));
}

bool PlotActivityShopUI::IsSoldOut(const ShopInfoData& goods) { return GoodsShop::IsSoldOutInStore(goods); }

// Goods without a card row are dropped under every filter. Filter 0 keeps all the rest, 1 to 4
// keep the lead whose m_CharTypeNum equals the filter, 5 keeps the cards that are not leads, and
// other values keep nothing. With filter 2, a lead of number 2 stays, while a lead of number 3 and
// a card of another type go.
PlotActivityShopUI::GoodsList PlotActivityShopUI::ListGoods(const GoodsList& goods, int32_t sortType, int64_t now) {
    GoodsList kept;
    for (const auto& g : goods) {
        if (!g) continue;
        const ZyCardQueryRow* card = NamedCardOf(GoodsShop::ItemOf(*g));
        if (!card) continue;
        const bool lead = card->m_CardType == ECharType::ECT_Man;
        if (sortType >= 1 && sortType <= 4 && !(lead && card->m_CharTypeNum == sortType)) continue;
        if (sortType == 5 && lead) continue;
        if (sortType < 0 || sortType > 5) continue;
        kept.push_back(g);
    }
    // The time is unsigned from here on, so a negative one becomes 0 instead of wrapping to a huge
    // value.
    return GoodsShop::OrderStoreGoods(kept, now > 0 ? static_cast<uint32_t>(now) : 0u);
}

void PlotActivityShopUI::OnPreLoad(IAsyncRequestLoad*) {}

void PlotActivityShopUI::GetChilds() {
    // Finds the shared elements for the gem currency and returns the cell to copy; without it
    // neither the template nor the back button is set up.
    engine::GameObject* cellTemplate = FindElements(ECurrencyType::eCI_FreeGem);
    if (!cellTemplate) return;
    m_Items.SetTemplate(cellTemplate);
    // The listener keeps a Ref and tests it at each click, so an empty reference makes the click
    // do nothing.
    engine::Ref<PlotActivityShopUI> self(this);
    if (auto* b = UIElement::Get<engine::Button>(gameObject(), "btn_back")) b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
}

bool PlotActivityShopUI::Init(IAsyncRequestLoad*) {
    SetMenuShow(false, false, true, false);
    // The elements and the cell template must be in place before SetData fills them.
    GetChilds();
    SetData(false);
    return true;
}

void PlotActivityShopUI::SetMenuState() {
    // The same flags as in Init, set again before the base class handles the menu state.
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// Both codes rebuild the list, but only the renewal's code tells the player that it is complete.
void PlotActivityShopUI::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_Shop_Refresh) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_9262_RefreshComplete));
        SetData(false);
    } else if (code == ERefresh::eER_Shop) {
        SetData(false);
    }
}

void PlotActivityShopUI::SetData(bool sortChange) {
    if (!m_Data || !DB::IsValid()) return;
    // The route is read anew at each rebuild, as the shop row below depends on it.
    m_PlotTargetType = DB::PlotActivity()->GetPlotActivityStageData(m_Data->ID(), m_Data->m_TypeValue)->m_StageWayType;
    const PlotActivityQueryTable* table = QueryDB::PlotActivity();
    const PlotActivityQueryRow* shop = table ? table->GetDataByGroupTargetTypeConditionProgram(
                                                   m_Data->m_TypeValue, m_PlotTargetType,
                                                   static_cast<int32_t>(EPlotConditionProgram::ePCP_ActivityShop))
                                             : nullptr;
    // No shop row for this group and route: the cells are left as they are.
    if (!shop) return;
    // The balance is written before the goods are looked up, so it is brought up to date even when
    // the item mall has no list for this shop.
    if (const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr)
        EventCommon::SetText(m_CurrencyText.get(), engine::Format("{0}", player->Diamond()));
    ShopCommon::LoadCurrencyIcon(IALoader, m_CurrencyIcon.get(), ECurrencyType::eCI_FreeGem);
    const ItemmallDB::ShopList* goods = nullptr;
    if (!DB::Itemmall() ||
        !DB::Itemmall()->GetShopItems(EShopGoodsClass::eSGC_ActivityShop, static_cast<uint32_t>(shop->m_ConditionVar1), goods) ||
        !goods)
        return;
    // Copied to a local so that the cell factory captures the loader pointer and not this screen.
    ILoadAdapter* loader = IALoader;
    // NamedCardOf is handed over as the card lookup, the same one ListGoods filters by, so both
    // agree on which card a goods entry stands for.
    FillCells<PlotActivityShopItem>(m_Items, ListGoods(*goods, m_SortType, Now()), sortChange,
                                    [loader](engine::GameObject* go) { return std::make_unique<PlotActivityShopItem>(go, loader); },
                                    &NamedCardOf);
}

void PlotActivityShopUI::SetSelect() {
    if (!m_NowInfoData) return;
    const ShopInfoData& goods = *m_NowInfoData;
    const ZyItemQueryRow* item = GoodsShop::ItemOf(goods);
    if (!item) return;
    const bool isCard = GoodsShop::IsCardItem(*item);
    ShowPanelGoods(goods, *item, ETextIndex::eTI_9263_BuyAmount, EBackgroundFromType::eBF_Type1);
    if (!isCard) {
        // Goods that are not cards show the held amount of the item itself.
        EventCommon::SetText(m_HaveText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9257_Have), Util::GetHeldAmount(*item)));
        Shows::Count(m_HaveText.get(), Shows::HeldKey(item->ID()));
    } else {
        const ItemQueryTable* items = QueryDB::Item();
        // For a card the amount counted is that of the item tied to the card's id, not of the
        // goods' own item.
        const ZyItemQueryRow* clip = items ? items->GetItemIDByCardID(item->m_Value1) : nullptr;
        if (!clip) return;
        const auto held = DB::Item() ? DB::Item()->GetItem(clip->ID()) : nullptr;
        // Owning the card changes only the wording; the number is the held amount either way. With
        // 12 held, an owned card shows 12 in the fragments text, and a card not owned with none
        // held shows 0 in the plain text.
        const bool owned = DB::Card() && DB::Card()->GetCardByID(item->m_Value1);
        EventCommon::SetText(m_HaveText.get(),
                             engine::Format(Util::GetTextIndex(owned ? ETextIndex::eTI_9258_HaveFragments : ETextIndex::eTI_9257_Have),
                                            held ? held->Amount : 0));
        // The key follows the number shown, so it names the tied item here, where the other branch
        // uses the goods' item.
        Shows::Count(m_HaveText.get(), Shows::ItemKey(clip->ID()));
    }
    EventCommon::SetText(m_InfoText.get(), item->m_Info);
    // Looked up by name and not by kind, so goods that are not card items can show their card's
    // line too.
    const ZyCardQueryRow* quoted = NamedCardOf(item);
    const bool hasLine = quoted && !quoted->m_MsgStr.empty();
    // Hidden when there is no line, so that the quote of the goods selected before does not stay
    // on the panel.
    UIElement::Show(UIElement::Find(gameObject(), "top/quote"), hasLine);
    if (hasLine) EventCommon::SetText(UIElement::Get<engine::UIText>(gameObject(), "top/quote/txt"), engine::Format("「{0}」", quoted->m_MsgStr));
    if (!isCard) {
        EventCommon::SetText(m_TitleText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9260_ItemTitle), item->m_Name, goods.m_nGoods_Num));
    } else {
        // A card's title also carries the character's name, found from the card's m_CharTypeNum.
        const ZyCardQueryRow* cardRow = GoodsShop::CardOf(item);
        const CharQueryTable* chars = QueryDB::Char();
        const ZyCharQueryRow* ch = cardRow && chars ? chars->GetDataByTypeNumber(cardRow->m_CharTypeNum) : nullptr;
        if (!ch) return;
        EventCommon::SetText(m_TitleText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9259_CharacterItemTitle), ch->m_Name,
                                                               item->m_Name, goods.m_nGoods_Num));
    }
    ShowPanelPrice(goods, ETextIndex::eTI_9254_Exchange, ETextIndex::eTI_9261_OffTime, Now());
}

void PlotActivityShopUI::OnItemSelect(const std::shared_ptr<ShopInfoData>& goods) { Select(m_Items, goods); }

void PlotActivityShopUI::BuyItem() {
    if (!m_NowInfoData) return;
    const int32_t price = GoodsShop::Price(*m_NowInfoData);
    // Gems are tested before stock, so sold-out goods the player cannot afford lead to the message
    // about gems and not to the sold-out box.
    if (HasGems(price)) {
        if (IsSoldOut(*m_NowInfoData)) {
            AudioMgr::PlayOneShot("ui007");
            Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9253_SoldOut);
            return;
        }
        AudioMgr::PlayOneShot("ui126");
        // Sends the goods id with an amount of 1. The stock and balance on screen stay as they are
        // until a refresh code arrives.
        SendData::ShopPurchase(static_cast<int32_t>(m_NowInfoData->m_nGoods_id), 1);
        return;
    }
    AudioMgr::PlayOneShot("ui007");
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough), GemName(), price));
    // After the message, opens the window for getting more gems.
    Util::OpenWindowGetWay(ECurrencyType::eCI_FreeGem);
}

void PlotActivityShopUI::RefreshShop() {
    if (!DB::IsValid() || !DB::Itemmall()) return;
    const int32_t used = DB::Itemmall()->PlayerStoreData.GetResetsTimes(EShopGoodsClass::eSGC_ActivityShop);
    // The limit comes before the gems, so a player with no renewals left is told that and is not
    // asked to pay.
    if (used >= kRefreshLimit) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9251_ExchangeTimeNotEnough);
        return;
    }
    if (HasGems(kRefreshCost)) {
        // The box states the cost and what is left: with 1 renewal used it shows 30 gems and 2 of
        // 3. The request is sent only from the box's action, which captures nothing and so does
        // not depend on this screen still being open.
        Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                              engine::Format(Util::GetTextIndex(ETextIndex::eTI_9252_TimeHint), kRefreshCost, GemName(),
                                             kRefreshLimit - used, kRefreshLimit),
                              MessageBoxAction([](const std::any&) { SendData::RefreshShop(EShopGoodsClass::eSGC_ActivityShop); }));
        return;
    }
    // Too few gems gives just this box; unlike BuyItem, it does not open the window for getting
    // more.
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough), GemName(), kRefreshCost));
}
