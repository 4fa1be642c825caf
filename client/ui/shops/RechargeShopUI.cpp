/*
 * Runs the recharge shop screen, where exchange tickets are traded for the goods on one of four
 * pages. SetShopID turns a shop ID into a type page and a show page and has to come before Init,
 * which finds the widgets and calls SetData to draw. The toggles change the show page and draw
 * again. The exchange button asks for confirmation, and Exchange then checks the tickets and sends
 * the purchase. SetData leaves the goods on display in m_NowData, which both exchange steps read.
 */
#include "client/ui/shops/RechargeShopUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

void RechargeShopUI::GetChilds() {
    // Init may run again on the same window; without this guard the listeners would be added twice
    // and one press would ask twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_TicketCount = UIElement::Get<engine::UIText>(root, "screen/txt_ticket");
    m_CardImage = UIElement::Get<engine::Image>(root, "screen/img_card");
    m_Name = UIElement::Get<engine::UIText>(root, "screen/txt_name");
    m_Limit = UIElement::Find(root, "screen/limit");
    m_Cost = UIElement::Get<engine::UIText>(root, "screen/btn_exchange/txt_cost");
    // The callbacks hold a checked reference instead of a bare this, so one that fires after the
    // window is gone does nothing.
    engine::Ref<RechargeShopUI> self(this);
    for (int i = 0; i < 4; ++i) {
        m_Toggles[i] = UIElement::Get<engine::Toggle>(root, engine::Format("screen/toggles/char0{0}", i + 1));
        if (engine::Toggle* t = m_Toggles[i].get()) {
            // Toggle 0 stands for page 1, so page 3 preselects char03. Setting it without notice
            // keeps this setup from counting as a page change.
            t->SetIsOnWithoutNotify(i + 1 == m_NowShowPage);
            t->onValueChanged.AddListener([self](bool) { if (self) self->ChangePage(); });
        }
    }
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_exchange"))
        b->onClick.AddListener([self] { if (self) self->ExchangeCheck(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_back"))
        b->onClick.AddListener([] { if (UIManager* m = UIManager::main.get()) m->OnDestroyTopUI(true, false); });
    Util::SetScreenSize("screen", transform());
}

bool RechargeShopUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("RechargeShopUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    SetData();
    return true;
}

void RechargeShopUI::Refresh(ERefresh code, IRefreshData*) { ZY_HOTFIX("RechargeShopUI.Refresh", code); }

void RechargeShopUI::SetMenuState() {
    ZY_HOTFIX("RechargeShopUI.SetMenuState");
    // The same flags as in Init; change both together, or the menu will differ between opening the
    // screen and restoring it.
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// Only stores the pages; drawing is left to SetData. If the goods are not found, the page values
// stay as they were.
void RechargeShopUI::SetShopID(uint32_t shopID) {
    ZY_HOTFIX("RechargeShopUI.SetShopID", shopID);
    m_NowShopID = shopID;
    std::shared_ptr<ShopInfoData> goods;
    if (DB::IsValid() && DB::Itemmall() && DB::Itemmall()->GetShopItem(shopID, goods) && goods) {
        m_NowTypePage = static_cast<int32_t>(goods->m_nGoods_Class_Value);
        m_NowShowPage = static_cast<int32_t>(goods->m_nGoods_index);
    }
}

void RechargeShopUI::SetData() {
    ZY_HOTFIX("RechargeShopUI.SetData");
    if (m_NowShopID == 0) {
        engine::Debug::LogError("RechargeShopUI_SetData No shop id!!");
        return;
    }
    // A store that is missing or has no goods for this type page ends the call quietly and leaves
    // the screen unchanged.
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    const ItemmallDB::ShopList* list = nullptr;
    if (!mall || !mall->GetShopItems(EShopGoodsClass::eSGC_Recharge, static_cast<uint32_t>(m_NowTypePage), list) ||
        !list || list->empty())
        return;
    // The list belongs to the store, so a copy is kept here; the goods themselves are shared.
    m_Data = *list;
    std::shared_ptr<ShopInfoData> now;
    for (const auto& g : m_Data)
        if (static_cast<int32_t>(g->m_nGoods_index) == m_NowShowPage) {
            now = g;
            break;
        }
    if (!now) {
        engine::Debug::LogError(engine::Format("RechargeShopUI_SetData Cannot find data with ShowPage({0}) of TypePage({1})",
                                               m_NowShowPage, m_NowTypePage));
        return;
    }
    m_NowData = now;
    // DB::IsValid() needs no second test, as a valid mall above already proves it. Without player
    // data the ticket count reads 0.
    const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    ShopCommon::SetText(m_TicketCount.get(), engine::Format("{0}", player ? player->Currency[9] : 0));
    Shows::Count(m_TicketCount.get(), Shows::CurrencyKey(ECurrencyType::eCI_ExchangeTicket));
    ShopCommon::LoadIcon(IALoader, m_CardImage.get(), now->m_kImage[0]);
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(static_cast<int32_t>(now->m_nGoods_itemid)) : nullptr;
    std::string title;
    // The item's m_Value1 is used to look up the card title, and the name is written only when one
    // is found.
    if (item && ShopCommon::CardTitle(item->m_Value1, title)) ShopCommon::SetText(m_Name.get(), title);
    UIElement::Show(m_Limit, static_cast<int32_t>(now->m_nTipTextType) == 1);
    ShopCommon::SetText(m_Cost.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4102_RechargeCost), now->m_nPrice));
}

// A switch can fire for the toggle going off as well as for the one going on, so the event's value
// is ignored and the toggles are scanned. Going from page 1 to 3 redraws once; a further event
// finds page 3 already current and does nothing.
void RechargeShopUI::ChangePage() {
    ZY_HOTFIX("RechargeShopUI.ChangePage");
    for (int i = 0; i < 4; ++i) {
        engine::Toggle* t = m_Toggles[i].get();
        if (t && t->isOn() && i + 1 != m_NowShowPage) {
            // Must be stored before SetData, which picks the goods by this number.
            m_NowShowPage = i + 1;
            SetData();
            return;
        }
    }
}

void RechargeShopUI::ExchangeCheck() {
    ZY_HOTFIX("RechargeShopUI.ExchangeCheck");
    if (!m_NowData) return;
    engine::Ref<RechargeShopUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_4101_RechargeHint), m_NowData->m_nPrice,
                                         m_Name ? m_Name->text() : std::string()),
                          MessageBoxAction([self](const std::any&) { if (self) self->Exchange(); }));
}

// The balance is checked here, at confirmation, and not when the question is asked. Missing player
// data is handled like too few tickets and ends in the message.
void RechargeShopUI::Exchange() {
    ZY_HOTFIX("RechargeShopUI.Exchange");
    if (!m_NowData || !DB::IsValid()) return;
    const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    const uint32_t price = m_NowData->m_nPrice;
    // The range test must come before the cast: a price of 3000000000 would turn into -1294967296,
    // a negative amount to compare with the tickets.
    if (player && price <= INT32_MAX && player->CheckCurrency(ECurrencyType::eCI_ExchangeTicket, static_cast<int32_t>(price))) {
        SendData::ShopPurchase(static_cast<int32_t>(m_NowData->m_nGoods_id), 1);
        return;
    }
    MessageCenter::ShowSystemMessage(
        ESystemMessageType::eSMT_None,
        engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough),
                       ShopCommon::CurrencyName(ECurrencyType::eCI_ExchangeTicket), price));
}
