/*
 * Fills the exchange screen and turns a press on a row's button into a request. Init copies the
 * event's group of exchanges from the welfare store, and SetData sizes the list to that copy; the
 * list's data setter only hands a cell its event, loader and exchange, and the cell's SetView does
 * the drawing. A cell reads the counter and the held amounts at the moment it draws, so nothing is
 * cached between draws. A sent exchange changes no local state: the rows are drawn again when the
 * update code reaches Refresh.
 */
#include "client/ui/shops/ExchangeActivityUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ExchangeActivityDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {
// Null before the store or the character exists, so callers must test it.
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }

// A slot number comes from table data, so it is checked against the array's bounds; a negative or
// too large one counts as holding nothing.
int32_t Slot(const CharData& player, int32_t slot) {
    return slot >= 0 && static_cast<size_t>(slot) < std::size(player.Currency) ? player.Currency[static_cast<size_t>(slot)] : 0;
}

int32_t HeldItem(int32_t itemID) {
    if (!DB::IsValid() || !DB::Item()) return 0;
    auto item = DB::Item()->GetItem(itemID);
    return item ? item->Amount : 0;
}
}  // namespace

ExchangeActivityDetailItem::ExchangeActivityDetailItem(engine::GameObject* cell, ILoadAdapter* loader, bool isReward)
    : m_Cell(cell), IALoader(loader), m_IsReward(isReward) {
    m_Picture.Find(cell, "icon", "icon/mask", "rarity", "frame");
    m_Name = UIElement::Get<engine::UIText>(cell, "txt_name");
    m_Amount = UIElement::Get<engine::UIText>(cell, "txt_amount");
}

// The item's type picks the source: a currency reads the player's Currency array at the slot given
// by m_Value1, and other items read the amount in the item store. An id without a table row counts
// as 0.
int32_t ExchangeActivityDetailItem::HeldChecked(int32_t itemID) {
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(itemID) : nullptr;
    if (!item) return 0;
    if (item->m_Type != EZyItemType::eIT_Currency) return HeldItem(itemID);
    const CharData* player = Player();
    return player ? Slot(*player, item->m_Value1) : 0;
}

// Null data or an id without a table row hides the cell, which is how a row with fewer than three
// costs clears its spare cells.
void ExchangeActivityDetailItem::SetData(const ExchangeItemData* data) {
    ZY_HOTFIX("ExchangeActivityDetailItem.SetData");
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = data && items ? items->GetDataByID(data->ItemId) : nullptr;
    if (!item) {
        UIElement::Show(m_Cell, false);
        return;
    }
    // This amount is for display only. Whether the exchange may go ahead is decided by
    // HeldChecked, so a change to one count does not change the other.
    const int32_t held = Util::GetHeldAmount(data->ItemId);
    if (!m_Picture.Fill(IALoader, *item)) return;
    ShopCommon::SetText(m_Name.get(), item->m_Name);
    if (m_IsReward) {
        ShopCommon::SetText(m_Amount.get(), std::to_string(data->Amount));
    } else {
        // Only the held part turns red. Holding 3 of 5 gives a red 3 followed by /5, and holding 7
        // of 5 gives a plain 7/5.
        const std::string h = held < data->Amount ? "<color=#F33>" + std::to_string(held) + "</color>" : std::to_string(held);
        ShopCommon::SetText(m_Amount.get(), h + "/" + std::to_string(data->Amount));
    }
    // Held past what the exchange needs: shown as enough (not in red).
    Shows::Reached(m_Amount.get(), !m_IsReward && held >= data->Amount);
    UIElement::Show(m_Cell, true);
}

// Finds the row's parts once; drawing waits until the data setter has supplied the exchange. The
// cost cells are exchange_item00 to exchange_item02, counted from zero.
void ExchangeActivityItem::Init(engine::GameObject* row) {
    ScrollViewCell::Init(row);
    m_Row = row;
    // The loader is not known yet at this point, so the cells start with null and SetLoader must
    // run before the first draw.
    ILoadAdapter* loader = nullptr;
    m_Title = UIElement::Get<engine::UIText>(row, "txt_title");
    m_Content = UIElement::Get<engine::UIText>(row, "txt_content");
    for (int k = 0; k < 3; ++k)
        m_Costs[k] = std::make_unique<ExchangeActivityDetailItem>(
            UIElement::Find(row, engine::Format("detail/exchange_list/exchange_item0{0}", k)), loader, false);
    m_Plus[0] = UIElement::Find(row, "detail/exchange_list/plus00");
    m_Plus[1] = UIElement::Find(row, "detail/exchange_list/plus01");
    m_Reward = std::make_unique<ExchangeActivityDetailItem>(UIElement::Find(row, "detail/reward_item"), loader, true);
    m_Progress = UIElement::Find(row, "progress");
    m_ProgressText = UIElement::Get<engine::UIText>(row, "progress/text");
    m_Slider = UIElement::Get<engine::Slider>(row, "progress/slider");
    m_Button = UIElement::Get<engine::Button>(row, "button_get");
    if (engine::Button* b = m_Button.get()) b->onClick.AddListener([this] { OnExchange(); });
}

void ExchangeActivityItem::SetLoader(ILoadAdapter* loader) {
    for (auto& cost : m_Costs)
        if (cost) cost->IALoader = loader;
    if (m_Reward) m_Reward->IALoader = loader;
}

// Taking the pointer by value lets SetView pass the row's own m_Exchange: the copy keeps the
// exchange alive while the member is replaced.
void ExchangeActivityItem::SetData(std::shared_ptr<ExchangeQueryData> row) {
    ZY_HOTFIX("ExchangeActivityItem.SetData");
    m_Exchange = std::move(row);
    if (!m_Exchange) {
        UIElement::Show(m_Row, false);
        return;
    }
    const ExchangeQueryData& r = *m_Exchange;
    ShopCommon::SetText(m_Title.get(), r.m_Title);
    ShopCommon::SetText(m_Content.get(), r.m_Content);
    const ExchangeActivityDB* counters = DB::IsValid() ? DB::ExchangeActivity() : nullptr;
    // An exchange with no counter record yet counts as done 0 times.
    const ExchangeActivityData* c = counters && m_Data ? counters->GetExchangeActivityData(m_Data->ID(), r.ID()) : nullptr;
    const int32_t times = c ? c->m_ExchangeTimes : 0;
    // Only the first three costs have a cell, but the checks below and in OnExchange go through
    // the whole list of costs.
    for (size_t k = 0; k < 3; ++k) m_Costs[k]->SetData(k < r.m_RequireItems.size() ? &r.m_RequireItems[k] : nullptr);
    // Plus k sits between cost k and cost k + 1, so it needs the later one to exist: two costs
    // show only the first plus, three show both.
    for (size_t k = 0; k < 2; ++k) UIElement::Show(m_Plus[k], k + 1 < r.m_RequireItems.size());
    m_Reward->SetData(&r.m_ExchangeItem);
    // A limit of 0 means unlimited. It hides the progress bar and also keeps the division below
    // away from zero. With 2 of 5 done the text is 2/5 and the slider gets 0.4.
    if (r.m_LimitTimes != 0) {
        UIElement::Show(m_Progress, true);
        ShopCommon::SetText(m_ProgressText.get(), engine::Format("{0}/{1}", times, r.m_LimitTimes));
        if (engine::Slider* s = m_Slider.get()) s->SetValue(static_cast<float>(times) / static_cast<float>(r.m_LimitTimes));
    } else {
        UIElement::Show(m_Progress, false);
    }
    // Only the limit disables the button. Missing materials leave it pressable, so that a press
    // can explain what is wrong; they affect only the ready mark below.
    ShopCommon::SetInteractable(m_Button.get(), r.m_LimitTimes == 0 || times < r.m_LimitTimes);
    bool enough = true;
    for (const ExchangeItemData& cost : r.m_RequireItems)
        if (ExchangeActivityDetailItem::HeldChecked(cost.ItemId) < cost.Amount) enough = false;
    UIElement::ShowReady(m_Button.get(), enough);
    UIElement::Show(m_Row, true);
}

// Counts the costs again at the press, because the holdings may have changed since the row was
// drawn. The first cost that falls short stops the request with a message.
void ExchangeActivityItem::OnExchange() {
    ZY_HOTFIX("ExchangeActivityItem.OnExchange");
    if (!m_Exchange || !m_Data) return;
    const ItemQueryTable* items = QueryDB::Item();
    for (const ExchangeItemData& cost : m_Exchange->m_RequireItems) {
        // HeldChecked reports 0 for an unknown item, which would read as a shortage; this test
        // leaves silently instead of showing a misleading message.
        if (!items || !items->GetDataByID(cost.ItemId)) return;
        if (ExchangeActivityDetailItem::HeldChecked(cost.ItemId) < cost.Amount) {
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_11871_NotEnough));
            return;
        }
    }
    SendData::RewardExchangeActivity(m_Data->ID(), m_Exchange->ID());
}

void ExchangeActivityUI::GetChilds() {
    // Runs the lookup once, so a repeated Init does not set up the list and its data setter again.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "screen/banner/txt_title");
    m_Time = UIElement::Get<engine::UIText>(root, "screen/banner/txt_time");
    m_Content = UIElement::Get<engine::UIText>(root, "screen/banner/txt_content");
    m_Banner = UIElement::Get<engine::Image>(root, "screen/banner");
    m_List = UIElement::Get<ScrollView>(root, "screen/scrollview");
    if (ScrollView* list = m_List.get()) {
        engine::Ref<ExchangeActivityUI> self(this);
        list->Init<ExchangeActivityItem>(0);
        // An index outside the rows hands over a null exchange, and the cell then hides itself
        // when it draws.
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<ExchangeActivityItem*>(c);
            if (!self) return;
            const auto& rows = self->m_ExchangeActivityQueryRows;
            cell->m_Data = self->m_Data;
            cell->SetLoader(self->IALoader);
            cell->m_Exchange = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
        });
    }
    Util::SetScreenSize("screen", transform());
}

// m_Data must be set before this call. A missing event, an unready store or an empty group returns
// false before anything is drawn.
bool ExchangeActivityUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ExchangeActivityUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    if (!m_Data || !DB::IsValid() || !DB::Welfare()) return false;
    auto* rows = DB::Welfare()->GetExchangeDataByGroup(m_Data->m_TypeValue);
    if (!rows || rows->empty()) return false;
    // The screen keeps its own copy of the list, so its row count and order stay fixed between
    // draws, and the shared pointers keep the exchanges alive.
    m_ExchangeActivityQueryRows = *rows;
    SetData();
    return true;
}

void ExchangeActivityUI::SetMenuState() {
    ZY_HOTFIX("ExchangeActivityUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void ExchangeActivityUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("ExchangeActivityUI.Refresh", code);
    if (code == ERefresh::eER_UpdateExchangeActivity) SetData();
}

void ExchangeActivityUI::SetData() {
    ZY_HOTFIX("ExchangeActivityUI.SetData");
    if (!m_Data) return;
    ShopCommon::SetText(m_Title.get(), m_Data->m_Title);
    ShopCommon::SetText(m_Time.get(), m_Data->m_Time);
    ShopCommon::SetText(m_Content.get(), m_Data->m_Content);
    // An event without a picture leaves the banner's present image in place.
    if (!m_Data->m_BackgroundImg.empty()) ShopCommon::LoadIcon(IALoader, m_Banner.get(), m_Data->m_BackgroundImg);
    if (ScrollView* list = m_List.get()) {
        // The same count keeps the list where it is: an exchange's answer redraws the rows in place.
        list->ResizeContent(static_cast<int>(m_ExchangeActivityQueryRows.size()));
        list->SetData();
    }
}
