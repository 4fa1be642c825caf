#include "client/ui/events/PlotActivityShopUI.h"

#include <algorithm>

#include "client/audio/AudioMgr.h"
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

int64_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

const ZyItemQueryRow* ItemOf(const ShopInfoData& goods) {
    const ItemQueryTable* items = QueryDB::Item();
    return items && goods.m_nGoods_itemid ? items->GetDataByID(static_cast<int32_t>(goods.m_nGoods_itemid)) : nullptr;
}

const ZyCardQueryRow* CardOf(const ZyItemQueryRow* item) {
    const CardQueryTable* cards = QueryDB::Card();
    return item && cards && item->m_Value1 ? cards->GetDataByID(item->m_Value1) : nullptr;
}

bool IsCardItem(const ZyItemQueryRow& item) {
    return item.m_Type == EZyItemType::eIT_CardClip || item.m_Type == EZyItemType::eIT_Card;
}

std::string CurrencyIconOf(const ShopInfoData& goods) {
    const ECurrencyType unit = goods.m_nGoods_PriceUnit[0];
    if (unit == ECurrencyType::eCI_None) return {};
    const CurrencyQueryTable* table = QueryDB::Currency();
    const CurrencyQueryRow* row = table ? table->GetDataByID(static_cast<int32_t>(unit)) : nullptr;
    return row ? row->m_CurrencyIcon : std::string();
}

std::string GemName() { return ShopCommon::CurrencyName(ECurrencyType::eCI_FreeGem); }

bool HasGems(int32_t amount) {
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return player && player->CheckCurrency(ECurrencyType::eCI_FreeGem, amount);
}

int32_t Price(const ShopInfoData& goods) {
    return static_cast<int32_t>(std::min<uint32_t>(goods.m_nPrice, static_cast<uint32_t>(INT32_MAX)));
}

}  // namespace

PlotActivityShopItem::PlotActivityShopItem(engine::GameObject* cell, ILoadAdapter* loader) : IALoader(loader), m_Item(cell) {
    m_Price = UIElement::Get<engine::UIText>(cell, "price/txt");
    m_PriceIcon = UIElement::Get<engine::Image>(cell, "price/icon");
    m_Name = UIElement::Get<engine::UIText>(cell, "txt_name");
    m_CardType = UIElement::Find(cell, "card");
    m_ItemType = UIElement::Find(cell, "item");
    m_Use = UIElement::Find(cell, "use");
    m_SoldOut = UIElement::Find(cell, "soldout");
    m_TimeLimit = UIElement::Find(cell, "timelimit");
    m_Clip = UIElement::Find(cell, "card/img_bg/clip");
    m_MainImg = UIElement::Get<engine::Image>(cell, "card/img_bg/img_card");
    m_FrameImg = UIElement::Get<engine::Image>(cell, "card/img_frame");
    m_AttrImg = UIElement::Get<engine::Image>(cell, "card/img_attr");
    m_ImgBG = UIElement::Get<engine::Image>(cell, "card/img_bg/img_bg");
    m_StarItem = UIElement::Find(cell, "card/stars/star00");
    UIElement::Show(m_StarItem, false);
    m_ItemImg = UIElement::Get<engine::Image>(cell, "item/icon");
    if (auto* b = cell ? cell->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([this] { if (OnSelect && m_Data) OnSelect(m_Data); });
}

void PlotActivityShopItem::SetData() {
    const ZyItemQueryRow* item = m_Data ? ItemOf(*m_Data) : nullptr;
    if (m_Data) UIElement::Show(m_TimeLimit, m_Data->m_nSellTimeEnd != 0);
    if (!item) {
        UIElement::Show(m_Item, false);
        return;
    }
    if (!IsCardItem(*item)) {
        UIElement::Show(m_ItemType, true);
        UIElement::Show(m_CardType, false);
        EventCommon::LoadIcon(IALoader, m_ItemImg.get(), item->m_Icon);
    } else {
        UIElement::Show(m_ItemType, false);
        UIElement::Show(m_CardType, true);
        UIElement::Show(m_Clip, item->m_Type == EZyItemType::eIT_CardClip);
        const ZyCardQueryRow* card = CardOf(item);
        if (!card) return;
        EventCommon::LoadIcon(IALoader, m_ImgBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, card));
        EventCommon::LoadIcon(IALoader, m_MainImg.get(), card->m_Lv1Icon + "_1");
        EventCommon::LoadIcon(IALoader, m_FrameImg.get(), std::string(card->GetRareFrameImgName(ERareFromType::eRF_Type2)));
        EventCommon::LoadIcon(IALoader, m_AttrImg.get(), Util::GetBaseAttrDataTypeIcon(card->m_MaxType));
        for (auto& star : m_Stars)
            if (star) {
                star->SetIsOnWithoutNotify(false);
                UIElement::Show(star, false);
            }
        CardData record(card->ID(), 100);
        record.CaculateMaxLv();
        for (int32_t n = 0; n < record.MaxStar; ++n) {
            if (static_cast<size_t>(n) >= m_Stars.size()) {
                engine::GameObject* go = ShopCommon::CloneCell(m_StarItem.get());
                if (!go) break;
                m_Stars.emplace_back(go->GetComponent<engine::Toggle>());
            }
            if (engine::Toggle* star = m_Stars[n].get()) {
                UIElement::Show(star, true);
                star->SetIsOnWithoutNotify(n == 0);
            }
        }
    }
    EventCommon::SetText(m_Name.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9260_ItemTitle), item->m_Name, m_Data->m_nGoods_Num));
    EventCommon::SetText(m_Price.get(), engine::Format("{0}", m_Data->m_nPrice));
    const std::string icon = CurrencyIconOf(*m_Data);
    if (!icon.empty()) EventCommon::LoadIcon(IALoader, m_PriceIcon.get(), icon);
    UIElement::Show(m_Item, true);
    UIElement::Show(m_Use, IsSelected && IsSelected(m_Data->m_nGoods_id));
    UIElement::Show(m_SoldOut, PlotActivityShopUI::IsSoldOut(*m_Data));
}

bool PlotActivityShopUI::IsSoldOut(const ShopInfoData& goods) {
    SShopSoldOutData record;
    if (!DB::IsValid() || !DB::Itemmall() || !DB::Itemmall()->GetShopItemSoldInfoFromID(goods.m_nGoods_id, record)) return false;
    return record.m_nLimitType != EShelvesLimitedType::eELT_None &&
           int64_t{goods.m_nLimitedVariable} - record.m_nSoldItemCount < 1;
}

PlotActivityShopUI::GoodsList PlotActivityShopUI::ListGoods(const GoodsList& goods, int32_t sortType, int64_t now) {
    GoodsList kept;
    for (const auto& g : goods) {
        if (!g) continue;
        const ZyCardQueryRow* card = CardOf(ItemOf(*g));
        if (!card) continue;
        const bool lead = card->m_CardType == ECharType::ECT_Man;
        if (sortType >= 1 && sortType <= 4 && !(lead && card->m_CharTypeNum == sortType)) continue;
        if (sortType == 5 && lead) continue;
        if (sortType < 0 || sortType > 5) continue;
        kept.push_back(g);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->m_nGoods_index < b->m_nGoods_index; });
    GoodsList parts[4];
    for (const auto& g : kept) {
        const bool unset = g->m_nSellTimeBegin == 0 && g->m_nSellTimeEnd == 0;
        const bool inTime = unset || (int64_t{g->m_nSellTimeBegin} < now && now < int64_t{g->m_nSellTimeEnd});
        if (g->m_nSell != 1 || !inTime) continue;
        const bool limited = g->m_nSellTimeEnd != 0;
        parts[(limited ? 0 : 2) + (IsSoldOut(*g) ? 1 : 0)].push_back(g);
    }
    GoodsList out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void PlotActivityShopUI::OnPreLoad(IAsyncRequestLoad*) {}

void PlotActivityShopUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_CurrencyText = UIElement::Get<engine::UIText>(root, "currency/txt");
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "currency/icon");
    m_GetWayButton = UIElement::Get<engine::Button>(root, "currency/btn_getway");
    m_TopItem = UIElement::Find(root, "top/item");
    m_TopCard = UIElement::Find(root, "top/card");
    m_TitleText = UIElement::Get<engine::UIText>(root, "top/name");
    m_HaveText = UIElement::Get<engine::UIText>(root, "top/have/txt");
    m_InfoText = UIElement::Get<engine::UIText>(root, "top/txt");
    for (int i = 0; i < 4; ++i) m_AttrTexts[i] = UIElement::Get<engine::UIText>(root, engine::Format("top/card/card_attr/txt_attr{0}", i + 1));
    m_CardImage = UIElement::Get<engine::Image>(root, "top/card/img_bg/img_card");
    m_CardBG = UIElement::Get<engine::Image>(root, "top/card/img_bg/img_bg");
    m_CardFrame = UIElement::Get<engine::Image>(root, "top/card/img_frame");
    m_ItemImage = UIElement::Get<engine::Image>(root, "top/item/img_item");
    m_ItemNumText = UIElement::Get<engine::UIText>(root, "top/item/num");
    m_OffTimeText = UIElement::Get<engine::UIText>(root, "top/off_time");
    m_BuyButton = UIElement::Get<engine::Button>(root, "top/btn_get");
    m_BuyText = UIElement::Get<engine::UIText>(root, "top/btn_get/txt");
    m_BuyIcon = UIElement::Get<engine::Image>(root, "top/btn_get/img");
    m_RefreshButton = UIElement::Get<engine::Button>(root, "refresh_btn");
    m_Items.SetTemplate(UIElement::Find(root, "scrollview/viewport/content/item00"));
    engine::Ref<PlotActivityShopUI> self(this);
    if (engine::Button* b = m_GetWayButton.get()) b->onClick.AddListener([] { Util::OpenWindowGetWay(ECurrencyType::eCI_FreeGem); });
    if (engine::Button* b = m_RefreshButton.get()) b->onClick.AddListener([self] { if (self) self->RefreshShop(); });
    if (engine::Button* b = m_BuyButton.get()) b->onClick.AddListener([self] { if (self) self->BuyItem(); });
    for (int i = 0; i < 6; ++i) {
        m_Toggles[i] = UIElement::Get<engine::Toggle>(root, engine::Format("toggles/toggle0{0}", i));
        if (engine::Toggle* t = m_Toggles[i].get())
            t->onValueChanged.AddListener([self, i](bool) { if (self) self->ChangeSort(i); });
    }
    if (auto* b = UIElement::Get<engine::Button>(root, "btn_back")) b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
}

bool PlotActivityShopUI::Init(IAsyncRequestLoad*) {
    SetMenuShow(false, false, true, false);
    GetChilds();
    SetData(false);
    return true;
}

void PlotActivityShopUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void PlotActivityShopUI::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_Shop_Refresh) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_9262_RefreshComplete));
        SetData(false);
    } else if (code == ERefresh::eER_Shop) {
        SetData(false);
    }
}

void PlotActivityShopUI::ChangeSort(int32_t number) {
    engine::Toggle* t = number >= 0 && number < 6 ? m_Toggles[number].get() : nullptr;
    if (!t || !t->isOn() || number == m_SortType) return;
    m_SortType = number;
    SetData(true);
}

void PlotActivityShopUI::SetData(bool sortChange) {
    if (!m_Data || !DB::IsValid()) return;
    m_PlotTargetType = DB::PlotActivity()->GetPlotActivityStageData(m_Data->ID(), m_Data->m_TypeValue)->m_StageWayType;
    const PlotActivityQueryTable* table = QueryDB::PlotActivity();
    const PlotActivityQueryRow* shop = table ? table->GetDataByGroupTargetTypeConditionProgram(
                                                   m_Data->m_TypeValue, m_PlotTargetType,
                                                   static_cast<int32_t>(EPlotConditionProgram::ePCP_ActivityShop))
                                             : nullptr;
    if (!shop) return;
    if (const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr)
        EventCommon::SetText(m_CurrencyText.get(), engine::Format("{0}", player->Diamond()));
    ShopCommon::LoadCurrencyIcon(IALoader, m_CurrencyIcon.get(), ECurrencyType::eCI_FreeGem);
    const ItemmallDB::ShopList* goods = nullptr;
    if (!DB::Itemmall() ||
        !DB::Itemmall()->GetShopItems(EShopGoodsClass::eSGC_ActivityShop, static_cast<uint32_t>(shop->m_ConditionVar1), goods) ||
        !goods)
        return;
    const GoodsList list = ListGoods(*goods, m_SortType, Now());
    if (!m_NowInfoData && !list.empty()) m_NowInfoData = list.front();
    engine::Ref<PlotActivityShopUI> self(this);
    for (size_t i = 0; i < list.size(); ++i) {
        ILoadAdapter* loader = IALoader;
        auto* cell = m_Items.At(i, [loader, self](engine::GameObject* go) {
            auto c = std::make_unique<PlotActivityShopItem>(go, loader);
            c->OnSelect = [self](const std::shared_ptr<ShopInfoData>& g) { if (self) self->OnItemSelect(g); };
            c->IsSelected = [self](uint32_t id) { return self && self->IsItemSelected(id); };
            return c;
        });
        if (!cell) break;
        cell->m_Data = list[i];
        if (i == 0 && (!m_NowSelectCard || sortChange)) {
            if (const ZyItemQueryRow* item = ItemOf(*list[0])) {
                m_NowSelectCard = CardOf(item);
                m_NowInfoData = list[0];
            }
        }
        cell->SetData();
    }
    for (size_t i = list.size(); i < m_Items.size(); ++i) {
        m_Items[i]->m_Data = nullptr;
        m_Items[i]->SetData();
    }
    UIElement::Show(m_Items.Template(), false);
    SetSelect();
}

void PlotActivityShopUI::SetSelect() {
    if (!m_NowInfoData) return;
    const ShopInfoData& goods = *m_NowInfoData;
    const ZyItemQueryRow* item = ItemOf(goods);
    if (!item) return;
    const bool isCard = IsCardItem(*item);
    UIElement::Show(m_TopItem, !isCard);
    UIElement::Show(m_TopCard, isCard);
    const ZyCardQueryRow* cardRow = isCard ? CardOf(item) : nullptr;
    if (!isCard) {
        EventCommon::SetText(m_ItemNumText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9263_BuyAmount), goods.m_nGoods_Num));
        EventCommon::LoadIcon(IALoader, m_ItemImage.get(), item->m_Icon);
    } else {
        CardData card(item->m_Value1, 1);
        for (int i = 0; i < 4; ++i) {
            const auto* v = card.BaseAttr.Find(static_cast<EBaseAttrDataType>(i + 1));
            EventCommon::SetText(m_AttrTexts[i].get(), engine::Format("{0}", v ? *v : 0));
        }
        if (cardRow) {
            EventCommon::LoadIcon(IALoader, m_CardImage.get(), cardRow->m_Lv1Icon + "_6");
            EventCommon::LoadIcon(IALoader, m_CardBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, &card));
            EventCommon::LoadIcon(IALoader, m_CardFrame.get(), std::string(cardRow->GetRareFrameImgName(ERareFromType::eRF_Shop)));
        }
    }
    if (!isCard) {
        const auto held = DB::Item() ? DB::Item()->GetItem(item->ID()) : nullptr;
        EventCommon::SetText(m_HaveText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9257_Have), held ? held->Amount : 0));
    } else {
        const ItemQueryTable* items = QueryDB::Item();
        const ZyItemQueryRow* clip = items ? items->GetItemIDByCardID(item->m_Value1) : nullptr;
        if (!clip) return;
        const auto held = DB::Item() ? DB::Item()->GetItem(clip->ID()) : nullptr;
        const bool owned = DB::Card() && DB::Card()->GetCardByID(item->m_Value1);
        EventCommon::SetText(m_HaveText.get(),
                             engine::Format(Util::GetTextIndex(owned ? ETextIndex::eTI_9258_HaveFragments : ETextIndex::eTI_9257_Have),
                                            held ? held->Amount : 0));
    }
    EventCommon::SetText(m_InfoText.get(), item->m_Info);
    if (!isCard) {
        EventCommon::SetText(m_TitleText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9260_ItemTitle), item->m_Name, goods.m_nGoods_Num));
    } else {
        const CharQueryTable* chars = QueryDB::Char();
        const ZyCharQueryRow* ch = cardRow && chars ? chars->GetDataByTypeNumber(cardRow->m_CharTypeNum) : nullptr;
        if (!ch) return;
        EventCommon::SetText(m_TitleText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9259_CharacterItemTitle), ch->m_Name,
                                                               item->m_Name, goods.m_nGoods_Num));
    }
    EventCommon::SetText(m_BuyText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_9254_Exchange), goods.m_nPrice));
    const std::string icon = CurrencyIconOf(goods);
    if (!icon.empty()) EventCommon::LoadIcon(IALoader, m_BuyIcon.get(), icon);
    std::string offTime;
    const int64_t left = int64_t{goods.m_nSellTimeEnd} - Now();
    if (goods.m_nSellTimeEnd >= 1 && left >= 1)
        offTime = engine::Format(Util::GetTextIndex(ETextIndex::eTI_9261_OffTime), left / 86400, (left % 86400) / 3600, (left % 3600) / 60);
    EventCommon::SetText(m_OffTimeText.get(), offTime);
}

void PlotActivityShopUI::OnItemSelect(const std::shared_ptr<ShopInfoData>& goods) {
    if (!goods || goods == m_NowInfoData) return;
    PlotActivityShopItem* previous = nullptr;
    PlotActivityShopItem* tapped = nullptr;
    for (size_t i = 0; i < m_Items.size(); ++i) {
        PlotActivityShopItem* cell = m_Items[i];
        if (!cell->m_Data) continue;
        if (m_NowInfoData && !previous && cell->m_Data->m_nGoods_id == m_NowInfoData->m_nGoods_id) previous = cell;
        if (!tapped && cell->m_Data->m_nGoods_id == goods->m_nGoods_id) tapped = cell;
    }
    m_NowInfoData = goods;
    if (previous) previous->SetData();
    if (tapped) tapped->SetData();
    SetSelect();
}

bool PlotActivityShopUI::IsItemSelected(uint32_t goodsID) const { return m_NowInfoData && m_NowInfoData->m_nGoods_id == goodsID; }

void PlotActivityShopUI::BuyItem() {
    if (!m_NowInfoData) return;
    const int32_t price = Price(*m_NowInfoData);
    if (HasGems(price)) {
        if (IsSoldOut(*m_NowInfoData)) {
            AudioMgr::PlayOneShot("ui007");
            Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9253_SoldOut);
            return;
        }
        AudioMgr::PlayOneShot("ui126");
        SendData::ShopPurchase(static_cast<int32_t>(m_NowInfoData->m_nGoods_id), 1);
        return;
    }
    AudioMgr::PlayOneShot("ui007");
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough), GemName(), price));
    Util::OpenWindowGetWay(ECurrencyType::eCI_FreeGem);
}

void PlotActivityShopUI::RefreshShop() {
    if (!DB::IsValid() || !DB::Itemmall()) return;
    const int32_t used = DB::Itemmall()->PlayerStoreData.GetResetsTimes(EShopGoodsClass::eSGC_ActivityShop);
    if (used >= kRefreshLimit) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_9251_ExchangeTimeNotEnough);
        return;
    }
    if (HasGems(kRefreshCost)) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                              engine::Format(Util::GetTextIndex(ETextIndex::eTI_9252_TimeHint), kRefreshCost, GemName(),
                                             kRefreshLimit - used, kRefreshLimit),
                              MessageBoxAction([](const std::any&) { SendData::RefreshShop(EShopGoodsClass::eSGC_ActivityShop); }));
        return;
    }
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough), GemName(), kRefreshCost));
}
