#include "client/ui/tour/ExchangeShopUI.h"

#include <algorithm>
#include <map>

#include "client/audio/AudioMgr.h"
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
    const int32_t t = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    return t > 0 ? static_cast<uint32_t>(t) : 0u;
}

const ZyItemQueryRow* ItemOf(const ShopInfoData& goods) {
    const ItemQueryTable* items = QueryDB::Item();
    return items && goods.m_nGoods_itemid ? items->GetDataByID(static_cast<int32_t>(goods.m_nGoods_itemid)) : nullptr;
}

bool IsCardItem(const ZyItemQueryRow& item) {
    return item.m_Type == EZyItemType::eIT_CardClip || item.m_Type == EZyItemType::eIT_Card;
}

const ZyCardQueryRow* CardOf(const ZyItemQueryRow* item) {
    const CardQueryTable* cards = QueryDB::Card();
    return item && IsCardItem(*item) && cards && item->m_Value1 ? cards->GetDataByID(item->m_Value1) : nullptr;
}

std::string CurrencyIconOf(const ShopInfoData& goods) {
    const ECurrencyType unit = goods.m_nGoods_PriceUnit[0];
    if (unit == ECurrencyType::eCI_None) return {};
    const CurrencyQueryTable* table = QueryDB::Currency();
    const CurrencyQueryRow* row = table ? table->GetDataByID(static_cast<int32_t>(unit)) : nullptr;
    return row ? row->m_CurrencyIcon : std::string();
}

const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }

int32_t Price(const ShopInfoData& goods) {
    return static_cast<int32_t>(std::min<uint32_t>(goods.m_nPrice, static_cast<uint32_t>(INT32_MAX)));
}

const SShopSoldOutData* Sold(uint32_t goodsID, SShopSoldOutData& record) {
    return DB::IsValid() && DB::Itemmall() && DB::Itemmall()->GetShopItemSoldInfoFromID(goodsID, record) ? &record : nullptr;
}

}  // namespace

// --- cell -----------------------------------------------------------------------------

ExchangeShopItem::ExchangeShopItem(engine::GameObject* cell, ILoadAdapter* loader, const ExchangeShopTexts& texts)
    : m_Item(cell), IALoader(loader), m_Texts(texts) {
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
    if (auto* b = cell ? cell->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { ClickSelf(); });
}

void ExchangeShopItem::ClickSelf() {
    if (OnSelect && m_Data) OnSelect(m_Data);
}

void ExchangeShopItem::SetData() {
    const ZyItemQueryRow* item = m_Data ? ItemOf(*m_Data) : nullptr;
    if (!item) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_TimeLimit, m_Texts.m_CellTimeLimitAndBg && m_Data->m_nSellTimeEnd != 0);
    if (!IsCardItem(*item)) {
        UIElement::Show(m_ItemType, true);
        UIElement::Show(m_CardType, false);
        ShopCommon::LoadIcon(IALoader, m_ItemImg.get(), item->m_Icon);
    } else {
        UIElement::Show(m_ItemType, false);
        UIElement::Show(m_CardType, true);
        UIElement::Show(m_Clip, item->m_Type == EZyItemType::eIT_CardClip);
        if (const ZyCardQueryRow* card = CardOf(item)) {
            if (m_Texts.m_CellTimeLimitAndBg)
                ShopCommon::LoadIcon(IALoader, m_ImgBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
            ShopCommon::LoadIcon(IALoader, m_MainImg.get(), card->m_Lv1Icon + "_1");
            ShopCommon::LoadIcon(IALoader, m_FrameImg.get(), std::string(card->GetRareFrameImgName(ERareFromType::eRF_Type2)));
            ShopCommon::LoadIcon(IALoader, m_AttrImg.get(), Util::GetBaseAttrDataTypeIcon(card->m_MaxType));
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
                if (engine::Toggle* star = m_Stars[static_cast<size_t>(n)].get()) {
                    UIElement::Show(star, true);
                    star->SetIsOnWithoutNotify(n == 0);
                }
            }
        }
    }
    ShopCommon::SetText(m_Name.get(), engine::Format(Util::GetTextIndex(m_Texts.m_CellName), item->m_Name, m_Data->m_nGoods_Num));
    ShopCommon::SetText(m_Price.get(), engine::Format("{0}", m_Data->m_nPrice));
    const std::string icon = CurrencyIconOf(*m_Data);
    if (!icon.empty()) ShopCommon::LoadIcon(IALoader, m_PriceIcon.get(), icon);
    UIElement::Show(m_Item, true);
    UIElement::Show(m_Use, IsSelected && IsSelected(m_Data->m_nGoods_id));
    UIElement::Show(m_SoldOut, ExchangeShopUI::IsSoldOut(*m_Data));
}

// --- the screen -----------------------------------------------------------------------

bool ExchangeShopUI::IsSoldOut(const ShopInfoData& goods) {
    SShopSoldOutData record;
    return ExchangeShop::IsSoldOut(goods, Sold(goods.m_nGoods_id, record));
}

ExchangeShopUI::GoodsList ExchangeShopUI::ListGoods(const GoodsList& goods, int32_t sortType, uint32_t now) const {
    GoodsList kept;
    for (const auto& g : goods) {
        if (!g) continue;
        const ZyItemQueryRow* item = ItemOf(*g);
        if (!item) continue;
        const ZyCardQueryRow* card = CardOf(item);
        if (IsCardItem(*item) && !card) continue;
        if (!ExchangeShop::CategoryKeeps(sortType, card)) continue;
        kept.push_back(g);
    }
    std::map<uint32_t, SShopSoldOutData> records;
    return ExchangeShop::OrderGoods(kept, now, [&records](uint32_t id) -> const SShopSoldOutData* {
        SShopSoldOutData record;
        return Sold(id, record) ? &(records[id] = record) : nullptr;
    });
}

bool ExchangeShopUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ExchangeShopUI.Init");
    SetMenuShow(false, m_Shop.m_ShowBottomMenu, true, false);
    GetChilds();
    SetData(false);
    return true;
}

void ExchangeShopUI::SetMenuState() {
    SetMenuShow(false, m_Shop.m_ShowBottomMenu, true, false);
    MainMenu::SetMenuState();
}

void ExchangeShopUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("ExchangeShopUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_Shop: SetData(false); break;
        case ERefresh::eER_Shop_Refresh:
            if (m_Texts.m_RefreshComplete == ETextIndex{}) break;
            RefreshHint();
            SetData(false);
            break;
        case ERefresh::eER_TourConcertReset:
            if (m_Texts.m_HomeOnTourReset) MainMenu::HomeBtnClick();
            break;
        default: break;
    }
}

void ExchangeShopUI::RefreshHint() {
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(m_Texts.m_RefreshComplete));
}

void ExchangeShopUI::GetChilds() {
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
    for (int i = 0; i < 4; ++i) m_Attrs[i] = UIElement::Get<engine::UIText>(root, engine::Format("top/card/card_attr/txt_attr{0}", i + 1));
    m_CardImage = UIElement::Get<engine::Image>(root, "top/card/img_bg/img_card");
    m_CardBG = UIElement::Get<engine::Image>(root, "top/card/img_bg/img_bg");
    m_CardFrame = UIElement::Get<engine::Image>(root, "top/card/img_frame");
    m_ItemImage = UIElement::Get<engine::Image>(root, "top/item/img_item");
    m_ItemNumText = UIElement::Get<engine::UIText>(root, "top/item/num");
    m_OffTime = UIElement::Get<engine::UIText>(root, "top/off_time");
    m_BuyButton = UIElement::Get<engine::Button>(root, "top/btn_get");
    m_BuyText = UIElement::Get<engine::UIText>(root, "top/btn_get/txt");
    m_BuyIcon = UIElement::Get<engine::Image>(root, "top/btn_get/img");
    m_RefreshButton = UIElement::Get<engine::Button>(root, "refresh_btn");
    m_Items.SetTemplate(UIElement::Find(root, "scrollview/viewport/content/item00"));
    engine::Ref<ExchangeShopUI> self(this);
    const ECurrencyType currency = m_Shop.m_Currency;
    if (engine::Button* b = m_GetWayButton.get()) b->onClick.AddListener([currency] { Util::OpenWindowGetWay(currency); });
    if (engine::Button* b = m_RefreshButton.get()) b->onClick.AddListener([self] { if (self) self->RefreshShop(); });
    if (engine::Button* b = m_BuyButton.get()) b->onClick.AddListener([self] { if (self) self->BuyItem(); });
    for (int i = 0; i < 6; ++i) {
        m_Toggles[i] = UIElement::Get<engine::Toggle>(root, engine::Format("toggles/toggle0{0}", i));
        if (engine::Toggle* t = m_Toggles[i].get())
            t->onValueChanged.AddListener([self, i](bool) { if (self) self->ChangeSort(i); });
    }
    Util::SetScreenSize("screen", transform());
}

void ExchangeShopUI::ChangeSort(int32_t k) {
    engine::Toggle* t = k >= 0 && k < 6 ? m_Toggles[k].get() : nullptr;
    if (!t || !t->isOn() || k == m_SortType) return;
    m_SortType = k;
    SetData(true);
}

void ExchangeShopUI::SetData(bool bSort) {
    ZY_HOTFIX("ExchangeShopUI.SetData", bSort);
    if (!DB::IsValid()) return;
    if (const CharData* player = Player())
        ShopCommon::SetText(m_CurrencyText.get(), engine::Format("{0}", player->Currency[static_cast<size_t>(m_Shop.m_Currency)]));
    ShopCommon::LoadCurrencyIcon(IALoader, m_CurrencyIcon.get(), m_Shop.m_Currency);
    const ItemmallDB::ShopList* goods = nullptr;
    if (!DB::Itemmall() || !DB::Itemmall()->GetShopItems(m_Shop.m_ShopClass, 0, goods) || !goods) return;
    const GoodsList list = ListGoods(*goods, m_SortType, Now());
    if (!m_NowInfoData && !list.empty()) m_NowInfoData = list.front();
    engine::Ref<ExchangeShopUI> self(this);
    for (size_t i = 0; i < list.size(); ++i) {
        ILoadAdapter* loader = IALoader;
        const ExchangeShopTexts& texts = m_Texts;
        auto* cell = m_Items.At(i, [loader, self, &texts](engine::GameObject* go) {
            auto c = std::make_unique<ExchangeShopItem>(go, loader, texts);
            c->OnSelect = [self](const std::shared_ptr<ShopInfoData>& g) { if (self) self->OnItemSelect(g); };
            c->IsSelected = [self](uint32_t id) { return self && self->IsItemSelected(id); };
            return c;
        });
        if (!cell) break;
        cell->m_Data = list[i];
        if (i == 0 && (!m_NowSelectCard || bSort)) {
            if (const ZyItemQueryRow* item = ItemOf(*list[0])) {
                if (const ZyCardQueryRow* card = CardOf(item)) m_NowSelectCard = card;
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

void ExchangeShopUI::SetSelect() {
    ZY_HOTFIX("ExchangeShopUI.SetSelect");
    if (!m_NowInfoData) return;
    const ShopInfoData& goods = *m_NowInfoData;
    const ZyItemQueryRow* item = ItemOf(goods);
    if (!item) return;
    const bool isCard = IsCardItem(*item);
    UIElement::Show(m_TopItem, !isCard);
    UIElement::Show(m_TopCard, isCard);
    const ZyCardQueryRow* cardRow = isCard ? CardOf(item) : nullptr;
    if (!isCard) {
        ShopCommon::SetText(m_ItemNumText.get(), engine::Format(Util::GetTextIndex(m_Texts.m_BuyAmount), goods.m_nGoods_Num));
        ShopCommon::LoadIcon(IALoader, m_ItemImage.get(), item->m_Icon);
    } else {
        CardData card(item->m_Value1, 1);
        for (int i = 0; i < 4; ++i) {
            const auto* v = card.BaseAttr.Find(static_cast<EBaseAttrDataType>(i + 1));
            ShopCommon::SetText(m_Attrs[i].get(), engine::Format("{0}", v ? *v : 0));
        }
        if (cardRow) {
            ShopCommon::LoadIcon(IALoader, m_CardImage.get(), cardRow->m_Lv1Icon + "_6");
            ShopCommon::LoadIcon(IALoader, m_CardBG.get(), Util::GetCardBackGround(m_Texts.m_PanelCardBg, &card));
            ShopCommon::LoadIcon(IALoader, m_CardFrame.get(), std::string(cardRow->GetRareFrameImgName(ERareFromType::eRF_Shop)));
        }
    }
    ShopCommon::SetText(m_BuyText.get(), engine::Format(Util::GetTextIndex(m_Texts.m_Exchange), goods.m_nPrice));
    const std::string icon = CurrencyIconOf(goods);
    if (!icon.empty()) ShopCommon::LoadIcon(IALoader, m_BuyIcon.get(), icon);
    std::string offTime;
    const int64_t left = int64_t{goods.m_nSellTimeEnd} - int64_t{Now()};
    if (goods.m_nSellTimeEnd > 0 && left > 0)
        offTime = engine::Format(Util::GetTextIndex(m_Texts.m_OffTime), left / 86400, (left % 86400) / 3600, (left % 86400 % 3600) / 60);
    ShopCommon::SetText(m_OffTime.get(), offTime);
    ShopCommon::SetText(m_InfoText.get(), item->m_Info);
    ItemDB* items = DB::Item();
    auto held = [items](int32_t id) {
        const auto got = items ? items->GetItem(id) : nullptr;
        return got ? got->Amount : 0;
    };
    if (m_Texts.m_HaveFragments == ETextIndex{}) {
        // Copies of a card goods' card, else the goods' own item held.
        int32_t have = 0;
        if (item->m_Type == EZyItemType::eIT_Card) {
            const CardData* owned = DB::Card() ? DB::Card()->GetCardByID(item->m_Value1) : nullptr;
            have = owned ? owned->Num : 0;
        } else {
            have = held(item->ID());
        }
        ShopCommon::SetText(m_HaveText.get(), engine::Format(Util::GetTextIndex(m_Texts.m_Have), have));
    } else if (!isCard) {
        ShopCommon::SetText(m_HaveText.get(), engine::Format(Util::GetTextIndex(m_Texts.m_Have), held(item->ID())));
    } else {
        const ItemQueryTable* table = QueryDB::Item();
        const ZyItemQueryRow* clip = table ? table->GetItemIDByCardID(item->m_Value1) : nullptr;
        const bool owned = DB::Card() && DB::Card()->GetCardByID(item->m_Value1);
        if (clip)
            ShopCommon::SetText(m_HaveText.get(), engine::Format(Util::GetTextIndex(owned ? m_Texts.m_HaveFragments : m_Texts.m_Have),
                                                                held(clip->ID())));
    }
    if (!isCard || m_Texts.m_PanelCardName == ETextIndex{}) {
        ShopCommon::SetText(m_TitleText.get(), m_Texts.m_PanelItemName == ETextIndex{}
                                                    ? item->m_Name
                                                    : engine::Format(Util::GetTextIndex(m_Texts.m_PanelItemName), item->m_Name,
                                                                     goods.m_nGoods_Num));
    } else {
        const CharQueryTable* chars = QueryDB::Char();
        const ZyCharQueryRow* ch = cardRow && chars ? chars->GetDataByTypeNumber(cardRow->m_CharTypeNum) : nullptr;
        ShopCommon::SetText(m_TitleText.get(), engine::Format(Util::GetTextIndex(m_Texts.m_PanelCardName),
                                                              ch ? ch->m_Name : std::string(), item->m_Name, goods.m_nGoods_Num));
    }
}

void ExchangeShopUI::OnItemSelect(const std::shared_ptr<ShopInfoData>& goods) {
    if (!goods || goods == m_NowInfoData) return;
    ExchangeShopItem* previous = nullptr;
    ExchangeShopItem* tapped = nullptr;
    for (size_t i = 0; i < m_Items.size(); ++i) {
        ExchangeShopItem* cell = m_Items[i];
        if (!cell->m_Data) continue;
        if (m_NowInfoData && !previous && cell->m_Data->m_nGoods_id == m_NowInfoData->m_nGoods_id) previous = cell;
        if (!tapped && cell->m_Data->m_nGoods_id == goods->m_nGoods_id) tapped = cell;
    }
    m_NowInfoData = goods;
    if (previous) previous->SetData();
    if (tapped) tapped->SetData();
    SetSelect();
}

bool ExchangeShopUI::IsItemSelected(uint32_t goodsID) const { return m_NowInfoData && m_NowInfoData->m_nGoods_id == goodsID; }

void ExchangeShopUI::BuyItem() {
    ZY_HOTFIX("ExchangeShopUI.BuyItem");
    if (!m_NowInfoData) return;
    const int32_t price = Price(*m_NowInfoData);
    const CharData* player = Player();
    if (player && player->CheckCurrency(m_Shop.m_Currency, price)) {
        SShopSoldOutData record;
        if (ExchangeShop::RefusesAsSoldOut(m_Shop, *m_NowInfoData, Sold(m_NowInfoData->m_nGoods_id, record))) {
            AudioMgr::PlayOneShot("ui007");
            if (m_Shop.m_SoldOutIsToast)
                MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(m_Shop.m_SoldOutText));
            else
                Util::CheckMessageBox(ETextIndex::eTI_10201_System, m_Shop.m_SoldOutText);
            return;
        }
        AudioMgr::PlayOneShot("ui126");
        SendData::ShopPurchase(static_cast<int32_t>(m_NowInfoData->m_nGoods_id), 1);
        return;
    }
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
    if (used >= limit) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, m_Shop.m_RefreshLimitText);
        return;
    }
    const int32_t price = m_Shop.RefreshPrice();
    const CharData* player = Player();
    const std::string gem = ShopCommon::CurrencyName(ECurrencyType::eCI_FreeGem);
    if (player && player->CheckCurrency(ECurrencyType::eCI_FreeGem, price)) {
        const EShopGoodsClass shopClass = m_Shop.m_ShopClass;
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
