/*
 * Runs a five-tab phone screen over the client's stores. Init looks up the controls and calls
 * SetData, which fills the page named by m_PageType, shows its root and brings title, bottom bar
 * and dots in line. Tab toggles reach it through SwitchPage, and Back and OpenHistory move between
 * the inner pages by changing the page-type fields first and refilling afterwards. Refresh takes
 * the other way in: a code refills one page's data or dots without changing the page shown. List
 * cells are kept by position and given null when their row is gone.
 */
#include "client/ui/story/phone/PhoneUI.h"

#include <string>

#include "client/assets/ResourceLoader.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/RecordDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/NewsQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/story/phone/ChannelItems.h"
#include "client/ui/story/phone/LiveWindows.h"
#include "client/ui/story/phone/PhoneCells.h"
#include "client/ui/story/phone/PhoneRules.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using EUI = UIName::EUI;
constexpr const char* kPages = "screen/pages/";

// Null while the stores are not up, so callers test the result and leave their dots as they are.
ZyDB::RedPointDB* Dots() { return DB::IsValid() ? DB::RedPoint() : nullptr; }

// A control missing from the layout is skipped, so the setters need no check of their own before
// writing text.
void SetText(const engine::Ref<engine::UIText>& t, const std::string& value) {
    if (engine::UIText* text = t.get()) text->SetText(value);
}

void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

// Cell i of a list, made from the template when the list is shorter.
template <class Cell, class Make>
Cell* CellAt(std::vector<std::unique_ptr<Cell>>& cells, size_t i, engine::GameObject* tpl, Make make) {
    // Fills every position up to i, so a cell's index stays its row: with 2 cells and i = 4 it
    // makes cells 2, 3 and 4. If an element can't be made the result is null, and the cells
    // already made stay.
    while (cells.size() <= i) {
        engine::GameObject* go = Util::NewElement(tpl);
        if (!go) return nullptr;
        cells.push_back(make(go));
    }
    return cells[i].get();
}

// Lays the block out at once instead of at the next layout pass, for callers that need the new
// size straight away.
void Rebuild(engine::GameObject* go) {
    if (!go) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform()))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Looks in the store's group for the row's type and matches by id. Null means no row, no store, no
// such group or an article no longer held. The pointer is borrowed from the store's list, so use
// it at once and don't keep it.
const NewsData* HeldNews(const ZyNewsQueryRow* row) {
    if (!row || !DB::IsValid() || !DB::News()) return nullptr;
    const NewsDB::NewsList* list = DB::News()->GetDataByGroup(row->m_Type);
    if (!list) return nullptr;
    for (const NewsDataPtr& n : *list)
        if (n && n->m_ID == row->m_Id) return n.get();
    return nullptr;
}

// Same search as HeldNews, but the caller shares ownership. The like counter needs that, because
// it runs on after the call that started it.
NewsDataPtr HeldNewsPtr(const ZyNewsQueryRow* row) {
    if (!row || !DB::IsValid() || !DB::News()) return nullptr;
    const NewsDB::NewsList* list = DB::News()->GetDataByGroup(row->m_Type);
    if (!list) return nullptr;
    for (const NewsDataPtr& n : *list)
        if (n && n->m_ID == row->m_Id) return n;
    return nullptr;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the cell
// classes, and destroying the unique_ptr lists needs their full types.
PhoneUI::PhoneUI() = default;
PhoneUI::~PhoneUI() = default;

void PhoneUI::OnPreLoad(IAsyncRequestLoad*) { ZY_HOTFIX("PhoneUI.OnPreLoad"); }

void PhoneUI::GetChilds() {
    // Runs once per object. A second pass would add every button and toggle listener again and
    // append four more character cells.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    const std::string p = kPages;
    m_TitleText = UIElement::Get<engine::UIText>(root, "screen/top/txt_title");
    m_BackButton = UIElement::Get<engine::Button>(root, "screen/top/btn_back");
    m_HistoryButton = UIElement::Get<engine::Button>(root, "screen/top/btn_history");
    m_Bottom = UIElement::Find(root, "screen/bottom");
    // In the order of EPhonePageType, since the loop uses one index for tab, dot and page: i = 2
    // pairs tab03 with m_RecordHint and ePPT_Record. A new tab has to go in the same place in all
    // of them.
    engine::Ref<engine::GameObject>* hints[kTabs] = {&m_LineHint, &m_FBHint, &m_RecordHint, &m_NewsHint, &m_LiveHint};
    // The callbacks capture this reference rather than a bare this, and test it before they touch
    // the hub.
    engine::Ref<PhoneUI> self(this);
    for (int32_t i = 0; i < kTabs; ++i) {
        // The layout counts from 1 and the enum from 0, so i = 0 gives screen/bottom/tab01.
        const std::string tab = engine::Format("screen/bottom/tab0{0}", i + 1);
        m_BottomToggles[i] = UIElement::Get<engine::Toggle>(root, tab);
        *hints[i] = UIElement::Find(root, tab + "/hint");
        if (engine::Toggle* t = m_BottomToggles[i].get())
            t->onValueChanged.AddListener([self, i](bool on) {
                if (self) self->SwitchPage(on, static_cast<EPhonePageType>(i));
            });
    }
    m_LivingHint = UIElement::Find(root, "screen/bottom/tab05/living");
    m_PageLine = UIElement::Find(root, p + "page_line");
    m_PageFB = UIElement::Find(root, p + "page_fb");
    m_PageRecord = UIElement::Find(root, p + "page_record");
    m_PageNews = UIElement::Find(root, p + "page_news");
    m_PageLive = UIElement::Find(root, p + "page_live");
    m_LineNoData = UIElement::Find(root, p + "page_line/no_data");
    m_RecordNoData = UIElement::Find(root, p + "page_record/no_data");
    m_LineTemplate = UIElement::Find(root, p + "page_line/list/viewport/content/item");
    m_RecordList = UIElement::Get<ScrollView>(root, p + "page_record/list");
    if (ScrollView* list = m_RecordList.get()) {
        engine::Ref<PhoneUI> self(this);
        // Starts with no rows; SetRecordData sets the real count later.
        list->Init<PhoneRecordItem>(0);
        // Rows are looked up when the list asks for a cell, so m_RecordDatas must be filled before
        // the list's SetData runs. An index outside it gives the cell a null record.
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<PhoneRecordItem*>(c);
            if (!self) return;
            const auto& rows = self->m_RecordDatas;
            cell->m_IALoader = self->IALoader;
            cell->m_RecordData = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
        });
    }
    m_NewsPageList = UIElement::Find(root, p + "page_news/page_list");
    m_NewsPageContent = UIElement::Find(root, p + "page_news/page_content");
    m_NewsPageHistory = UIElement::Find(root, p + "page_news/page_history");
    m_NewsListTemplate = UIElement::Find(root, p + "page_news/page_list/list/viewport/content/item");
    m_NewsHistoryTemplate = UIElement::Find(root, p + "page_news/page_history/list/viewport/content/item");
    const std::string c = p + "page_news/page_content/scroll/viewport/content/";
    m_NewsContentRoot = UIElement::Find(root, p + "page_news/page_content/scroll/viewport/content");
    m_NewsTopBlock = UIElement::Find(root, c + "top");
    m_NewsCommentBlock = UIElement::Find(root, c + "comments");
    m_NewsTitle = UIElement::Get<engine::UIText>(root, c + "top/txt_title");
    m_NewsAuthor = UIElement::Get<engine::UIText>(root, c + "top/txt_author");
    m_NewsGoodTxt = UIElement::Get<engine::UIText>(root, c + "top/txt_good");
    m_NewsImg = UIElement::Get<engine::Image>(root, c + "top/img");
    m_NewsContent = UIElement::Get<engine::UIText>(root, c + "top/txt_content");
    m_NewsLikeButton = UIElement::Get<engine::Button>(root, c + "top/like/btn_like");
    m_NewsLikeIcon = UIElement::Get<engine::Image>(root, c + "top/like/btn_like/icon");
    m_NewsReadTxt = UIElement::Get<engine::UIText>(root, c + "top/like/txt_read");
    for (int32_t k = 0; k < kComments; ++k) {
        // c already ends in a slash, so k = 0 gives the path ending in
        // content/comments/comment01/.
        const std::string m = engine::Format("{0}comments/comment0{1}/", c, k + 1);
        m_CommentAvatar[k] = UIElement::Get<engine::Image>(root, m + "avatar");
        m_CommentName[k] = UIElement::Get<engine::UIText>(root, m + "txt_name");
        m_CommentContent[k] = UIElement::Get<engine::UIText>(root, m + "txt_content");
        m_CommentGood[k] = UIElement::Get<engine::UIText>(root, m + "txt_good");
    }
    m_NewsScrollbar = UIElement::Get<engine::Scrollbar>(root, p + "page_news/page_content/scroll/scrollbar");
    m_ChannelPageChar = UIElement::Find(root, p + "page_live/page_char");
    m_ChannelPageList = UIElement::Find(root, p + "page_live/page_list");
    m_ChannelCharNoData = UIElement::Find(root, p + "page_live/page_char/no_data");
    m_ChannelListNoData = UIElement::Find(root, p + "page_live/page_list/no_data");
    m_ChannelFilmTemplate = UIElement::Find(root, p + "page_live/page_list/list/viewport/content/item");
    m_CharName = UIElement::Get<engine::UIText>(root, p + "page_live/page_list/txt_name");
    for (int32_t k = 0; k < 4; ++k)
        m_CharStar[k] = UIElement::Find(root, engine::Format("{0}page_live/page_list/stars/star0{1}", p, k + 1));
    GetFBChilds();

    // Templates are hidden; the live film template is hidden by the page's first build.
    UIElement::Show(m_LineTemplate, false);
    UIElement::Show(m_NewsListTemplate, false);
    UIElement::Show(m_NewsHistoryTemplate, false);
    Bind(m_BackButton.get(), [self] { if (self) self->Back(); });
    Bind(m_HistoryButton.get(), [self] { if (self) self->OpenHistory(); });
    Bind(m_NewsLikeButton.get(), [self] { if (self) self->LikeNews(); });
    // Dots start hidden and stay so until SetHint finds the red point store.
    for (auto* h : hints) UIElement::Show(*h, false);
    UIElement::Show(m_LivingHint, false);
    // These cells wrap four objects already in the layout instead of copies of a template: k = 0
    // takes char01 and passes 1. They are the cells SetLiveData goes through.
    for (int32_t k = 0; k < 4; ++k)
        m_ChannelCharItems.push_back(std::make_unique<ChannelCharItem>(
            UIElement::Find(root, engine::Format("{0}page_live/page_char/char0{1}", p, k + 1)), k + 1));
}

bool PhoneUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("PhoneUI.Init");
    SetMenuShow(false, false, false, false);
    // Has to come before SetData, whose setters write through the references found here.
    GetChilds();
    Util::SetScreenSize("screen", transform());
    SetData();
    return true;
}

void PhoneUI::SetMenuState() {
    ZY_HOTFIX("PhoneUI.SetMenuState");
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

// Codes act on their own data whether or not that tab shows, and those without a case are ignored.
// Apart from the feed's setters, which are defined elsewhere, the page roots keep their
// visibility, since that is switched in SetData.
void PhoneUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("PhoneUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh: Util::PlayLoginBgm(false); break;
        case ERefresh::eER_PhoneLine: SetLineData(); break;
        case ERefresh::eER_PhoneLineHint: SetLineHint(); break;
        case ERefresh::eER_PhoneFB: SetFBData(); break;
        case ERefresh::eER_PhoneFBHint: SetFBHint(); break;
        case ERefresh::eER_PhoneRecord: SetRecordData(); break;
        case ERefresh::eER_PhoneRecordHint: SetRecordHint(); break;
        case ERefresh::eER_PhoneNews: SetNewsData(); break;
        case ERefresh::eER_PhoneNewsHint: SetNewsHint(); break;
        // Refills both live sub-pages. The film list part returns at once while no character is
        // chosen.
        case ERefresh::eER_PhoneLive:
            SetLiveData();
            SetChannelListData();
            break;
        case ERefresh::eER_PhoneLiveHint: SetChannelHint(); break;
        case ERefresh::eER_EnterChannel: EnterChannel(); break;
        default: break;
    }
}

// --- tabs, title, back and history ---------------------------------------------------

void PhoneUI::SwitchPage(bool on, EPhonePageType page) {
    ZY_HOTFIX("PhoneUI.SwitchPage", on, page);
    // The listener passes on both toggle states, so a tab being switched off also arrives here.
    // Acting on it could put the page that is being left back in m_PageType.
    if (!on) return;
    m_PageType = page;
    switch (page) {
        case EPhonePageType::ePPT_FB: EnterFBPage(); break;
        case EPhonePageType::ePPT_News:
            // The news tab reopens on its list even if it was left on an article or its history.
            m_NewsPageType = EPhoneNewsPageType::ePNPT_List;
            // Lowered before SetData below, so the dots are worked out with the flag already down.
            if (DB::IsValid() && DB::News()) DB::News()->m_NewNews = false;
            break;
        case EPhonePageType::ePPT_Live:
            // m_NowCharType is not reset here, so a chosen character outlasts a change of tab.
            // That is why Back tests it as well as this field.
            m_LivePageType = EPhoneLivePageType::ePLPT_All;
            if (ZyDB::RedPointDB* dots = Dots())
                if (auto ids = dots->GetRedPointByType(ERedPointType::eRPT_Channel)) {
                    const auto copy = *ids;  // the answers may change the set
                    // Opening the live tab asks for the removal of every channel dot, one call per
                    // id.
                    for (int32_t id : copy) SendData::RemoveRedPoint(ERedPointType::eRPT_Channel, id);
                }
            break;
        default: break;
    }
    SetData();
}

// Depends on m_PageType and the inner page types being set beforehand. The page is filled before
// its root is shown, and the title, bar and dots follow because they read the same fields.
void PhoneUI::SetData() {
    ZY_HOTFIX("PhoneUI.SetData");
    switch (m_PageType) {
        case EPhonePageType::ePPT_Line: SetLineData(); break;
        case EPhonePageType::ePPT_FB: SetFBData(); break;
        case EPhonePageType::ePPT_Record: SetRecordData(); break;
        case EPhonePageType::ePPT_News: SetNewsData(); break;
        case EPhonePageType::ePPT_Live: SetLiveData(); break;
    }
    // The five tests compare one field with five different values, so showing one page hides the
    // other four.
    UIElement::Show(m_PageLine, m_PageType == EPhonePageType::ePPT_Line);
    UIElement::Show(m_PageFB, m_PageType == EPhonePageType::ePPT_FB);
    UIElement::Show(m_PageRecord, m_PageType == EPhonePageType::ePPT_Record);
    UIElement::Show(m_PageNews, m_PageType == EPhonePageType::ePPT_News);
    UIElement::Show(m_PageLive, m_PageType == EPhonePageType::ePPT_Live);
    SetTop();
    SetBottom();
    SetHint();
}

void PhoneUI::SetTop() {
    ZY_HOTFIX("PhoneUI.SetTop");
    // Stays false for chats, records, the news list and the news history, which hides the button
    // there.
    bool history = false;
    switch (m_PageType) {
        case EPhonePageType::ePPT_Line: SetText(m_TitleText, Util::GetTextIndex(ETextIndex::eTI_2511_Msg)); break;
        case EPhonePageType::ePPT_Record: SetText(m_TitleText, Util::GetTextIndex(ETextIndex::eTI_2601_Phone)); break;
        case EPhonePageType::ePPT_News:
            if (m_NewsPageType == EPhoneNewsPageType::ePNPT_Content) {
                // Without a chosen article the title keeps its former text.
                if (m_ContentNewsQueryRow) SetText(m_TitleText, m_ContentNewsQueryRow->m_TypeName);
                history = true;
            } else {
                SetText(m_TitleText, Util::GetTextIndex(ETextIndex::eTI_2651_News));
            }
            break;
        case EPhonePageType::ePPT_Live:
            SetText(m_TitleText, Util::GetTextIndex(ETextIndex::eTI_2701_Channel));
            history = true;
            break;
        case EPhonePageType::ePPT_FB: {
            if (m_FBPageType == EPhoneFBPageType::ePFBPT_All) {
                SetText(m_TitleText, Util::GetTextIndex(ETextIndex::eTI_2551_FB));
            } else {
                std::string name;
                if (FBPosterName(name)) SetText(m_TitleText, name);
            }
            // Within the feed, the history button belongs to the single-poster page.
            history = m_FBPageType == EPhoneFBPageType::ePFBPT_Character;
            break;
        }
    }
    UIElement::Show(m_HistoryButton, history);
}

void PhoneUI::SetBottom() {
    ZY_HOTFIX("PhoneUI.SetBottom");
    // The bar disappears on the feed's inner pages, so the way out of them is Back. News and live
    // inner pages keep the bar, and with it the switch to another tab.
    UIElement::Show(m_Bottom, m_PageType != EPhonePageType::ePPT_FB || m_FBPageType == EPhoneFBPageType::ePFBPT_All);
}

void PhoneUI::SetHint() {
    ZY_HOTFIX("PhoneUI.SetHint");
    ZyDB::RedPointDB* dots = Dots();
    // With no store each dot keeps its last state instead of being cleared.
    if (!dots) return;
    UIElement::Show(m_LineHint, dots->IsPhoneMessageHint());
    UIElement::Show(m_FBHint, dots->IsPhoneFBHint());
    UIElement::Show(m_RecordHint, dots->IsPhoneRecordHint());
    UIElement::Show(m_NewsHint, dots->IsPhoneNewsHint());
    UIElement::Show(m_LiveHint, dots->IsPhoneChannelHint());
    // A second mark inside the live tab, set apart from that tab's ordinary dot, so both can show
    // together.
    UIElement::Show(m_LivingHint, dots->IsPhoneChannelLivingHint());
}

void PhoneUI::CloseHub() { BackBtnClick(false); }

// Goes up one level per press and closes the hub from a tab's top page. The page-type fields are
// the only record of the level, so a new inner page needs a case here too.
void PhoneUI::Back() {
    ZY_HOTFIX("PhoneUI.Back");
    switch (m_PageType) {
        case EPhonePageType::ePPT_FB:
            if (m_FBPageType == EPhoneFBPageType::ePFBPT_All) CloseHub();
            else BackFB();
            return;
        case EPhonePageType::ePPT_News:
            if (m_NewsPageType == EPhoneNewsPageType::ePNPT_List) {
                CloseHub();
                return;
            }
            // History goes back to the article and an article to the list, so from the history it
            // takes three presses to close the hub.
            m_NewsPageType = m_NewsPageType == EPhoneNewsPageType::ePNPT_History ? EPhoneNewsPageType::ePNPT_Content
                                                                                 : EPhoneNewsPageType::ePNPT_List;
            SetData();
            return;
        case EPhonePageType::ePPT_Live:
            // The one-character page is left for the all-characters page; from there the hub closes.
            if (m_LivePageType == EPhoneLivePageType::ePLPT_Character || m_NowCharType != 0) {
                m_LivePageType = EPhoneLivePageType::ePLPT_All;
                // Sets m_NowCharType to 0 and shows the character page again. Without it the test
                // above would stay true and the next press would land here once more instead of
                // closing.
                GoChaennelList(0);
                SetData();
                return;
            }
            CloseHub();
            return;
        default: CloseHub(); return;
    }
}

void PhoneUI::OpenHistory() {
    ZY_HOTFIX("PhoneUI.OpenHistory");
    switch (m_PageType) {
        case EPhonePageType::ePPT_Live:
            // The window is set up in the callback. A null result means it didn't open, which is
            // logged and otherwise leaves the hub as it was.
            if (!UIManager::LoadWindowUI<WindowLiveChange>(EUI::window_live_change, [](WindowLiveChange* w) { w->Init(); }))
                engine::Debug::LogWarning("PhoneUI.OpenHistory: window_live_change did not open");
            break;
        case EPhonePageType::ePPT_News:
            // m_ContentNewsQueryRow is left alone, because its type selects the group that the
            // history lists and Back returns to the same article.
            m_NewsPageType = EPhoneNewsPageType::ePNPT_History;
            SetData();
            break;
        case EPhonePageType::ePPT_FB: OpenFBHistory(); break;
        default: break;
    }
}

// --- chats and call records ------------------------------------------------------------

void PhoneUI::SetLineData() {
    ZY_HOTFIX("PhoneUI.SetLineData");
    // Stays empty without a store, which then shows the no-data mark and clears all existing
    // cells.
    LineDB::LineList list;
    if (DB::IsValid() && DB::Line()) list = DB::Line()->GetNowLineDataOfEachType();
    UIElement::Show(m_LineNoData, list.empty());
    // Copied to a local so that the cell maker captures the loader and not the hub.
    ILoadAdapter* loader = IALoader;
    for (size_t i = 0; i < list.size(); ++i)
        if (PhoneLineItem* cell = CellAt(m_LineItems, i, m_LineTemplate.get(),
                                         [loader](engine::GameObject* go) { return std::make_unique<PhoneLineItem>(go, loader); }))
            cell->SetData(list[i]);
    // Surplus cells are emptied and kept for reuse: with 5 cells and 3 chats, cells 3 and 4 get
    // null.
    for (size_t i = list.size(); i < m_LineItems.size(); ++i) m_LineItems[i]->SetData(nullptr);
    SetLineHint();
}

void PhoneUI::SetLineHint() {
    ZY_HOTFIX("PhoneUI.SetLineHint");
    if (ZyDB::RedPointDB* dots = Dots()) UIElement::Show(m_LineHint, dots->IsPhoneMessageHint());
    // The tab's dot is followed by those of the cells, so a hint refresh needs no rebuild of the
    // list.
    for (auto& cell : m_LineItems) cell->SetHint();
}

void PhoneUI::SetRecordData() {
    ZY_HOTFIX("PhoneUI.SetRecordData");
    // Static, so the reference bound below has an empty list to refer to when there is no store.
    static const std::vector<RecordDataPtr> kNone;
    const std::vector<RecordDataPtr>& list = DB::IsValid() && DB::Record() ? DB::Record()->GetAllRecord() : kNone;
    UIElement::Show(m_RecordNoData, list.empty());
    // A record without its table row shows nothing, and takes no row.
    m_RecordDatas.clear();
    for (const RecordDataPtr& r : list)
        if (r && r->m_Data) m_RecordDatas.push_back(r);
    if (ScrollView* rows = m_RecordList.get()) {
        rows->ResizeContent(0);  // back to the first row
        // Comes after m_RecordDatas is rebuilt, because the count and the data setter both use it.
        // The SetData call that follows then fills the cells.
        rows->ResizeContent(static_cast<int>(m_RecordDatas.size()));
        rows->SetData();
    }
    SetRecordHint();
}

void PhoneUI::SetRecordHint() {
    ZY_HOTFIX("PhoneUI.SetRecordHint");
    if (ZyDB::RedPointDB* dots = Dots()) UIElement::Show(m_RecordHint, dots->IsPhoneRecordHint());
    // The scroll view has cells only for part of its rows, so this goes over its live cells rather
    // than over m_RecordDatas.
    if (ScrollView* rows = m_RecordList.get())
        for (int i = 0; i < rows->liveCount(); ++i)
            if (auto* cell = dynamic_cast<PhoneRecordItem*>(rows->liveCell(i))) cell->SetHint();
}

// --- news --------------------------------------------------------------------------------

void PhoneUI::SetNewsData() {
    ZY_HOTFIX("PhoneUI.SetNewsData");
    // Fills the sub-page named by m_NewsPageType, then shows that one and hides the other two. A
    // news refresh during an open article therefore runs the article setter again, which has to
    // cope with a like count in progress.
    switch (m_NewsPageType) {
        case EPhoneNewsPageType::ePNPT_List: SetNewsPageListData(); break;
        case EPhoneNewsPageType::ePNPT_Content: SetNewsPageContentData(); break;
        case EPhoneNewsPageType::ePNPT_History: SetNewsPageHistoryData(); break;
    }
    UIElement::Show(m_NewsPageList, m_NewsPageType == EPhoneNewsPageType::ePNPT_List);
    UIElement::Show(m_NewsPageContent, m_NewsPageType == EPhoneNewsPageType::ePNPT_Content);
    UIElement::Show(m_NewsPageHistory, m_NewsPageType == EPhoneNewsPageType::ePNPT_History);
    SetNewsHint();
}

void PhoneUI::SetNewsHint() {
    ZY_HOTFIX("PhoneUI.SetNewsHint");
    if (ZyDB::RedPointDB* dots = Dots()) UIElement::Show(m_NewsHint, dots->IsPhoneNewsHint());
    for (auto& cell : m_NewsListItems) cell->SetHint();
}

void PhoneUI::SetNewsPageListData() {
    ZY_HOTFIX("PhoneUI.SetNewsPageListData");
    size_t i = 0;
    ILoadAdapter* loader = IALoader;
    if (DB::IsValid() && DB::News()) {
        for (const auto& [type, list] : DB::News()->GetAllNews()) {
            (void)type;
            // Each news type gets one cell, showing the first entry of its list. An empty group
            // passes null but still takes its position, so later groups don't move up.
            const ZyNewsQueryRow* row = !list.empty() && list.front() ? list.front()->m_Data : nullptr;
            if (PhoneNewsItem* cell = CellAt(m_NewsListItems, i, m_NewsListTemplate.get(), [loader, i](engine::GameObject* go) {
                    // The cell is told its index, which holds for good because cells are reused by
                    // position.
                    return std::make_unique<PhoneNewsItem>(go, loader, static_cast<int32_t>(i));
                }))
                cell->SetData(row);
            ++i;
        }
    }
    // i carries on from the loop above: with 4 groups and 6 cells, cells 4 and 5 are emptied.
    // Without a store it is still 0, and all are.
    for (; i < m_NewsListItems.size(); ++i) m_NewsListItems[i]->SetData(nullptr);
}

void PhoneUI::SetNewsPageHistoryData() {
    ZY_HOTFIX("PhoneUI.SetNewsPageHistoryData");
    size_t i = 0;
    ILoadAdapter* loader = IALoader;
    // The open article's type picks the group. With no article or no store the list is null, and
    // the loop at the end empties every cell.
    const NewsDB::NewsList* list =
        m_ContentNewsQueryRow && DB::IsValid() && DB::News() ? DB::News()->GetDataByGroup(m_ContentNewsQueryRow->m_Type) : nullptr;
    if (list) {
        for (const NewsDataPtr& n : *list) {
            if (PhoneNewsHistoryItem* cell = CellAt(m_NewsHistoryItems, i, m_NewsHistoryTemplate.get(), [loader](engine::GameObject* go) {
                    return std::make_unique<PhoneNewsHistoryItem>(go, loader);
                }))
                cell->SetData(n ? n->m_Data : nullptr);
            ++i;
        }
    }
    for (; i < m_NewsHistoryItems.size(); ++i) m_NewsHistoryItems[i]->SetData(nullptr);
}

// Opens an article. Row and page type are set first because SetData comes round, through
// SetNewsData, to the overload without arguments, which reads both.
void PhoneUI::SetNewsPageContentData(const ZyNewsQueryRow* row) {
    ZY_HOTFIX("PhoneUI.SetNewsPageContentData", row);
    m_ContentNewsQueryRow = row;
    m_NewsPageType = EPhoneNewsPageType::ePNPT_Content;
    SetData();
}

void PhoneUI::StopNewsLike() {
    if (m_NewsLike.IsRunning()) StopRoutine(m_NewsLike);
    // The handle is reset even if nothing was running, so later IsRunning tests start from an
    // empty one.
    m_NewsLike = {};
}

void PhoneUI::SetNewsPageContentData() {
    ZY_HOTFIX("PhoneUI.SetNewsPageContentData");
    const ZyNewsQueryRow* row = m_ContentNewsQueryRow;
    // Held as a shared pointer because it is handed to the like routine, which goes on after this
    // method returns.
    NewsDataPtr news = HeldNewsPtr(row);
    if (!news) return;  // a news no longer held keeps the page as it was
    // row can't be null from here on, as the search above finds nothing for a null row.
    const int32_t good = row->m_GoodNum;
    if (news->m_IsLike) {
        if (engine::Image* icon = m_NewsLikeIcon.get()) icon->SetColor(engine::Color(88 / 255.0f, 158 / 255.0f, 1.0f, 1.0f));
        // The count is stopped before the final number is written, or its next step would
        // overwrite it.
        StopNewsLike();
        SetText(m_NewsReadTxt, std::to_string(good));
    } else {
        if (engine::Image* icon = m_NewsLikeIcon.get()) icon->SetColor(engine::Color::white());
        if (!news->m_IsSeen) {
            StopNewsLike();
            // The first view of an unseen article runs the like number up step by step, and the
            // server is told it was seen. Any earlier count is stopped first, since two would
            // write to the same label.
            m_NewsLike = StartRoutine(SetNewsLike(news));
            SendData::SeeNews(news->m_ID);
        } else if (!m_NewsLike.IsRunning()) {
            // The table's number includes the player's own like: with m_GoodNum 120, an article
            // not yet liked shows 119, and 120 once liked.
            SetText(m_NewsReadTxt, std::to_string(good - 1));
        } else if (!m_NewsData || m_NewsData->m_ID != news->m_ID) {
            // Reached when the running count belongs to another article, which m_NewsData tells. A
            // count for this same article is left to finish, so a refresh that arrives once it is
            // marked seen doesn't cut it short.
            StopNewsLike();
            SetText(m_NewsReadTxt, std::to_string(good - 1));
        }
    }
    SetText(m_NewsTitle, Util::ChangeContext(row->m_NewsTitle));
    SetText(m_NewsAuthor, row->m_AuthorNane);
    if (IALoader && m_NewsImg && !row->m_ContentIcon.empty()) IALoader->LoadIcon(row->m_ContentIcon, m_NewsImg.get(), false);
    SetText(m_NewsContent, Util::ChangeContext(row->m_Content));
    // The label names run crosswise: m_NewsGoodTxt shows the read number as popularity, while the
    // like number goes to m_NewsReadTxt.
    SetText(m_NewsGoodTxt, engine::Format(Util::GetTextIndex(ETextIndex::eTI_2654_Popularity), row->m_ReadNum));
    // The row keeps its comments in numbered fields. These tables let one loop handle them, with k
    // = 0 standing for the Msg1 fields, and their order must agree across all four.
    const std::string* names[kComments] = {&row->m_Msg1Name, &row->m_Msg2Name, &row->m_Msg3Name, &row->m_Msg4Name};
    const std::string* icons[kComments] = {&row->m_Msg1Icon, &row->m_Msg2Icon, &row->m_Msg3Icon, &row->m_Msg4Icon};
    const std::string* contents[kComments] = {&row->m_Msg1Content, &row->m_Msg2Content, &row->m_Msg3Content,
                                              &row->m_Msg4Content};
    const int32_t goods[kComments] = {row->m_Msg1GoodNum, row->m_Msg2GoodNum, row->m_Msg3GoodNum, row->m_Msg4GoodNum};
    for (int32_t k = 0; k < kComments; ++k) {
        if (IALoader && m_CommentAvatar[k] && !icons[k]->empty()) IALoader->LoadIcon(*icons[k], m_CommentAvatar[k].get(), false);
        SetText(m_CommentName[k], *names[k]);
        // Both calls follow the loading of the stored avatar and the setting of the stored name,
        // and both go by the commenter's name.
        Shows::Person(m_CommentAvatar[k].get(), Shows::Player(*names[k]));
        Shows::Name(m_CommentName[k].get(), Shows::Player(*names[k]));
        // The second comment is shown as stored.
        SetText(m_CommentContent[k], k == 1 ? *contents[k] : Util::ChangeContext(*contents[k]));
        SetText(m_CommentGood[k], std::to_string(goods[k]));
    }
    // The inner blocks come first and the root that contains them last, so the root is measured
    // from their new sizes.
    Rebuild(m_NewsTopBlock.get());
    Rebuild(m_NewsCommentBlock.get());
    Rebuild(m_NewsContentRoot.get());
    // Done after the rebuilds, which can change the content's height. Each pass that gets this far
    // puts the bar back to 1, a refresh of the same article included.
    if (engine::Scrollbar* bar = m_NewsScrollbar.get()) bar->SetValue(1);
}

// A coroutine, so news is taken by value: its frame keeps the article alive across the waits even
// if the store drops it.
engine::Routine PhoneUI::SetNewsLike(std::shared_ptr<NewsData> news) {
    engine::Ref<PhoneUI> self(this);
    // Records whose count is running, for the comparison in SetNewsPageContentData.
    self->m_NewsData = news;
    if (!news || !news->m_Data) co_return;
    // Made once, so all steps of a run use the same weights.
    const auto weights = PhoneRules::LikeWeights();
    const int32_t good = news->m_Data->m_GoodNum;
    for (int32_t step = 1; step <= PhoneRules::kLikeSteps; ++step) {
        // Tested again after every wait, as the hub may have gone in the meantime. For the same
        // reason members are reached through self.
        if (!self) co_return;
        // m_IsLike is read afresh at each step, so a like given during the count enters the number
        // shown.
        SetText(self->m_NewsReadTxt, std::to_string(PhoneRules::LikeShown(weights, step, good, news->m_IsLike)));
        co_await engine::WaitForSeconds(PhoneRules::kLikeStepSeconds);
    }
    // Clears the handle at the normal end, so the next refill sees no running count and writes the
    // plain number.
    if (self) self->m_NewsLike = {};
}

void PhoneUI::LikeNews() {
    ZY_HOTFIX("PhoneUI.LikeNews");
    const NewsData* news = HeldNews(m_ContentNewsQueryRow);
    // The null test on news also covers the row, which is read only after it. Nothing is redrawn
    // here: the icon and number change when the page is refilled with m_IsLike set.
    if (news && !news->m_IsLike) SendData::LikeNews(m_ContentNewsQueryRow->m_Id);
}

// --- live channels -----------------------------------------------------------------------

void PhoneUI::SetLiveData() {
    ZY_HOTFIX("PhoneUI.SetLiveData");
    bool any = false;
    for (auto& cell : m_ChannelCharItems) {
        cell->SetData(IALoader);
        // Each cell settles its own visibility in SetData, so its active state is read afterwards.
        // One visible cell is enough to hide the no-data mark.
        if (cell->m_Item && cell->m_Item->activeSelf()) any = true;
    }
    UIElement::Show(m_ChannelCharNoData, !any);
    SetChannelHint();
}

void PhoneUI::SetChannelHint() {
    ZY_HOTFIX("PhoneUI.SetChannelHint");
    ZyDB::RedPointDB* dots = Dots();
    if (!dots) return;
    UIElement::Show(m_LiveHint, dots->IsPhoneChannelHint());
    UIElement::Show(m_LivingHint, dots->IsPhoneChannelLivingHint());
}

// Switches between the two live sub-pages, which SetData doesn't do: 0 is the page of all
// characters, another value the film list of that one.
void PhoneUI::GoChaennelList(int32_t charType) {
    ZY_HOTFIX("PhoneUI.GoChaennelList", charType);
    // Stored before the list is filled, because SetChannelListData takes the character from here.
    m_NowCharType = charType;
    if (charType == 0) {
        UIElement::Show(m_ChannelPageChar, true);
        UIElement::Show(m_ChannelPageList, false);
        return;
    }
    UIElement::Show(m_ChannelPageChar, false);
    UIElement::Show(m_ChannelPageList, true);
    SetChannelListData();
}

void PhoneUI::SetChannelListData() {
    ZY_HOTFIX("PhoneUI.SetChannelListData");
    // The live refresh calls this whatever sub-page shows; with no character chosen there is no
    // list to fill.
    if (m_NowCharType == 0) return;
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* who = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, m_NowCharType) : nullptr;
    // A missing table row clears the name, so the previous character's doesn't stay.
    SetText(m_CharName, who ? who->m_Name : std::string());
    // Lights one mark by position: type 3 shows star03 and hides the other three.
    for (int32_t k = 0; k < 4; ++k) UIElement::Show(m_CharStar[k], k + 1 == m_NowCharType);
    // A copy of the store's list, left empty when there is no store or no list for the type, so
    // the steps below need no null checks.
    LiveDataList list;
    if (DB::IsValid() && DB::Channel())
        if (LiveDataList* films = DB::Channel()->GetFilmsByType(static_cast<EChannelCharType>(m_NowCharType))) list = *films;
    for (size_t i = 0; i < list.size(); ++i)
        if (ChannelFilmItem* cell = CellAt(m_ChannelFilmItems, i, m_ChannelFilmTemplate.get(),
                                           [](engine::GameObject* go) { return std::make_unique<ChannelFilmItem>(go); })) {
            // The cell's SetData receives just the loader, so the film has to be in m_Data before
            // the call.
            cell->m_Data = list[i];
            cell->SetData(IALoader);
        }
    for (size_t i = list.size(); i < m_ChannelFilmItems.size(); ++i) {
        // Surplus cells take the same route with a null film and stay for later use.
        m_ChannelFilmItems[i]->m_Data = nullptr;
        m_ChannelFilmItems[i]->SetData(IALoader);
    }
    UIElement::Show(m_ChannelListNoData, list.empty());
    UIElement::Show(m_ChannelFilmTemplate, false);
}

void PhoneUI::EnterChannel() {
    ZY_HOTFIX("PhoneUI.EnterChannel");
    // Without a current live event the answer is ignored and the hub stays open.
    if (!DB::IsValid() || !DB::Channel() || DB::Channel()->CurrentLiveEventName().empty()) return;
    SceneLoader::LoadSceneAsync("LiveScene", false);
}

// --- lifecycle ---------------------------------------------------------------------------

void PhoneUI::OnDestroy() {
    // Leaving after a visit of the feed clears every feed dot, own posts too.
    if (m_IsFBPageVisited)
        if (ZyDB::RedPointDB* dots = Dots())
            if (auto ids = dots->GetRedPointByType(ERedPointType::eRPT_FB)) {
                // Copied for the same reason as the channel dots in SwitchPage: removing a point
                // may change the set being walked.
                const auto copy = *ids;
                for (int32_t id : copy) SendData::RemoveRedPoint(ERedPointType::eRPT_FB, id);
            }
}
