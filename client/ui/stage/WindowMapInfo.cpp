/*
 * Shows one stage before it is played and starts it, sweeps it or buys more plays of it. The
 * opener hands over the table row with SceneData and then calls Init; SetData redraws everything
 * from that row, the completion record and the player's keys, and Refresh repeats this when the
 * map or player data changes. The start and sweep buttons pass the cross-day notice, CheckTimes
 * and CheckKey in that order before a request is sent. A finished sweep opens the reward window
 * and closes this one. Widget positions saved in GetChilds are the base for all later layout
 * changes.
 */
#include "client/ui/stage/WindowMapInfo.h"

#include <algorithm>

#include "client/boot/GlobalGameState.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/components/ItemRarity.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/windows/WindowGetItem.h"
#include "client/ui/widgets/windows/WindowItemInfo.h"
#include "client/ui/stage/WindowCollectionItem.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace {
using EUI = UIName::EUI;

const CharData* Char() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
int32_t MainKeys() {
    const CharData* c = Char();
    return c ? c->MainKey().Keys() : 0;
}
int32_t DateKeys() {
    const CharData* c = Char();
    return c ? c->DateKey().Keys() : 0;
}
// Integer division where a divisor of 0 gives 0.
int32_t Div(int32_t a, int32_t b) {
    // A stage that costs nothing therefore counts as 0 affordable runs here, not as unlimited;
    // callers that allow free stages have to test the cost first.
    if (b == 0) return 0;
    if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));  // no overflow at INT32_MIN
    return a / b;
}
int32_t Param(EParamIndex id) {
    int32_t v = 0;
    if (const ParameterQueryTable* p = QueryDB::Param(); !p || !p->GetIntValue(id, v)) v = 0;
    return v;
}
// Null when the store is not ready, the row is null or the stage has no completion record. Callers
// treat these cases alike.
const StageCompleteData* Record(const ZyMainMapQueryRow* row) {
    const StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    return s && row ? s->GetCompleteStageData(row->ID()) : nullptr;
}
// Gives 0 without a record, whereas SetData then displays the row's full limit. Sweeping needs a
// record anyway, since the auto group is shown only when the record allows it.
int32_t PlaysLeft(const ZyMainMapQueryRow* row) {
    const StageCompleteData* r = Record(row);
    return r ? r->DailyPlayTimes() : 0;
}
// A range test on the enum's numbers: the collection types must stay next to each other, and a
// value inserted between the two ends would count as one of them. The row must not be null.
bool IsCollection(const ZyMainMapQueryRow* row) {
    const int32_t t = static_cast<int32_t>(row->m_Type);
    return t >= static_cast<int32_t>(EStageType::eST_CollectionStage) &&
           t <= static_cast<int32_t>(EStageType::eST_MainActor4CollectionStage);
}
// The stage classes that use the ordinary enter and sweep requests. Plot activity stages are sent
// by a request of their own, which the callers handle before they ask here.
bool SendsEnter(EStageClassType c) {
    const int32_t v = static_cast<int32_t>(c);
    return (v >= 1 && v <= 7) || v == 9;
}
std::string StageText(int32_t id) {
    const StageTextQueryTable* t = QueryDB::StageText();
    const ZyStageTextQueryRow* row = t ? t->GetDataByID(id) : nullptr;
    return row ? row->m_Content : std::string();
}
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
void Toast(const std::string& text) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, text); }
void Show(const engine::Ref<engine::Button>& b, bool on) { UIElement::Show(b, on); }
// Connects a button to a member function of the window. The click is dropped when the window is
// gone or UIBtnReaction refuses it, so the bound methods need neither test themselves.
void Bind(engine::Button* button, engine::Ref<WindowMapInfo> self, void (WindowMapInfo::*op)()) {
    if (!button) return;
    button->onClick.AddListener([self, op] {
        if (WindowMapInfo* w = self.get(); w && w->UIBtnReaction()) (w->*op)();
    });
}
}  // namespace

// --- drop cell ---

WindowMapItem::WindowMapItem(engine::GameObject* item) : m_Item(item) {
    m_Content = UIElement::Find(item, "img");
    m_Img = UIElement::Get<engine::Image>(item, "img/mask/img");
    m_TxtNum = UIElement::Get<engine::UIText>(item, "img/item_number");
    m_TxtName = UIElement::Get<engine::UIText>(item, "img/item_name");
    m_FirstPass = UIElement::Find(item, "firstpass");
    m_FirstPassText = UIElement::Get<engine::UIText>(item, "firstpass/text");
    m_Get = UIElement::Find(item, "get");
    m_Extra = UIElement::Find(item, "Extra");
    m_Mask = UIElement::Get<engine::Image>(item, "img/mask");
    m_Clip = UIElement::Find(item, "img/mask/clip");
    m_RarityImage = UIElement::Get<engine::Image>(item, "img/rarity");
    ItemRarity::FindBadges(item, "img/rarity", m_RarityImages);
    m_FrameRarityImage = UIElement::Get<engine::Image>(item, "rarity_frame");
    m_3Star = UIElement::Find(item, "3star");
    m_3StarText = UIElement::Get<engine::UIText>(item, "3star/text");
    m_InfoButton = UIElement::Get<engine::Button>(item, "item_info");
    // The listener keeps the bare address of the cell. The window holds its cells through
    // unique_ptr, so growing m_items moves the pointers and not the cells, and this address stays
    // right.
    if (engine::Button* b = m_InfoButton.get()) b->onClick.AddListener([this] { OpenItemInfo(); });
}

void WindowMapItem::Reset() {
    m_ID = 0;
    m_HavaItem = m_IsFirstPass = m_IsFirsrPassGet = m_IsExtra = m_Is3Star = false;
    m_FirstPassAmount = m_3StarAmount = 0;
}

void WindowMapItem::SetDropInfo(const StageDropInfo& info) {
    m_ID = info.m_ID;
    m_HavaItem = info.m_HaveItem;
    m_IsFirstPass = info.m_IsFirstPass;
    m_IsFirsrPassGet = info.m_IsFirstPassGet;
    m_FirstPassAmount = info.m_FirstPassAmount;
    m_Is3Star = info.m_Is3Star;
    m_3StarAmount = info.m_First3StarPassAmount;
    m_IsExtra = info.m_IsExtra;
}

// Draws the cell from the fields set by Reset and SetDropInfo. The badges come first because they
// do not depend on the item; an empty cell then hides its content and stops, which is how surplus
// cells are blanked.
void WindowMapItem::SetData() {
    ZY_HOTFIX("WindowMapItem.SetData");
    const std::string amount = Text(ETextIndex::eTI_102_XAmount);
    UIElement::Show(m_FirstPass, m_IsFirstPass);
    UIElement::Show(m_Get, m_IsFirsrPassGet);
    ShopCommon::SetText(m_FirstPassText.get(), engine::Format(amount, m_FirstPassAmount));
    UIElement::Show(m_Extra, m_IsExtra);
    UIElement::Show(m_3Star, m_Is3Star);
    ShopCommon::SetText(m_3StarText.get(), engine::Format(amount, m_3StarAmount));
    // Hidden before the early returns below, so a cell that is empty or has no table row never
    // keeps the button of an earlier draw.
    UIElement::Show(m_InfoButton, false);
    if (!m_HavaItem) {
        UIElement::Show(m_Content, false);
        return;
    }
    UIElement::Show(m_Content, true);
    if (!m_Looked) {
        m_Looked = true;
        if (DB::IsValid() && DB::Item()) m_Data = DB::Item()->GetItem(m_ID);
    }
    const ItemQueryTable* items = QueryDB::Item();
    // The row of the held entry is preferred, and the item table is the fallback for an item the
    // player does not own.
    m_ItemQueryData = m_Data && m_Data->ItemQueryRow() ? m_Data->ItemQueryRow() : (items ? items->GetDataByID(m_ID) : nullptr);
    const ZyItemQueryRow* row = m_ItemQueryData;
    if (!row) return;
    ShopCommon::LoadIcon(IALoader, m_Img.get(), row->m_Icon);
    Shows::Item(m_Img.get(), Shows::ItemKey(row->m_Id));
    ShopCommon::SetText(m_TxtName.get(), row->m_Name);
    // Only lucky bags have a detail window; OpenItemInfo tests the same type again.
    UIElement::Show(m_InfoButton, row->m_Type == EZyItemType::eIT_LuckyBag);
    // A currency's count is the wallet's: the inventory holds no record of it.
    ShopCommon::SetText(m_TxtNum.get(), engine::Format(Text(ETextIndex::eTI_101_HaveNum), Util::GetHeldAmount(*row)));
    Shows::Count(m_TxtNum.get(), Shows::HeldKey(row->m_Id));
    const EZyItemType type = row->m_Type;
    UIElement::Show(m_Clip, type == EZyItemType::eIT_CardClip);
    if (engine::Image* mask = m_Mask.get())
        mask->SetEnabled(type == EZyItemType::eIT_CardClip || type == EZyItemType::eIT_Card ||
                         type == EZyItemType::eIT_Expert);
    if (!ItemRarity::Show(IALoader, *row, m_FrameRarityImage.get(), m_RarityImage.get(), m_RarityImages)) return;
}

void WindowMapItem::OpenItemInfo() {
    ZY_HOTFIX("WindowMapItem.OpenItemInfo");
    const ZyItemQueryRow* row = m_ItemQueryData;
    if (!row || row->m_Type != EZyItemType::eIT_LuckyBag) return;
    // The lambda takes the row and not the cell, so it does not matter whether the cell still
    // exists when the window is ready.
    UIManager::LoadWindowUI<WindowItemInfo>(EUI::window_iteminfo, [row](WindowItemInfo* w) {
        w->m_Data = row;
        w->Init();
    });
}

// --- window ---

void WindowMapInfo::SceneData(const ZyMainMapQueryRow* row) {
    // A null row is logged but still stored. Init and Refresh then skip the drawing, and the
    // checks before a start or sweep refuse.
    if (!row) engine::Debug::LogError("set SceneData is null");
    m_SceneData = row;
}

// Finds the widgets, saves the layout as authored and connects the buttons. It has to run before
// the first SetData, which fills the cells collected here and moves widgets relative to the saved
// positions.
void WindowMapInfo::GetChilds() {
    ZY_HOTFIX("WindowMapInfo.GetChilds");
    engine::GameObject* root = gameObject();
    m_Tip[0] = UIElement::Find(root, "window/tip/music");
    m_Tip[1] = UIElement::Find(root, "window/tip/bulletscreen");
    m_WindowMapStart = UIElement::Get<engine::Button>(root, "window/start_btn");
    m_WindowMapTitle = UIElement::Get<engine::UIText>(root, "window/title_txt");
    m_WindowMapContent = UIElement::Get<engine::UIText>(root, "window/content");
    m_ItemTemplate = UIElement::Find(root, "window/items/scrollview/viewport/content/item00");
    // The template is never shown itself; SetData clones it when a stage has more drops than there
    // are cells.
    if (engine::GameObject* t = m_ItemTemplate.get()) t->SetActive(false);
    m_ItemScrollRect = UIElement::Get<engine::ScrollRect>(root, "window/items/scrollview");
    m_LeftHintGo = UIElement::Find(root, "window/items/scrollview/hint_left");
    m_RightHintGo = UIElement::Find(root, "window/items/scrollview/hint_right");
    m_Star = UIElement::Find(root, "window/star");
    for (size_t i = 0; i < m_Stars.size(); ++i)
        m_Stars[i] = UIElement::Find(root, engine::Format("window/star/star0{0}", static_cast<int32_t>(i + 1)));
    m_Auto = UIElement::Find(root, "window/auto");
    m_CantAuto = UIElement::Find(root, "window/noauto");
    m_BtnAutoOnce = UIElement::Get<engine::Button>(root, "window/auto/auto_once_btn");
    m_BtnAutoMultipleTimes = UIElement::Get<engine::Button>(root, "window/auto/auto_multiple_times_btn");
    m_BtnAutoMultipleText = UIElement::Get<engine::UIText>(root, "window/auto/auto_multiple_times_btn/text");
    m_CharImg = UIElement::Get<engine::Image>(root, "window/mask/char_img");
    m_Cost = UIElement::Get<engine::UIText>(root, "window/energy/cost");
    m_LimitTime = UIElement::Get<engine::UIText>(root, "window/limit_time");
    m_MainAttr01 = UIElement::Get<engine::Image>(root, "window/tags/main_type/type1");
    m_MainAttr02 = UIElement::Get<engine::Image>(root, "window/tags/main_type/type2");
    m_Kizu = UIElement::Find(root, "window/kizu");
    m_GetKizu = UIElement::Get<engine::UIText>(root, "window/kizu/txt_kizu");
    m_BtnAddTimes = UIElement::Get<engine::Button>(root, "window/add_btn");
    // Keeps the button's authored x, because SetData moves it to 0 when it stands alone and needs
    // the way back.
    if (auto* once = m_BtnAutoOnce ? dynamic_cast<engine::RectTransform*>(m_BtnAutoOnce->transform()) : nullptr)
        m_AutoOnceX = once->anchoredPosition().x;
    m_Window = UIElement::Find(root, "window");
    m_Placed.clear();
    if (auto* rt = m_Window ? dynamic_cast<engine::RectTransform*>(m_Window->transform()) : nullptr) {
        m_WindowPos = rt->anchoredPosition();
        m_WindowSize = rt->sizeDelta();
        // Remembers where each direct child of the window sits. The flag marks the children at the
        // lower end, the two auto groups and the start button, which FoldBondRow shifts the
        // opposite way from the rest.
        for (int i = 0; i < rt->childCount(); ++i) {
            auto* child = dynamic_cast<engine::RectTransform*>(rt->GetChild(i));
            if (!child) continue;
            const std::string& name = child->gameObject()->name();
            m_Placed.push_back({engine::Ref<engine::GameObject>(child->gameObject()), child->anchoredPosition(),
                                name == "auto" || name == "noauto" || name == "start_btn"});
        }
    }
    engine::Ref<WindowMapInfo> self(this);
    Bind(m_WindowMapStart.get(), self, &WindowMapInfo::GoStage);
    Bind(m_BtnAutoOnce.get(), self, &WindowMapInfo::AutoOnce);
    Bind(m_BtnAutoMultipleTimes.get(), self, &WindowMapInfo::AutoMultipleTimes);
    Bind(m_BtnAddTimes.get(), self, &WindowMapInfo::GetAdditionalTimes);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
    if (engine::ScrollRect* s = m_ItemScrollRect.get())
        s->onValueChanged.AddListener([self](engine::Vector2 p) { if (self) self->SetItemScrollHint(p); });
    // Takes over the cells item1 to item4 where the layout has them, so that the first drops need
    // no cloning. A number that is not found is skipped.
    for (int32_t i = 1; i <= 4; ++i)
        if (engine::GameObject* cell =
                UIElement::Find(root, engine::Format("window/items/scrollview/viewport/content/item{0}", i)))
            m_items.push_back(std::make_unique<WindowMapItem>(cell));
}

void WindowMapInfo::Init() {
    ZY_HOTFIX("WindowMapInfo.Init");
    if (m_SceneData) SetData();
}

// Player changes redraw the window too, because the number of keys limits how many sweeps are
// offered.
void WindowMapInfo::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("WindowMapInfo.Refresh", code);
    switch (code) {
        case ERefresh::eER_Menu_Map:
        case ERefresh::eER_Player:
            if (m_SceneData) SetData();
            break;
        case ERefresh::eER_AutoStageCompleted: OnAutoStageCompleted(); break;
        default: break;
    }
}

void WindowMapInfo::SetItemScrollHint(engine::Vector2 position) {
    Util::ScrollRectHint(m_ItemScrollRect.get(), position, nullptr, nullptr, m_LeftHintGo.get(), m_RightHintGo.get());
}

// Fixed labels exist for 2 to 5 sweeps only; any other count gives an empty text.
std::string WindowMapInfo::GetAutoTimeTxt(int32_t count) {
    switch (count) {
        case 2: return Text(ETextIndex::eTI_2075_Auto2);
        case 3: return Text(ETextIndex::eTI_2073_Auto3);
        case 4: return Text(ETextIndex::eTI_2074_Auto4);
        case 5: return Text(ETextIndex::eTI_2068_Auto5);
        default: return std::string();
    }
}

// Redraws the whole window from m_SceneData and can be called again at any time. Each part is set
// for both of its cases, shown and hidden, so nothing is left over from an earlier draw. The
// variable c runs through the later steps: it starts as the plays left, is cut down to the sweeps
// on offer, and finally decides whether the several-times button appears.
void WindowMapInfo::SetData() {
    ZY_HOTFIX("WindowMapInfo.SetData");
    const ZyMainMapQueryRow* row = m_SceneData;
    if (!row) return;
    // 1-3: tips, title and content, cost.
    UIElement::Show(m_Tip[0], row->m_Event == EStageEventType::eSET_Music);
    UIElement::Show(m_Tip[1], row->m_Event == EStageEventType::eSET_MessageEliminate);
    UIElement::Show(m_WindowMapTitle, row->m_StageNameID != 0);
    // An ID of 0 means the stage has no such text, so the widget is hidden and the lookup skipped.
    if (row->m_StageNameID != 0) ShopCommon::SetText(m_WindowMapTitle.get(), StageText(row->m_StageNameID));
    UIElement::Show(m_WindowMapContent, row->m_StageInfoID != 0);
    if (row->m_StageInfoID != 0) ShopCommon::SetText(m_WindowMapContent.get(), StageText(row->m_StageInfoID));
    ShopCommon::SetText(m_Cost.get(), engine::Format(Text(ETextIndex::eTI_2070_CostHp), row->m_NeedHP));
    // 4: drop cells, grown from the template; cells past the list are left empty.
    const StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    const std::vector<StageDropInfo> drops = s ? s->GetSceneDropInfo(row->ID()) : std::vector<StageDropInfo>{};
    for (size_t i = 0; i < drops.size(); ++i) {
        if (i >= m_items.size()) {
            engine::GameObject* cell = Util::NewElement(m_ItemTemplate.get());
            // If no clone can be made, the remaining drops are not shown and the cells that exist
            // stay usable.
            if (!cell) break;
            m_items.push_back(std::make_unique<WindowMapItem>(cell));
        }
        WindowMapItem* item = m_items[i].get();
        item->Reset();
        item->SetDropInfo(drops[i]);
        // Cells have no loader of their own; it must be set before SetData, which loads the icon
        // with it.
        item->IALoader = IALoader;
        item->SetData();
    }
    // Surplus cells are blanked and kept, ready for a later draw with more drops.
    for (size_t i = drops.size(); i < m_items.size(); ++i) {
        m_items[i]->Reset();
        m_items[i]->SetData();
    }
    // 5: the strip scrolls only with more than four entries.
    const bool scrolls = drops.size() > 4;
    if (engine::ScrollRect* scroll = m_ItemScrollRect.get()) {
        // Each redraw returns the strip to its left end, which is why the right hint is shown and
        // the left one hidden below.
        scroll->SetHorizontalNormalizedPosition(0);
        scroll->SetHorizontal(scrolls);
    }
    UIElement::Show(m_RightHintGo, scrolls);
    UIElement::Show(m_LeftHintGo, false);
    // 6: the two leading attributes.
    int32_t first = 1, second = 1;
    row->GetMax2Attr(first, second);
    ShopCommon::LoadIcon(IALoader, m_MainAttr01.get(), Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(first)));
    ShopCommon::LoadIcon(IALoader, m_MainAttr02.get(), Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(second)));
    // 7: stars and the auto groups from the completion record.
    const StageCompleteData* record = Record(row);
    int32_t c = 0;
    bool autoShown = false;
    if (record) {
        UIElement::Show(m_Star, true);
        const int32_t stars = record->GetStar();
        // Lights the stars from the left: a record with 2 stars shows indexes 0 and 1.
        for (size_t i = 0; i < m_Stars.size(); ++i) UIElement::Show(m_Stars[i], stars > static_cast<int32_t>(i));
        autoShown = record->CanAuto();
        c = record->DailyPlayTimes();
    } else {
        UIElement::Show(m_Star, false);
        // Without a record the table's limit stands for the plays left, and autoShown stays false,
        // so the stage can be started but not swept.
        c = row->m_TimeLimit;
    }
    UIElement::Show(m_Auto, autoShown);
    UIElement::Show(m_CantAuto, !autoShown);
    // 8: the play limit and the several-times button's label.
    std::string label;
    // A limit of 0 means plays are not counted; the sweeps then depend on the keys alone.
    if (row->m_TimeLimit != 0) {
        UIElement::Show(m_LimitTime, true);
        ShopCommon::SetText(m_LimitTime.get(), engine::Format(Text(ETextIndex::eTI_2062_SLimitTime), c, row->m_TimeLimit));
        if (autoShown && c >= 2) {
            // The keys cap the plays left: 3 plays left, 25 keys and a cost of 12 give min(3, 2) =
            // 2. If the result falls below 2 the button is hidden further down.
            if (row->m_Class == EStageClassType::eSC_Hard) c = std::min(c, Div(MainKeys(), row->m_NeedHP));
            else if (row->m_Class == EStageClassType::eSC_Date) c = std::min(c, Div(DateKeys(), row->m_NeedKey));
            if (row->m_Class == EStageClassType::eSC_Activity && IsCollection(row)) {
                c = std::min(c, Param(EParamIndex::e127_CollectionItemBuyTimesMax));
                // Collection stages are capped by a table parameter that may lie outside 2 to 5,
                // so the number is put into a general text here instead of using the fixed labels.
                label = engine::Format(Text(ETextIndex::eTI_2098_AutoTimes), c);
            } else {
                label = GetAutoTimeTxt(c);
            }
        }
    } else {
        UIElement::Show(m_LimitTime, false);
        if (autoShown) {
            // With 47 keys and a cost of 10 this gives 4; with 80 keys the quotient 8 is cut to 5,
            // the highest count that has a label.
            c = std::min(Div(MainKeys(), row->m_NeedHP), 5);
            label = GetAutoTimeTxt(c);
        }
    }
    // When sweeping is not allowed c is still the play count, but the button lies inside the
    // hidden auto group, so showing it has no visible effect.
    Show(m_BtnAutoMultipleTimes, c > 1);
    // A lone sweep button stands in the middle, over the start button.
    if (auto* once = m_BtnAutoOnce ? dynamic_cast<engine::RectTransform*>(m_BtnAutoOnce->transform()) : nullptr)
        once->SetAnchoredPosition({c > 1 ? m_AutoOnceX : 0.0f, once->anchoredPosition().y});
    ShopCommon::SetText(m_BtnAutoMultipleText.get(), label);
    // 9, 10: character picture and kizuna.
    ShopCommon::LoadIcon(IALoader, m_CharImg.get(), engine::Format("char{0:0000}", row->m_CardID));
    UIElement::Show(m_Kizu, row->m_GetKizuna != 0);
    if (row->m_GetKizuna != 0) ShopCommon::SetText(m_GetKizu.get(), engine::Format("{0}", row->m_GetKizuna));
    // 11: the add button by class.
    bool add = false;
    // Hard, date and daily stages can always show the button; the two activity classes show it for
    // collection stages only. GetAdditionalTimes branches over the same classes, so a new one has
    // to be added in both places.
    switch (row->m_Class) {
        case EStageClassType::eSC_Hard:
        case EStageClassType::eSC_Date:
        case EStageClassType::eSC_Daily: add = true; break;
        case EStageClassType::eSC_Activity:
        case EStageClassType::eSC_PlotActivity: add = IsCollection(row); break;
        default: break;
    }
    Show(m_BtnAddTimes, add);
    // The kizuna text and the add button share one row, which can be folded away only when neither
    // is shown.
    FoldBondRow(row->m_GetKizuna != 0 || add);
}

// Makes the window 50 units shorter when the row is empty. All values are computed from the saved
// layout and not from the current one, so repeated calls do not add up, and a fold of 0 restores
// the original.
void WindowMapInfo::FoldBondRow(bool rowShown) {
    auto* rt = m_Window ? dynamic_cast<engine::RectTransform*>(m_Window->transform()) : nullptr;
    if (!rt) return;
    const float fold = rowShown ? 0.0f : 50.0f;
    rt->SetSizeDelta({m_WindowSize.x, m_WindowSize.y - fold});
    // Raising the window by half the fold keeps the top edge in place when the pivot is centred:
    // height 600 at y 0 has its top at 300, and height 550 at y 25 has it at 25 + 275 = 300.
    rt->SetAnchoredPosition({m_WindowPos.x, m_WindowPos.y + fold / 2});
    // With centred anchors the children rise with the window by 25. The upper ones are moved down
    // 25 and so appear to stand still; the lower ones are moved up another 25 and so close the gap
    // of 50.
    for (const Placed& p : m_Placed)
        if (auto* child = p.go ? dynamic_cast<engine::RectTransform*>(p.go->transform()) : nullptr)
            child->SetAnchoredPosition({p.pos.x, p.pos.y + (p.below ? fold / 2 : -fold / 2)});
}

// Works out at the click how many sweeps the several-times button asks for, independently of the
// label drawn by SetData. Main stages take what the keys pay for, at most 5: 47 keys at a cost of
// 10 give 4.
int32_t WindowMapInfo::GetAutoMultipleTimes() const {
    const ZyMainMapQueryRow* row = m_SceneData;
    if (!row) return 0;
    switch (row->m_Class) {
        case EStageClassType::eSC_Main: return std::min(Div(MainKeys(), row->m_NeedHP), 5);
        case EStageClassType::eSC_Activity:
        case EStageClassType::eSC_PlotActivity:
            // The smaller of the table's maximum and the plays left: 10 and 3 give 3.
            if (IsCollection(row)) return std::min(Param(EParamIndex::e127_CollectionItemBuyTimesMax), PlaysLeft(row));
            // A free stage has to be caught before the division, since Div would return 0 for a
            // cost of 0.
            if (row->m_NeedHP == 0) return PlaysLeft(row);
            return std::min(Div(MainKeys(), row->m_NeedHP), 5);
        default: return PlaysLeft(row);
    }
}

// Tells whether n more plays fit into the limit and shows a message if not. Stages without a limit
// pass, and so do stages without a record, because no plays have been counted for them. A null row
// gives false, and the callers rely on this before they use the row.
bool WindowMapInfo::CheckTimes(int32_t n) {
    ZY_HOTFIX_R("WindowMapInfo.CheckTimes", n);
    const ZyMainMapQueryRow* row = m_SceneData;
    if (!row) return false;
    if (row->m_TimeLimit == 0) return true;
    if (const StageCompleteData* r = Record(row); r && r->DailyPlayTimes() < n) {
        Toast(Text(ETextIndex::eTI_2072_TimesNotEnough));
        return false;
    }
    return true;
}

bool WindowMapInfo::CheckKey(int32_t n) {
    ZY_HOTFIX_R("WindowMapInfo.CheckKey", n);
    const ZyMainMapQueryRow* row = m_SceneData;
    if (!row) return false;
    switch (row->m_Class) {
        case EStageClassType::eSC_Main:
        case EStageClassType::eSC_Hard: {
            // Computed in 64 bits so that the count times the cost cannot overflow: 5 sweeps at a
            // cost of 20 need 100 keys.
            const int64_t need = int64_t{n} * int64_t{row->m_NeedHP};
            if (MainKeys() >= need) return true;
            if (row->m_Class == EStageClassType::eSC_Main) SendData::AddAPBuyRight();
            // The pay guide takes the place of a message here; the start is still refused, and the
            // player has to press the button again after buying.
            Util::PayGuide(EPayGuide::ePG_Hp, 0);
            return false;
        }
        case EStageClassType::eSC_Date: {
            if (DateKeys() >= 1) return true;
            const ItemQueryTable* items = QueryDB::Item();
            if (const ZyItemQueryRow* key = items ? items->GetDataByID(1013) : nullptr) {
                Toast(engine::Format(Text(ETextIndex::eTI_7502_ItemNotEnough), key->m_Name));
                return false;
            }
            // Without the key's row the check lets the start through.
            return true;
        }
        // The other classes are not checked for keys here.
        default: return true;
    }
}

// Starts the stage. The checks run from the cheapest to the request itself, and each failure ends
// the click with nothing sent.
void WindowMapInfo::GoStage() {
    ZY_HOTFIX("WindowMapInfo.GoStage");
    // A true answer from the notice means the click has been dealt with elsewhere, so neither the
    // checks nor the request may follow.
    if (MessageCenter::Notify(EMessageType::eMT_CrossDay, true)) return;
    const ZyMainMapQueryRow* row = m_SceneData;
    // CheckTimes returns false for a null row, so the row can be used without another test from
    // here on.
    if (!CheckTimes(1) || !CheckKey(1)) return;
    if (row->m_Class == EStageClassType::eSC_PlotActivity) {
        const StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
        // The request needs the ID and type value of the current activity; without one nothing is
        // sent.
        if (s && s->m_CurrentRecommendActivity)
            SendData::EnterActivityPerformanceStage(s->m_CurrentRecommendActivity->ID(),
                                                    s->m_CurrentRecommendActivity->m_TypeValue, row->ID());
        return;
    }
    if (!SendsEnter(row->m_Class)) return;
    SendData::EnterPerformanceStage(row->ID());
    // Set after the request has been handed over, and only for the ordinary classes; the plot
    // activity branch has returned by then.
    if (GameState) GameState->SetState(EGameState::eGS_WindowMap_StageEntering);
}

// Sends a sweep of n runs. The caller must have checked the row, the plays and the keys, since the
// row is used here without a test. The old drop list is cleared and the count stored before the
// request goes out, so the stores are ready when the answer comes.
void WindowMapInfo::SendAuto(int32_t n) {
    const ZyMainMapQueryRow* row = m_SceneData;
    StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    if (row->m_Class == EStageClassType::eSC_PlotActivity) {
        if (!s || !s->m_CurrentRecommendActivity) return;
        // No separate DB::IsValid test is needed in this branch, because s is non-null only when
        // it held.
        if (DB::Item()) DB::Item()->ClearMultiDropItem();
        s->m_AutoTimes = n;
        SendData::AutoActivityStage(s->m_CurrentRecommendActivity->ID(), s->m_CurrentRecommendActivity->m_TypeValue,
                                    row->ID(), n);
        return;
    }
    // Tested before the stores are touched, so a class that cannot be swept leaves the drop list
    // and the count unchanged.
    if (!SendsEnter(row->m_Class)) return;
    if (DB::IsValid() && DB::Item()) DB::Item()->ClearMultiDropItem();
    if (s) s->m_AutoTimes = n;
    SendData::AutoStage(row->ID(), n);
}

void WindowMapInfo::AutoOnce() {
    ZY_HOTFIX("WindowMapInfo.AutoOnce");
    if (MessageCenter::Notify(EMessageType::eMT_CrossDay, true)) return;
    if (!CheckTimes(1) || !CheckKey(1)) return;
    SendAuto(1);
}

void WindowMapInfo::AutoMultipleTimes() {
    ZY_HOTFIX("WindowMapInfo.AutoMultipleTimes");
    if (MessageCenter::Notify(EMessageType::eMT_CrossDay, true)) return;
    if (!m_SceneData) return;
    // Computed once and used for both checks and the request, so the number that was checked is
    // the number that is sent.
    const int32_t n = GetAutoMultipleTimes();
    if (!CheckTimes(n) || !CheckKey(n)) return;
    SendAuto(n);
}

void WindowMapInfo::OnAutoStageCompleted() {
    ZY_HOTFIX("WindowMapInfo.OnAutoStageCompleted");
    const ZyMainMapQueryRow* row = m_SceneData;
    // The row pointer is copied into the lambda, so the reward window does not depend on this
    // window, which closes right after.
    UIManager::LoadWindowUI<WindowGetItem>(EUI::window_getitem, [row](WindowGetItem* w) {
        w->SceneData(row);
        w->Init();
    });
    CloseBtnClick();
}

// Leads to more plays by one of two ways. Collection stages open their own purchase window; hard,
// date and daily stages pick a shelf here and ask for confirmation of a single offer. Other
// classes, and activity stages that are not collection stages, do nothing.
void WindowMapInfo::GetAdditionalTimes() {
    ZY_HOTFIX("WindowMapInfo.GetAdditionalTimes");
    const ZyMainMapQueryRow* row = m_SceneData;
    if (!row) return;
    uint32_t shelf = 0;
    switch (row->m_Class) {
        case EStageClassType::eSC_Activity:
        case EStageClassType::eSC_PlotActivity:
            if (IsCollection(row))
                UIManager::LoadWindowUI<WindowCollectionItem>(EUI::window_collection_item, [row](WindowCollectionItem* w) {
                    w->m_MainMapQueryRow = row;
                    w->Init();
                });
            return;
        case EStageClassType::eSC_Hard: shelf = static_cast<uint32_t>(EItemmallBuyType::eIB_HardTimes); break;
        case EStageClassType::eSC_Date: shelf = static_cast<uint32_t>(EItemmallBuyType::eIB_DateTimes); break;
        case EStageClassType::eSC_Daily: shelf = static_cast<uint32_t>(EItemmallBuyType::eIB_DailyTimes); break;
        default: return;
    }
    const StageCompleteData* record = Record(row);
    // Plays can be bought only after some have been used: with a limit of 3 and 3 left the message
    // appears, with 2 left the purchase goes on. A stage without a record counts as full.
    if (!record || record->DailyPlayTimes() >= row->m_TimeLimit) {
        Toast(Text(ETextIndex::eTI_2077_TimesIsFull));
        return;
    }
    // Daily stages have a purchase limit from the parameter table; if the parameter is missing it
    // reads as 0 and no purchase is possible.
    if (row->m_Class == EStageClassType::eSC_Daily &&
        record->DailyAdditionalTimes() >= Param(EParamIndex::e115_DailyStageBuyTimesLimit)) {
        Toast(Text(ETextIndex::eTI_2040_DailyBuyTimesLimit));
        return;
    }
    ItemmallDB::GoodsList goods;
    if (!DB::Itemmall() || !DB::Itemmall()->GetShelvesItems(EShelvesGoodsClass::eSHC_Pay, shelf, goods) || goods.empty())
        return;
    // The position in the sorted list stands for the number of the purchase, so the order by goods
    // index must be set before one is picked.
    std::stable_sort(goods.begin(), goods.end(),
                     [](const auto& a, const auto& b) { return a->m_nGoods_index < b->m_nGoods_index; });
    const int32_t bought = record->DailyAdditionalTimes();
    // Each purchase already made moves one offer further, and the last offer repeats: with 3
    // goods, 0 bought takes index 0, 2 bought takes index 2, and 5 bought takes index 2 again. A
    // negative count also falls to the last one.
    const size_t at = bought >= 0 && static_cast<size_t>(bought) < goods.size() ? static_cast<size_t>(bought) : goods.size() - 1;
    std::shared_ptr<SShelvesInfoData> offer = goods[at];
    uint32_t amount = 0;
    const ItemmallDB::GachaList* pool = nullptr;
    // The number of plays in the question comes from the first entry of the offer's drop group; if
    // the group is not found the text shows 0.
    if (DB::Itemmall()->GetGachaGroupDataList(offer->GetGoodsTypeValue(), 1, pool) && pool && !pool->empty())
        amount = pool->front().m_DropAmount;
    // The player may answer much later. The window is therefore tested again at the answer, while
    // the shared offer stays alive with the price that was shown.
    engine::Ref<WindowMapInfo> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Text(ETextIndex::eTI_2076_BuyAdditionalTimes), offer->m_nPrice, amount),
                          MessageBoxAction([self, offer](const std::any&) { if (self) self->BuyAdditionalTimes(offer); }),
                          MessageBoxAction(), offer);
}

// Runs after the confirmation, so the row, the offer and the player data are tested again. The
// request names the stage and a count of 1; the offer is used here only to check whether the
// player can pay.
void WindowMapInfo::BuyAdditionalTimes(const std::shared_ptr<SShelvesInfoData>& goods) {
    ZY_HOTFIX("WindowMapInfo.BuyAdditionalTimes");
    const ZyMainMapQueryRow* row = m_SceneData;
    const CharData* c = Char();
    if (!row || !goods || !c) return;
    const ECurrencyType unit = goods->m_nGoods_PriceUnit[0];
    const int64_t price = goods->m_nPrice;
    // The range test must come first, because the cast would change a price above INT32_MAX before
    // it is compared.
    if (price <= INT32_MAX && c->CheckCurrency(unit, static_cast<int32_t>(price))) {
        SendData::BuyAdditionalTimes(row->ID(), 1);
        return;
    }
    // The guide is for gem prices and receives the missing amount: a price of 50 with 20 gems held
    // gives 30. The clamp keeps the value between 0 and INT32_MAX.
    if (unit == ECurrencyType::eCI_PayGem || unit == ECurrencyType::eCI_FreeGem)
        Util::PayGuide(EPayGuide::ePG_Gem, static_cast<int32_t>(std::clamp<int64_t>(price - c->Diamond(), 0, INT32_MAX)));
}
