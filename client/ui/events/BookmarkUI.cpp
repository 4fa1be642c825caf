/*
 * Draws a bookmark event from a copied dictionary of its tasks and turns taps into a tab change, a
 * claim request or a page jump. Init copies the dictionary and picks its first numbering; SetData
 * then rebuilds m_Tabs and m_Tasks, which the two scroll lists read by index through their data
 * setters. A setter only stores pointers and callbacks in the cell, and the cell's SetView does
 * the drawing. The selection lives in the screen's m_SelectNumbering: a tab reports a tap through
 * SetNowNumber and asks Selected whether it is on.
 */
#include "client/ui/events/BookmarkUI.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CharDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {
// Text index of the message shown when a claim is turned down here, before anything is sent.
constexpr int32_t kRefusedText = 11570;
// Seconds in a day; turns a difference of two server times into whole days.
constexpr int32_t kDay = 86400;
}  // namespace

// --- tab ---

void BookmarkToggle::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Go = go;
    m_Toggle = go ? go->GetComponent<engine::Toggle>() : nullptr;
    m_Content = UIElement::Get<engine::UIText>(go, "text");
    if (engine::Toggle* t = m_Toggle.get()) {
        t->SetIsOnWithoutNotify(false);
        // The handler reads m_Number when it fires, so a recycled cell answers for the tab it
        // shows at that moment.
        t->onValueChanged.AddListener([this](bool on) { OnSetNowNumber(on); });
    }
}

// SetData has to run first, because it sets the m_Number that the selection test compares. A cell
// without a task ends up hidden and off.
void BookmarkToggle::SetView() {
    SetData(m_First);
    ToggleOn(m_First && Selected && m_Number == Selected());
}

void BookmarkToggle::SetData(const BookmarkQueryData* first) {
    if (!first) {
        // Zero marks a cell that shows no tab; OnSetNowNumber ignores changes while it is set.
        m_Number = 0;
        UIElement::Show(m_Go, false);
        return;
    }
    UIElement::Show(m_Go, true);
    if (engine::UIText* t = m_Content.get()) t->SetText(first->m_BookmarkName);
    m_Number = first->m_Numbering;
}

// Changes the mark without raising onValueChanged, so a redraw cannot come back into
// OnSetNowNumber as if the player had tapped.
void BookmarkToggle::ToggleOn(bool on) {
    if (engine::Toggle* t = m_Toggle.get()) t->SetIsOnWithoutNotify(on);
}

// Handles a tap in either direction. With numbering 2 selected, tapping tab 3 arrives as on and
// calls SetNowNumber(3), whose redraw turns tab 2 off. Tapping tab 2 itself arrives as off, and
// the mark is put back without a new selection.
void BookmarkToggle::OnSetNowNumber(bool on) {
    // The tabs share no group (a recycled tab may show any numbering): the selected tab stays on.
    if (!on && m_Number != 0 && Selected && m_Number == Selected()) ToggleOn(true);
    if (on && m_Number != 0 && SetNowNumber) SetNowNumber(m_Number);
}

// --- task row ---

void SubBookmark::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Go = go;
    m_TitleText = UIElement::Get<engine::UIText>(go, "txt_title");
    m_ContentText = UIElement::Get<engine::UIText>(go, "txt_content");
    m_ItemScrollRect = UIElement::Get<engine::ScrollRect>(go, "rewards");
    m_LeftHintGo = UIElement::Find(go, "rewards/arrow_left");
    m_RightHintGo = UIElement::Find(go, "rewards/arrow_right");
    m_RewardItemList.SetTemplate(UIElement::Find(go, "rewards/viewport/content/item00"));
    m_Progress1 = std::make_unique<BookmarkProgress>(UIElement::Find(go, "progress1"));
    m_Progress2 = std::make_unique<BookmarkProgress>(UIElement::Find(go, "progress2"));
    m_NormalBtnGo = UIElement::Find(go, "btn_get");
    m_DisableGo = UIElement::Find(go, "img_got");
    m_NormalGuideBtnGo = UIElement::Find(go, "btn_go");
    m_DisableGuideGo = UIElement::Find(go, "img_go_off");
    // None of the four states shows until SetButton has picked one for the bound task.
    for (auto* b : {&m_NormalBtnGo, &m_DisableGo, &m_NormalGuideBtnGo, &m_DisableGuideGo}) UIElement::Show(*b, false);
    if (auto* b = UIElement::Get<engine::Button>(go, "btn_get")) b->onClick.AddListener([this] { OnRewardBookmark(); });
    if (auto* b = UIElement::Get<engine::Button>(go, "btn_go")) b->onClick.AddListener([this] { GoPage(); });
    if (engine::ScrollRect* s = m_ItemScrollRect.get())
        s->onValueChanged.AddListener([this](engine::Vector2) { SetItemScrollHint(); });
}

// Updates the arrows while the reward strip scrolls; SetData sets them itself for the starting
// position.
void SubBookmark::SetItemScrollHint() {
    if (engine::ScrollRect* s = m_ItemScrollRect.get())
        Util::ScrollRectHint(s, s->normalizedPosition(), nullptr, nullptr, m_LeftHintGo.get(), m_RightHintGo.get());
}

// Redraws the whole row for its current task, or hides it when there is none. The row is recycled,
// so a part that is not set here would go on showing the previous task.
void SubBookmark::SetData() {
    ZY_HOTFIX("SubBookmark.SetData");
    if (!m_Data) {
        UIElement::Show(m_Go, false);
        return;
    }
    UIElement::Show(m_Go, true);
    ShopCommon::SetText(m_TitleText.get(), m_Data->m_Title);
    ShopCommon::SetText(m_ContentText.get(), m_Data->m_Contents);
    const auto& rewards = m_Data->m_Reward;
    for (size_t i = 0; i < rewards.size(); ++i) {
        ILoadAdapter* loader = IALoader;
        BookmarkRewardItem* cell = m_RewardItemList.At(
            i, [loader](engine::GameObject* g) { return std::make_unique<BookmarkRewardItem>(g, loader, false); });
        if (!cell) break;
        cell->SetData(rewards[i].m_RewardType, rewards[i].m_Var, rewards[i].m_Amount);
    }
    // The row may hold more cells than this task has rewards: with 3 rewards and 6 cells, cells 3
    // to 5 are emptied.
    for (size_t i = rewards.size(); i < m_RewardItemList.size(); ++i) m_RewardItemList[i]->SetEmpty();
    // Five rewards stay fixed; a sixth turns scrolling on.
    const bool scrolls = rewards.size() > 5;
    if (engine::ScrollRect* s = m_ItemScrollRect.get()) {
        // Returns to the left end, since the strip may still have the previous task's offset. The
        // arrows set below match that position: none on the left, and one on the right only if the
        // strip scrolls.
        s->SetHorizontalNormalizedPosition(0);
        s->SetHorizontal(scrolls);
    }
    UIElement::Show(m_LeftHintGo, false);
    UIElement::Show(m_RightHintGo, scrolls);
    // Looked up on each draw instead of being kept, so a redraw shows the store's current record.
    // It is null while the event, the database or the welfare store is missing, and is passed on
    // as null.
    WelfareData* record =
        m_RecommendData && DB::IsValid() && DB::Welfare() ? DB::Welfare()->GetBookmarkData(m_RecommendData->ID(), m_Data->ID())
                                                          : nullptr;
    SetProgress(record);
    SetButton(record);
}

std::string SubBookmark::GetText() const {
    if (!m_Data) return {};
    return ConditionTask::GetText(ETaskCopy::Bookmark, TaskVarsOf(*m_Data), m_RecommendData.get());
}

// ConditionTask::Layout works out both bars from the task, its record, the time and the condition
// text; this method only applies them. The time is 0 when there is no system store.
void SubBookmark::SetProgress(const WelfareData* record) {
    if (!m_Data) return;
    const int32_t now = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    const auto bars = ConditionTask::Layout(ETaskCopy::Bookmark, TaskVarsOf(*m_Data), record, now, GetText());
    if (m_Progress1) m_Progress1->Apply(bars.bar1);
    if (m_Progress2) m_Progress2->Apply(bars.bar2);
}

// Hides all four objects before showing one, so a recycled row cannot keep the previous task's
// button. The choice rests on the condition and the record alone: the date limits are tested on
// the tap, so a visible claim button can still lead to a refusal.
void SubBookmark::SetButton(const WelfareData* record) {
    for (auto* b : {&m_NormalBtnGo, &m_DisableGo, &m_NormalGuideBtnGo, &m_DisableGuideGo}) UIElement::Show(*b, false);
    if (!m_Data) return;
    switch (ConditionTask::ButtonOf(static_cast<int32_t>(m_Data->m_Condition), record)) {
        case ConditionTask::EButton::Claim: UIElement::Show(m_NormalBtnGo, true); break;
        case ConditionTask::EButton::Claimed: UIElement::Show(m_DisableGo, true); break;
        case ConditionTask::EButton::Go: UIElement::Show(m_NormalGuideBtnGo, true); break;
        case ConditionTask::EButton::GoDisabled: UIElement::Show(m_DisableGuideGo, true); break;
    }
}

void SubBookmark::GoPage() {
    ZY_HOTFIX("SubBookmark.GoPage");
    if (m_Data) ConditionTask::GoPage(ConditionTask::TargetOf(ETaskCopy::Bookmark, TaskVarsOf(*m_Data)));
}

// Tests the date limits that the task's flags switch on, then either shows the refusal text or
// sends the claim. Nothing in the row changes here; the button is chosen again at the next redraw.
void SubBookmark::OnRewardBookmark() {
    ZY_HOTFIX("SubBookmark.OnRewardBookmark");
    if (!m_Data || !m_RecommendData || !DB::IsValid()) return;
    const auto& flags = m_Data->m_SpecialFlag;
    const auto has = [&flags](EBookmarkSpecialFlag f) { return std::find(flags.begin(), flags.end(), f) != flags.end(); };
    const int64_t now = DB::System() ? DB::System()->CurrentServerTime() : 0;
    bool refused = false;
    // Refuses until as many whole days as the task's numbering have passed since the start. For
    // numbering 3, 2 days and 23 hours divide to 2 and are refused, while exactly 3 days are
    // accepted.
    if (has(EBookmarkSpecialFlag::eBSF_DayOpen)) {
        int64_t start = m_RecommendData->m_BeginTime;
        // This flag moves the start from the event's begin to the character's creation. It matters
        // only together with eBSF_DayOpen, and without character data the event's begin stays in
        // use.
        if (has(EBookmarkSpecialFlag::eBSF_CreateCharTime) && DB::Char() && DB::Char()->GetCharData())
            start = DB::Char()->GetCharData()->CreateTime();
        const int64_t days = (now - start) / kDay;  // truncates toward zero
        if (days < m_Data->m_Numbering) refused = true;
    }
    // Claims with this flag wait for m_FunctionCloseTime; a claim at exactly that second passes.
    if (!refused && has(EBookmarkSpecialFlag::eBSF_EndReward) && now < m_RecommendData->m_FunctionCloseTime) refused = true;
    if (refused) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, ShopCommon::Text(kRefusedText));
        return;
    }
    SendData::RewardBookmark(m_RecommendData->ID(), m_Data->ID());
}

// --- screen ---

void BookmarkUI::GetChilds() {
    // The lists are set up and the listeners added only on the first call.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_TitleText = UIElement::Get<engine::UIText>(root, "screen/header/txt_title");
    m_DateText = UIElement::Get<engine::UIText>(root, "screen/header/txt_date");
    m_ContentText = UIElement::Get<engine::UIText>(root, "screen/header/txt_content");
    m_BackGround = UIElement::Get<engine::Image>(root, "screen/bg");
    m_BtnPreview = UIElement::Get<engine::Button>(root, "screen/header/btn_preview");
    m_Counter.m_CurrencyGo = UIElement::Find(root, "screen/header/currency");
    m_Counter.m_CurrencyIconGo = UIElement::Find(root, "screen/header/currency/icon");
    m_Counter.m_CurrencyText = UIElement::Get<engine::UIText>(root, "screen/header/currency/txt");
    engine::Ref<BookmarkUI> self(this);
    m_BookmarkToggleList = UIElement::Get<ScrollView>(root, "screen/tabs");
    if (ScrollView* tabs = m_BookmarkToggleList.get()) {
        tabs->Init<BookmarkToggle>(0);
        // The cast relies on Init<BookmarkToggle> above: the two have to name the same cell class.
        tabs->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* tab = static_cast<BookmarkToggle*>(c);
            if (!self) return;
            // The callbacks reach the screen through self and do not depend on the index, so
            // setting them once per cell is enough. The task pointer does depend on it and is set
            // on each call.
            if (!tab->SetNowNumber) {
                tab->SetNowNumber = [self](int32_t n) { if (self) self->SetNowNumber(n); };
                tab->Selected = [self] { return self ? self->m_SelectNumbering : 0; };
            }
            const auto& rows = self->m_Tabs;
            tab->m_First = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
        });
    }
    m_SubBookmarkList = UIElement::Get<ScrollView>(root, "screen/list");
    m_BookmarkScrollRect = m_SubBookmarkList.get();
    if (ScrollView* list = m_SubBookmarkList.get()) {
        list->Init<SubBookmark>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* row = static_cast<SubBookmark*>(c);
            if (!self) return;
            const auto& rows = self->m_Tasks;
            row->IALoader = self->IALoader;
            row->m_RecommendData = self->m_Data;
            // The row shares ownership of its task, so clearing or refilling m_Tasks does not free
            // a task that a row still shows. An index outside the list gives null, which hides the
            // row.
            row->m_Data = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
        });
    }
    if (engine::Button* b = m_BtnPreview.get()) b->onClick.AddListener([self] { if (self) self->PreviewCard(); });
    Util::SetScreenSize("screen", transform());
}

// Needs m_Data set beforehand. It returns false when the event, the welfare store or a non-empty
// group is missing, so the first draw has at least one numbering to select.
bool BookmarkUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("BookmarkUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    if (!m_Data || !DB::IsValid() || !DB::Welfare()) return false;
    auto* groups = DB::Welfare()->GetBookmarkDataByGroup(m_Data->m_TypeValue);
    if (!groups || groups->empty()) return false;
    // Refresh does not fetch this again. The copy holds shared pointers to the tasks, which keeps
    // the raw pointers in m_Tabs valid.
    m_BookmarkDataDict = *groups;
    m_SelectNumbering = m_BookmarkDataDict.begin()->first;
    SetData();
    SendData::SettleOnlineTime();
    return true;
}

void BookmarkUI::SetMenuState() {
    ZY_HOTFIX("BookmarkUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// Task and welfare changes redraw the whole screen. The new-card code only passes its payload to
// EventHeader and redraws nothing.
void BookmarkUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("BookmarkUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_UpdateBookmark:
        case ERefresh::eER_UpdateWelfare: SetData(); break;
        case ERefresh::eER_UpdateNewCard: EventHeader::OnUpdateNewCard(data); break;
        default: break;
    }
}

void BookmarkUI::SetData() {
    ZY_HOTFIX("BookmarkUI.SetData");
    if (!m_Data) return;
    UIElement::Show(m_BtnPreview, m_Data->m_PreivewCard != 0);
    // Rebuilt before the tab list reads it. Numberings without tasks get no tab: with tasks under
    // 1 and 3 but none under 2, there are two tabs. A tab reports its first task's m_Numbering,
    // which is later used as the dictionary key, so the two have to agree.
    m_Tabs.clear();
    for (const auto& [numbering, tasks] : m_BookmarkDataDict)
        if (!tasks.empty()) m_Tabs.push_back(tasks.front().get());
    if (ScrollView* tabs = m_BookmarkToggleList.get()) {
        // The same tabs stay where they are; the selected one may have changed.
        tabs->ResizeContent(static_cast<int>(m_Tabs.size()));
        tabs->SetData();
    }
    ShopCommon::SetText(m_TitleText.get(), m_Data->m_Title);
    ShopCommon::SetText(m_DateText.get(), m_Data->m_Time);
    ShopCommon::SetText(m_ContentText.get(), m_Data->m_Content);
    if (!m_Data->m_BackgroundImg.empty()) ShopCommon::LoadIcon(IALoader, m_BackGround.get(), m_Data->m_BackgroundImg);
    SetAccumulateInfo();
    // Used when the dictionary lacks the selected numbering, so the task list is emptied instead
    // of keeping old rows.
    static const WelfareDB::QueryList<BookmarkQueryData> kNone;
    const auto* found = m_BookmarkDataDict.Find(m_SelectNumbering);
    const auto& tasks = found ? *found : kNone;
    // Has to be filled before the list is resized and redrawn, because the data setter reads it by
    // index.
    m_Tasks.assign(tasks.begin(), tasks.end());
    if (ScrollView* list = m_SubBookmarkList.get()) {
        // A redraw of the same tab keeps its place; another tab's tasks start at the top.
        if (m_ShownNumbering != m_SelectNumbering) list->ResizeContent(0);
        // Updated only after the comparison above, so the next SetData can tell a redraw from a
        // change of tab.
        m_ShownNumbering = m_SelectNumbering;
        list->ResizeContent(static_cast<int>(m_Tasks.size()));
        list->SetData();
    }
}

void BookmarkUI::SetNowNumber(int32_t number) {
    ZY_HOTFIX("BookmarkUI.SetNowNumber", number);
    if (number == m_SelectNumbering) return;
    // Stored before SetData, which picks the tasks by it and redraws the tabs that compare
    // themselves with it.
    m_SelectNumbering = number;
    SetData();  // the new tab's tasks from the top
}

void BookmarkUI::SetAccumulateInfo() { m_Counter.SetAccumulateInfo(m_Data.get()); }

void BookmarkUI::PreviewCard() {
    ZY_HOTFIX("BookmarkUI.PreviewCard");
    EventHeader::PreviewCard(m_Data.get());
}
