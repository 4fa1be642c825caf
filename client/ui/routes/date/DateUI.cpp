/*
 * Builds the dating screen from the table's chapters for m_DateClass: a DateChapterItem per
 * chapter cell, each with its DateStageItem slots, filled from the player's stage progress. Init
 * finds the widgets and then creates the cells, so m_DateClass must be set before it; later
 * Refresh calls refill the existing cells instead of creating new ones. A slot tap leads to a
 * story request, the stage window or a toast, and the key button leads through a goods choice and
 * a confirmation to a purchase request. Missing stores, tables and rows are tolerated by leaving
 * the affected widgets as they are or using zero.
 */
#include "client/ui/routes/date/DateUI.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/StarAmountQueryTable.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/routes/date/DateRules.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/stage/WindowStarAmountReward.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using EUI = UIName::EUI;

namespace {

// Validity is asked before the store is touched. Null means there is no data yet, and the callers
// below test for it, as they do for Stages.
CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
StageDB* Stages() { return DB::IsValid() ? DB::Stage() : nullptr; }

OpenChapterStage OpenOf(EDateClass cls) {
    if (const StageDB* s = Stages())
        if (auto it = s->m_DateOpen.find(cls); it != s->m_DateOpen.end()) return it->second;
    // A class without an entry yields a default-constructed position, which the lock, marker and
    // scroll rules then treat like any other.
    return {};
}

const ZyStageTextQueryRow* StageTextRow(int32_t id) {
    const StageTextQueryTable* t = QueryDB::StageText();
    // Id 0 counts as no text and is not looked up.
    return t && id != 0 ? t->GetDataByID(id) : nullptr;
}
std::string StageText(int32_t id) {
    const ZyStageTextQueryRow* row = StageTextRow(id);
    return row ? row->m_Content : std::string();
}

int32_t Param(EParamIndex id) {
    // Stays 0 when the parameter table is not there, so callers get a number in either case.
    int32_t v = 0;
    if (const ParameterQueryTable* p = QueryDB::Param()) p->GetIntValue(id, v);
    return v;
}

void Toast(const std::string& text) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, text); }

const MainMapQueryTable::ChapterRows* ChaptersOf(EDateClass cls) {
    const MainMapQueryTable* t = QueryDB::MainMap();
    return t ? t->m_DataGroups.Find(cls) : nullptr;
}

// The first drop's item, read as a card: its small picture, or nothing.
std::string RewardCardIcon(int32_t dropID) {
    // Walks three tables: the drop's first entry names an item, the item's m_Value1 names a card,
    // and the card's m_Lv1Icon plus "_3" is the picture, so "abc" becomes "abc_3". An id of 0 or a
    // missing row at any step ends the walk with an empty string.
    const DropQueryTable* drops = QueryDB::Drop();
    const DropQueryRow* drop = drops && dropID != 0 ? drops->GetDataByID(dropID) : nullptr;
    if (!drop || drop->m_Scrop1Drop.empty()) return {};
    const ItemQueryTable* items = QueryDB::Item();
    const int32_t itemID = drop->m_Scrop1Drop.front().m_ID;
    const ZyItemQueryRow* item = items && itemID != 0 ? items->GetDataByID(itemID) : nullptr;
    if (!item) return {};
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* card = cards && item->m_Value1 != 0 ? cards->GetDataByID(item->m_Value1) : nullptr;
    return card ? card->m_Lv1Icon + "_3" : std::string();
}

}  // namespace

// --- stage slot --------------------------------------------------------------------------

DateStageItem::DateStageItem(engine::GameObject* item, EDateClass cls, ILoadAdapter* loader)
    : m_Item(item), m_Class(cls), IALoader(loader) {
    // A slot without an object stays usable: it has no widgets and no listener, but still holds
    // its place in the chapter's slot list.
    if (!item) return;
    m_Number = UIElement::Get<engine::UIText>(item, "txt_number");
    m_ImgCard = UIElement::Get<engine::Image>(item, "mask/img_card");
    m_Lock = UIElement::Find(item, "lock");
    m_Newest = UIElement::Find(item, "newest");
    m_Button = item->GetComponent<engine::Button>();
    // The star children count from 1, so index 0 looks up "stars/star01".
    for (size_t i = 0; i < m_Stars.size(); ++i) m_Stars[i] = UIElement::Find(item, engine::Format("stars/star0{0}", i + 1));
    // The listener keeps a raw pointer to this slot. The chapter holds its slots through
    // unique_ptr, so their addresses stay the same while its vector grows; a slot must not be
    // destroyed while its button can still be clicked.
    if (engine::Button* b = m_Button.get()) b->onClick.AddListener([this] { ClickStage(); });
}

void DateStageItem::SetData() {
    ZY_HOTFIX("DateStageItem.SetData");
    const ZyMainMapQueryRow* row = m_Data;
    // A chapter shorter than seven rows leaves its last slots out of the row.
    UIElement::Show(m_Item, row != nullptr);
    if (!row) return;
    if (DateRules::SlotShowsNumber(row->m_Stage)) ShopCommon::SetText(m_Number.get(), std::to_string(row->m_Stage));
    // An empty name skips the load, so the picture already in the slot stays.
    if (const std::string icon = RewardCardIcon(row->m_GetItem); !icon.empty())
        ShopCommon::LoadIcon(IALoader, m_ImgCard.get(), icon);
    const StageDB* s = Stages();
    // A stage without a completion record counts as zero stars. Two stars show the first two star
    // objects and hide the rest.
    const StageCompleteData* record = s ? s->GetCompleteStageData(row->m_Id) : nullptr;
    const int32_t stars = record ? record->GetStar() : 0;
    for (size_t i = 0; i < m_Stars.size(); ++i) UIElement::Show(m_Stars[i], static_cast<int32_t>(i) < stars);
    const OpenChapterStage open = OpenOf(m_Class);
    UIElement::Show(m_Lock, DateRules::SlotLocked(open, *row));
    UIElement::Show(m_Newest, DateRules::SlotNewest(open, *row));
}

void DateStageItem::ClickStage() {
    ZY_HOTFIX("DateStageItem.ClickStage");
    const ZyMainMapQueryRow* row = m_Data;
    if (!row) return;
    // The decision is made afresh from the current progress, not from the lock drawn by the last
    // SetData, so a tap after a progress change is judged by the new position.
    switch (DateRules::SlotTap(OpenOf(m_Class), *row)) {
        case DateRules::ESlotTap::FinishToOpen: {
            // The previous chapter's name is the text before this chapter's; without it the toast names nothing.
            const ZyStageTextQueryRow* previous = StageTextRow(row->m_ChapterNameID - 1);
            Toast(Util::GetTextIndexFormat(ETextIndex::eTI_7503_FinishToOpen, previous ? previous->m_Content : std::string(),
                                           std::string()));
            break;
        }
        case DateRules::ESlotTap::CompletedToOpen:
            // Names the stage directly before the tapped one, not the open one: tapping stage 5
            // while stage 3 is open names stage 4.
            Toast(Util::GetTextIndexFormat(ETextIndex::eTI_7505_CompletedToOpen, StageText(row->m_ChapterNameID),
                                           row->m_Stage - 1));
            break;
        case DateRules::ESlotTap::EnterStory: SendData::EnterDialogStage(row->m_Id); break;
        case DateRules::ESlotTap::OpenStageWindow:
            // The selection is stored before the window is requested, so it is in place when the
            // callback runs. The callback captures the bare row pointer, so the table row has to
            // stay valid until the window has loaded.
            if (StageDB* s = Stages()) s->m_NowSelecetMainMapStage = row;
            UIManager::LoadWindowUI<WindowMapInfo>(EUI::window_map, [row](WindowMapInfo* w) {
                w->SceneData(row);
                w->Init();
            });
            break;
        case DateRules::ESlotTap::None: break;
    }
}

// --- chapter cell ------------------------------------------------------------------------

DateChapterItem::DateChapterItem(engine::GameObject* item, EDateClass cls, ILoadAdapter* loader, Rows data)
    : m_Item(item), m_Class(cls), IALoader(loader), m_Data(std::move(data)) {
    // A null cell gets no slots at all, and SetData then has nothing to loop over.
    if (!item) return;
    m_ChapName = UIElement::Get<engine::UIText>(item, "txt_chapname");
    // Slots are created in StageName order, because SetData pairs slot i with row i by position
    // alone.
    for (const char* name : StageName)
        m_Items.push_back(std::make_unique<DateStageItem>(UIElement::Find(item, std::string("scroll/viewport/content/") + name),
                                                          cls, loader));
    m_StarRewardBtn = UIElement::Get<engine::Button>(item, "btn_starreward");
    m_StarRewardTxt = UIElement::Get<engine::UIText>(item, "btn_starreward/txt_star");
    m_StarRewardHint = UIElement::Find(item, "btn_starreward/hint");
    m_Scroll = UIElement::Get<engine::Scrollbar>(item, "scroll/scrollbar");
    if (engine::Button* b = m_StarRewardBtn.get()) b->onClick.AddListener([this] { OpenRewardWindow(); });
}

void DateChapterItem::SetData() {
    ZY_HOTFIX("DateChapterItem.SetData");
    for (size_t i = 0; i < m_Items.size(); ++i) {
        // Slots past the last row get null, which hides them. Class and loader are handed down
        // before the slot's SetData because that call reads both.
        m_Items[i]->m_Data = i < m_Data.size() ? m_Data[i] : nullptr;
        m_Items[i]->m_Class = m_Class;
        m_Items[i]->IALoader = IALoader;
        m_Items[i]->SetData();
    }
    // Title, class, type and chapter come from the chapter's second row.
    const ZyMainMapQueryRow* second = m_Data.size() > 1 ? m_Data[1] : nullptr;
    // A chapter with fewer than two rows stops here: its slots are filled, but title, reward
    // button and scrollbar keep their former state.
    if (!second) return;
    if (const ZyStageTextQueryRow* title = StageTextRow(second->m_ChapterNameID)) ShopCommon::SetText(m_ChapName.get(), title->m_Content);
    const int32_t cls = static_cast<int32_t>(second->m_Class), type = static_cast<int32_t>(second->m_Type);
    const int32_t target = Param(EParamIndex::e192_DateStarReward);
    const StageDB* s = Stages();
    // Without a star record the chapter counts as having zero stars, so the label still shows a
    // number against the target.
    const ChapterStarData* star = s ? s->GetChapterStar(cls, type, second->m_Chapter, 0) : nullptr;
    const int32_t got = star ? star->m_StarAmount : 0;
    const StarAmountQueryTable* rewards = QueryDB::StarAmount();
    const StarAmountQueryTable::Rows* rows =
        rewards ? rewards->GetStarAmountListRow(second->m_Class, second->m_Type, second->m_Chapter) : nullptr;
    // Cleared first because SetData runs again on refresh and the assignment is skipped when there
    // are no reward rows; rows from the earlier pass would otherwise keep the button visible.
    m_RowData.clear();
    if (rows) m_RowData.assign(rows->begin(), rows->end());
    if (m_RowData.empty()) {
        UIElement::Show(m_StarRewardBtn, false);
    } else {
        UIElement::Show(m_StarRewardBtn, true);
        ShopCommon::SetText(m_StarRewardTxt.get(), Util::GetTextIndexFormat(ETextIndex::eTI_103_AmountAndNeed, got, target));
        // The hint lights when a reward is reached but its ID is not yet in m_RewardStarSet. With
        // 12 stars and steps at 6, 12 and 18, having only the first in the set still lights it
        // through the second; once the first two are in, it goes dark.
        bool dot = false;
        for (const StarAmountQueryRow* r : m_RowData)
            if (r && r->m_StateStar <= got && !(s && s->m_RewardStarSet.contains(r->ID()))) dot = true;
        UIElement::Show(m_StarRewardHint, dot);
    }
    // With seven rows and stage 3 open this sets about 0.43. Cells of other chapters are set to 0,
    // also on a refresh, so a cell's own scroll position is not kept.
    if (engine::Scrollbar* bar = m_Scroll.get())
        bar->SetValue(DateRules::ChapterRowPosition(OpenOf(m_Class), second->m_Chapter, m_Data.size()));
}

void DateChapterItem::OpenRewardWindow() {
    ZY_HOTFIX("DateChapterItem.OpenRewardWindow");
    // Copied by value for the callback, so that a SetData call while the window loads can clear
    // m_RowData without changing what the window receives.
    std::vector<const StarAmountQueryRow*> rows = m_RowData;
    UIManager::LoadWindowUI<WindowStarAmountReward>(EUI::window_staramount_reward, [rows](WindowStarAmountReward* w) {
        w->m_PageType = EWindowStarAmountPageType::eWSP_Date;
        w->m_DateDatas = rows;
        w->Init();
    });
}

// --- the screen --------------------------------------------------------------------------

bool DateUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("DateUI.Init");
    SetMenuShow(false, true, true, false);
    // The widget handles must be found before SetData, which writes through them and clones the
    // chapter template.
    GetChilds();
    SetData();
    return true;
}

void DateUI::SetMenuState() {
    ZY_HOTFIX("DateUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void DateUI::GetChilds() {
    // A second pass would add the listeners again, and one click would then run BuyKey twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    for (size_t i = 0; i < m_CharPage.size(); ++i) m_CharPage[i] = UIElement::Find(root, engine::Format("screen/char{0}", i + 1));
    m_KeyNum = UIElement::Get<engine::UIText>(root, "screen/key/txt_key");
    m_BuyKey = UIElement::Get<engine::Button>(root, "screen/key/btn_buykey");
    m_Scroll = UIElement::Get<engine::ScrollRect>(root, "screen/scrollview");
    m_ScrollContent = UIElement::Find(root, "screen/scrollview/viewport/content");
    m_Scrobar = UIElement::Get<engine::Scrollbar>(root, "screen/scrollview/scrollbar");
    m_Chap00 = UIElement::Find(root, "screen/scrollview/viewport/content/chap00");
    m_BtnTop = UIElement::Find(root, "screen/scrollview/btn_top");
    m_BtnBot = UIElement::Find(root, "screen/scrollview/btn_bot");
    // The listeners hold this handle instead of a raw pointer and test it, so an event that
    // arrives after the screen is destroyed does nothing.
    engine::Ref<DateUI> self(this);
    if (engine::Button* b = m_BuyKey.get()) b->onClick.AddListener([self] { if (self) self->BuyKey(); });
    if (engine::ScrollRect* s = m_Scroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2 p) { if (self) self->SetScrollBtn(p); });
    Util::SetScreenSize("screen", transform());
}

void DateUI::SetData() {
    ZY_HOTFIX("DateUI.SetData");
    UpdateKey();
    // Pages count from 1 like the class values: class 2 shows the page at index 1 and hides the
    // others. A value without a page hides them all.
    for (size_t i = 0; i < m_CharPage.size(); ++i)
        UIElement::Show(m_CharPage[i], static_cast<int32_t>(i) + 1 == static_cast<int32_t>(m_DateClass));
    InitChapterData();
}

void DateUI::InitChapterData() {
    ZY_HOTFIX("DateUI.InitChapterData");
    // Runs from SetData during Init and only ever appends cells, so progress updates must go
    // through SetChapterData; calling this again would add a second set.
    m_Datas = ChaptersOf(m_DateClass);
    if (!m_Datas || m_Datas->empty()) return;
    engine::GameObject* tpl = m_Chap00.get();
    if (!tpl) return;
    for (const auto& [chapter, rows] : *m_Datas) {
        engine::GameObject* cell = Util::NewElement(tpl);
        if (!cell) continue;
        cell->SetName(engine::Format("chap{0:00}", chapter));
        auto item = std::make_unique<DateChapterItem>(cell, m_DateClass, IALoader, rows);
        item->SetData();
        // The order of this list matters, because SetChapterData later matches cells to chapters
        // by index.
        m_ChpaterItem.push_back(std::move(item));
    }
    // The template carries no chapter of its own, so it is hidden once the cells have been cloned
    // from it.
    UIElement::Show(tpl, false);
    // The new cells have to be measured before the bar is set, otherwise the position would be
    // applied to the content's old height.
    if (engine::GameObject* content = m_ScrollContent.get())
        if (auto* rect = content->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (engine::Scrollbar* bar = m_Scrobar.get())
        bar->SetValue(DateRules::ChapterListPosition(m_Datas->size(), OpenOf(m_DateClass).m_Chapter));
}

// Refills the cells after a progress change without cloning. The chapter list's own bar is not
// touched, so the player stays at the same place in the list.
void DateUI::SetChapterData() {
    ZY_HOTFIX("DateUI.SetChapterData");
    UpdateKey();
    m_Datas = ChaptersOf(m_DateClass);
    if (!m_Datas) return;
    // Bounded by both sizes, so neither the cells nor the chapter groups are read past their end.
    for (size_t k = 0; k < m_ChpaterItem.size() && k < m_Datas->size(); ++k) {
        m_ChpaterItem[k]->m_Data = m_Datas->At(k).second;
        m_ChpaterItem[k]->SetData();
    }
}

void DateUI::UpdateKey() {
    ZY_HOTFIX("DateUI.UpdateKey");
    const CharData* p = Player();
    // Without player data the label keeps its last text.
    if (!p) return;
    ShopCommon::SetText(m_KeyNum.get(), engine::Format("{0}/{1}", p->DateKey().Keys(), p->DateKey().MaxKeys()));
}

// First of two steps: picks the goods, checks that the keys would fit and asks for confirmation.
// Nothing is sent to the server here; that is left to the overload taking the goods.
void DateUI::BuyKey() {
    ZY_HOTFIX("DateUI.BuyKey");
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    const CharData* p = Player();
    if (!mall || !p) return;
    ItemmallDB::GoodsList goods;
    mall->GetShelvesItems(EShelvesGoodsClass::eSHC_Pay, 5, goods);
    // Null entries must go before the sort, whose comparison dereferences both sides, and before
    // the count, which limits the index.
    goods.erase(std::remove(goods.begin(), goods.end(), nullptr), goods.end());
    // The purchase count is used as a position in this order, so m_nGoods_index decides which
    // goods come first, second and so on. Entries with equal indices keep their shelf order.
    std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) { return a->m_nGoods_index < b->m_nGoods_index; });
    const std::optional<size_t> index = DateRules::DateKeyGoodsIndex(mall->GetPayBuyTimes(EItemmallBuyType::eIB_DateKey), goods.size());
    if (!index) return;
    // The shared pointer keeps the goods alive in the confirmation callback after the local list
    // is gone.
    std::shared_ptr<SShelvesInfoData> g = goods[*index];
    const ItemmallDB::GachaList* pool = nullptr;
    // The number of keys comes from the first entry of the goods' pool. When the lookup fails or
    // the pool is empty it is 0, and that 0 goes into both the capacity check and the message.
    const int32_t amount = mall->GetGachaGroupDataList(g->GetGoodsTypeValue(), 1, pool) && pool && !pool->empty()
                               ? static_cast<int32_t>(pool->front().m_DropAmount)
                               : 0;
    // This limit is parameter e132, a different source from the MaxKeys value that UpdateKey
    // prints.
    const int32_t capacity = Param(EParamIndex::e132_DateKeyMaxAmount);
    // Holding 8 keys with a capacity of 12, goods of 5 keys are refused because 13 is over the
    // limit, while goods of 4 just fit.
    if (!DateRules::DateKeyFits(p->DateKey().Keys(), amount, capacity)) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_7506_DateKeyMax);
        return;
    }
    engine::Ref<DateUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          Util::GetTextIndexFormat(ETextIndex::eTI_761_PayForDate, g->m_nPrice, amount),
                          MessageBoxAction(this, [self, g](const std::any&) { if (self) self.get()->BuyKey(g); }));
}

void DateUI::BuyKey(const std::shared_ptr<SShelvesInfoData>& goods) {
    ZY_HOTFIX("DateUI.BuyKey", goods.get());
    // Second step, run on confirmation. The player data is fetched again and the currency checked
    // only now, since the balance may have changed while the box was open.
    const CharData* p = Player();
    if (!goods || !p) return;
    const ECurrencyType unit = goods->m_nGoods_PriceUnit[0];
    const int32_t price = static_cast<int32_t>(goods->m_nPrice);
    if (p->CheckCurrency(unit, price)) {
        // Asks for one unit and leaves the key label alone; the new count appears when a refresh
        // reaches UpdateKey.
        SendData::ItemmallPurchase(static_cast<int32_t>(goods->m_nGoods_id), 1);
        return;
    }
    const int32_t u = static_cast<int32_t>(unit);
    // Only units 2 and 3 lead to the pay guide, with the missing amount: a price of 60 and 45
    // diamonds give 15. For other units the call ends without a message.
    if (u == 2 || u == 3) Util::PayGuide(EPayGuide::ePG_Gem, price - p->Diamond());
}

void DateUI::SetScrollBtn(engine::Vector2 position) {
    Util::ScrollRectHint(m_Scroll.get(), position, m_BtnTop.get(), m_BtnBot.get(), nullptr, nullptr);
}

void DateUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("DateUI.Refresh", code);
    // Codes that can follow a progress change refill the cells, since a new open stage shifts
    // locks, markers and stars. A player change rewrites just the key label, which leaves the
    // cells and their scroll positions alone.
    switch (code) {
        case ERefresh::eER_BackRefresh:
            SetChapterData();
            Util::PlayLoginBgm(false);
            break;
        case ERefresh::eER_Menu_Map:
        case ERefresh::eER_DateData: SetChapterData(); break;
        case ERefresh::eER_EnterStage: OnReceiveStage(); break;
        case ERefresh::eER_Player: UpdateKey(); break;
        default: break;
    }
}
