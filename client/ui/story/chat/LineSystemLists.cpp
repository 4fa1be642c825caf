// The chat screen's panels: the history and post lists with their rows, another
// chat started from them, the group bar of the chat's members and the full-screen
// photo.
#include "client/assets/ResourceLoader.h"
#include "client/script/StateMachineBehaviour.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/social/LineDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/chat/LineChatBox.h"
#include "client/ui/story/chat/LineSystemUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/template/Clone.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
// Null while the store is not valid; the callers test for it before use.
LineDB* Lines() { return DB::IsValid() ? DB::Line() : nullptr; }
}  // namespace

// --- a list row ---------------------------------------------------------------------

LinePostItem::LinePostItem(engine::GameObject* item) : m_Item(item) {
    // The button listener keeps a bare pointer to this row, so the object must not move or be
    // copied. FillPostList therefore holds its rows through unique_ptr, and a growing vector
    // leaves their addresses unchanged.
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
    m_Img = UIElement::Get<engine::Image>(item, "img_type");
    m_Lock = UIElement::Find(item, "lock");
    m_Hint = UIElement::Find(item, "dot");
    m_Btn = item ? item->GetComponent<engine::Button>() : nullptr;
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { PostNew(); });
}

void LinePostItem::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("LinePostItem.SetData");
    // A row without data is a spare from a longer list. It is hidden, not destroyed, and can be
    // filled again later.
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const LineDB* lines = Lines();
    // Whether the player has this chat. If not, the name turns grey, the placeholder icon is
    // loaded and the lock is shown.
    const bool held = lines && lines->GetLineByID(m_Data->m_Id) != nullptr;
    if (engine::UIText* t = m_Name.get()) {
        t->SetText(m_Data->m_Name);
        t->SetColor(held ? engine::Color::white() : engine::Color(0.6f, 0.6f, 0.6f, 1));
    }
    if (loader && m_Img) loader->LoadIcon(held ? std::string(m_Data->GetTypeIcon()) : std::string("img_NoneIcon"), m_Img.get(), false);
    UIElement::Show(m_Lock, !held);
    const bool dot = DB::IsValid() && DB::RedPoint() && DB::RedPoint()->HasRedPoint(ERedPointType::eRPT_Line, m_Data->m_Id);
    UIElement::Show(m_Hint, dot);
}

// A tap either goes back to the chat on screen, starts a chat through StartNew or reports that the
// chat is not yet held.
void LinePostItem::PostNew() {
    ZY_HOTFIX("LinePostItem.PostNew");
    LineDB* lines = Lines();
    if (!m_Data || !lines) return;
    LineDataPtr held = lines->GetLineByID(m_Data->m_Id);
    // The tapped chat is already open. Unless it is held and repeatable, there is nothing to
    // start, and Back closes the history panel if that is showing.
    if (lines->IsNowReadingLine(m_Data->m_Id)) {
        if (!held || m_Data->m_Repeat != 1) {
            if (Back) Back();
            return;
        }
        // With m_EndSelect at 0, HasSelect turns false, so the script runs without fast-forward
        // and offers its choices again.
        if (held->m_IsFinish) {
            held->m_IsFinish = false;
            held->m_EndSelect = 0;  // the saved answers stay
        }
        // The store must point to the chosen chat before StartNew runs, because StartNew takes its
        // chat from there.
        if (!lines->SetNowReadingLine(m_Data->m_Id)) return;
        if (StartNew) StartNew();
        return;
    }
    lines->SetNowReadingLine(m_Data->m_Id);
    if (!held) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, UIText(ETextIndex::eTI_9552_NotGet));
        return;
    }
    // A finished repeatable chat starts from the beginning. One that is unfinished keeps its
    // m_EndSelect and resumes by replaying the saved answers.
    if (m_Data->m_Repeat == 1 && held->m_IsFinish) {
        held->m_IsFinish = false;
        held->m_EndSelect = 0;
    }
    if (StartNew) StartNew();
}

// --- the group bar ------------------------------------------------------------------

void LineSystemGroupItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_AvatarImage = UIElement::Get<engine::Image>(go, "avatar");
    m_NameText = UIElement::Get<engine::UIText>(go, "txt_name");
}

void LineSystemGroupItem::SetView() {
    ScrollViewCell::SetView();
    // The bar can have more cells than the chat has members; a cell without a row sleeps until it
    // is given one.
    if (!CharQueryRow) {
        Sleep();
        return;
    }
    Wakeup();
    if (IALoader && m_AvatarImage) IALoader->LoadIcon(CharQueryRow->m_Icon, m_AvatarImage.get(), false);
    if (engine::UIText* t = m_NameText.get()) t->SetText(CharQueryRow->m_Name);
}

void LineSystemUI::InitGroup() {
    ZY_HOTFIX("LineSystemUI.InitGroup");
    m_CharQueryRows.clear();
    const CharQueryTable* chars = QueryDB::Char();
    // Member IDs that the character table lacks are skipped, so the bar's size is the number of
    // rows found and not the length of m_Members.
    if (m_nowLineData && m_nowLineData->m_Data && chars)
        for (int32_t id : m_nowLineData->m_Data->m_Members)
            if (const ZyCharQueryRow* row = chars->GetDataByID(id)) m_CharQueryRows.push_back(row);
    ScrollView* bar = m_GroupBar.get();
    if (!bar) return;
    bar->Init<LineSystemGroupItem>(static_cast<int>(m_CharQueryRows.size()));
    bar->RegisterDataSetter([this](int i, ScrollViewCell* c) { SetLineSystemGroupItemData(i, c); });
    bar->ResizeContent(static_cast<int>(m_CharQueryRows.size()));
    bar->SetData();
}

// An index past the members gives a null row. If the bar was made for four members and the next
// chat has two, cells 2 and 3 get null and go to sleep. The cast relies on InitGroup having
// created the bar with LineSystemGroupItem cells.
void LineSystemUI::SetLineSystemGroupItemData(int index, ScrollViewCell* cell) {
    auto* item = static_cast<LineSystemGroupItem*>(cell);
    item->CharQueryRow = index >= 0 && static_cast<size_t>(index) < m_CharQueryRows.size()
                             ? m_CharQueryRows[static_cast<size_t>(index)]
                             : nullptr;
    item->IALoader = IALoader;
}

void LineSystemUI::ToggleGroupBar() {
    ZY_HOTFIX("LineSystemUI.ToggleGroupBar");
    // With one member or none there is no group to show, so the title button has no effect.
    if (m_CharQueryRows.size() <= 1 || !m_GroupBar) return;
    engine::GameObject* go = m_GroupBar->gameObject();
    go->SetActive(!go->activeSelf());
}

// --- history and post panels ----------------------------------------------------------

void LineSystemUI::OpenHistory() {
    ZY_HOTFIX("LineSystemUI.OpenHistory");
    // The button is hidden while the panel is open; BackBtn and ClearStateMachine bring it back.
    UIElement::Show(m_HistoryBtn, false);
    UIElement::Show(m_HistoryPanel, true);
    // Filled again on each opening, so locks and red dots match the store. The tab chosen last
    // stays in force through m_ToggleListType.
    SetPostListContent();
}

void LineSystemUI::SwitchListPost(int32_t tab) {
    ZY_HOTFIX("LineSystemUI.SwitchListPost", tab);
    m_ToggleListType = tab;
    SetPostListContent();
}

// Shared by the history and post lists. Existing rows are reused, missing ones are copied from the
// template "first", and surplus ones are hidden. With 3 new rows and 5 items, items 0 to 2 are
// refilled and items 3 and 4 lose their data.
void LineSystemUI::FillPostList(std::vector<std::unique_ptr<LinePostItem>>& items, engine::GameObject* first,
                                const std::vector<const LineQueryRow*>& rows) {
    if (!first) return;
    engine::GameObject* parent = first->transform()->parent() ? first->transform()->parent()->gameObject() : nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= items.size()) {
            engine::GameObject* copy = engine::Instantiate(first, parent);
            if (!copy) break;
            // The template is switched off at the end of each fill, so a copy made in a later fill
            // has to be switched on.
            copy->SetActive(true);
            items.push_back(std::make_unique<LinePostItem>(copy));
        }
        LinePostItem& item = *items[i];
        item.m_Data = rows[i];
        // The callbacks must be in place before the row can be tapped. They point to this screen,
        // which owns the rows.
        item.Back = [this] { BackBtn(); };
        item.StartNew = [this] { StartNew(); };
        item.SetData(IALoader);
    }
    for (size_t i = rows.size(); i < items.size(); ++i) {
        items[i]->m_Data = nullptr;
        items[i]->SetData(IALoader);
    }
    // Also hidden when there are no rows, so the bare template does not show up as an entry.
    first->SetActive(false);
}

// Lists the chats that share the current chat's character type and type ID, narrowed by the tab.
// With no current chat the list is empty and the no-data note appears.
void LineSystemUI::SetPostListContent() {
    ZY_HOTFIX("LineSystemUI.SetPostListContent");
    std::vector<const LineQueryRow*> rows;
    const LineQueryTable* table = QueryDB::Line();
    const LineQueryRow* row = m_nowLineData ? m_nowLineData->m_Data : nullptr;
    if (table && row)
        if (auto found = table->GetDataByGroupIDType(row->m_CharType, row->m_TypeID, m_ToggleListType)) rows = *found;
    FillPostList(m_HistoryItems, m_HistoryFirst.get(), rows);
    UIElement::Show(m_HistoryNoData, rows.empty());
}

void LineSystemUI::SwitchPost(int32_t tab) {
    ZY_HOTFIX("LineSystemUI.SwitchPost", tab);
    m_ToggleType = tab;
    SetPostContent();
}

void LineSystemUI::SetPostContent() {
    ZY_HOTFIX("LineSystemUI.SetPostContent");
    std::vector<const LineQueryRow*> rows;
    // Unlike the history, this list comes from the player's line store and does not depend on the
    // chat on screen.
    if (const LineDB* lines = Lines()) rows = lines->GetPostLineListByType(m_ToggleType);
    FillPostList(m_PostItems, m_PostFirst.get(), rows);
}

// Switches to another chat inside the same scene. The caller has already set m_nowReadingLine; the
// old chat is torn down first, even if the store then has no line to offer.
void LineSystemUI::StartNew() {
    ZY_HOTFIX("LineSystemUI.StartNew");
    ClearStateMachine();
    const LineDB* lines = Lines();
    m_nowLineData = lines ? lines->m_nowReadingLine : nullptr;
    if (!m_nowLineData) return;
    // The bar keeps the size it was given at the start; cells past the members show nothing.
    m_CharQueryRows.clear();
    if (const CharQueryTable* chars = QueryDB::Char(); chars && m_nowLineData->m_Data)
        for (int32_t id : m_nowLineData->m_Data->m_Members)
            if (const ZyCharQueryRow* row = chars->GetDataByID(id)) m_CharQueryRows.push_back(row);
    if (ScrollView* bar = m_GroupBar.get()) bar->SetData();
    SetTitleAndEnd();
    RemoveRedPoint();
    // True, because the runner may already have played an earlier script and must be sent back to
    // the default state. StartUp passes false.
    LoadStateMachine(m_nowLineData->m_Data ? m_nowLineData->m_Data->m_FileName : std::string(), true);
}

void LineSystemUI::ClearStateMachine() {
    ZY_HOTFIX("LineSystemUI.ClearStateMachine");
    // Stopped before the reset, so a delayed scroll, reveal or end sequence of the old chat cannot
    // run into the next one.
    StopAllRoutines();
    IsEnd = false;
    m_HaveSeenSelect = 0;
    m_NowSeenSelect = 0;
    // The bubbles removed below will not report that they have finished. A count left above zero
    // would keep Update from playing any message of the next chat.
    m_WaitChatBoxPlaying = 0;
    m_ShowChatTyping = false;
    m_DelayAfterPlayerTalk = 0;
    m_QueueChatContent.clear();
    UIElement::Show(m_HistoryBtn, true);
    UIElement::Show(m_HistoryPanel, false);
    // Also drops a reply that is still awaited, so its confirmation is not taken for an answer in
    // the new chat.
    ClearSelect();
    for (auto& bubble : m_chatList)
        if (engine::GameObject* go = bubble.get()) {
            // A bubble still counting down must not call back into the next chat.
            if (auto* box = go->GetComponent<LineChatBox>()) box->SetEnabled(false);
            engine::Destroy(go);
        }
    m_chatList.clear();
    UIElement::Show(m_EndMarker, false);
}

// --- the photo view -----------------------------------------------------------------

void LineSystemUI::OpenFullPhot(const std::shared_ptr<engine::Sprite>& picture) {
    ZY_HOTFIX("LineSystemUI.OpenFullPhot");
    // The picture is set before the view is shown, so the previous photo does not flash up.
    if (engine::Image* img = m_PhotoViewImg.get()) img->SetSprite(picture);
    UIElement::Show(m_PhotoView, true);
}

void LineSystemUI::CloseFullScreen() {
    ZY_HOTFIX("LineSystemUI.CloseFullScreen");
    UIElement::Show(m_PhotoView, false);
}
