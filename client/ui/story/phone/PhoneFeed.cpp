// The phone hub's feed tab: the all-posts page (lazy loaded, 20 posts a time),
// one poster's posts, that poster's history of posts the table lists (locked
// while not received), a single post from the history, and the choice window
// for publishing an own post or answering a post.
#include <algorithm>
#include <string>

#include "client/common/Shows.h"
#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/FBDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/story/phone/PhoneCells.h"
#include "client/ui/story/phone/PhoneUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

// Each path in GetFBChilds starts with this prefix, except those of the reply window, which lies
// directly under the screen.
constexpr const char* kFB = "screen/pages/page_fb/";

// Null while the store is not up, so callers test the result before using it.
FBDB* Feed() { return DB::IsValid() ? DB::FB() : nullptr; }
ZyDB::RedPointDB* Dots() { return DB::IsValid() ? DB::RedPoint() : nullptr; }

void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

// Null both when the table is not available and when it gives no row for the id; callers treat the
// two alike.
const ZyFBQueryRow* FBRow(int32_t id) {
    const FBQueryTable* table = QueryDB::FB();
    return table ? table->GetDataByID(id) : nullptr;
}

// Returns a list of its own, empty without a store. Its shared pointers keep the posts alive while
// a build walks them.
std::vector<std::shared_ptr<DisplayFBData>> HeldPosts() {
    FBDB* feed = Feed();
    return feed ? feed->DisplayData() : std::vector<std::shared_ptr<DisplayFBData>>{};
}

}  // namespace

// Has to run before the first build, which copies the templates found here, and after IALoader is
// set, because the single post's cell at the end takes the loader.
void PhoneUI::GetFBChilds() {
    engine::GameObject* root = gameObject();
    const std::string f = kFB;
    m_FBPageAll = UIElement::Find(root, f + "page_all");
    m_FBPageCharacter = UIElement::Find(root, f + "page_character");
    m_FBPageHistory = UIElement::Find(root, f + "page_history");
    m_FBPagePost = UIElement::Find(root, f + "page_post");
    m_FBAvatar = UIElement::Get<engine::Image>(root, f + "page_all/avatar");
    m_FBAvatarButton = UIElement::Get<engine::Button>(root, f + "page_all/avatar");
    m_FBPostButton = UIElement::Get<engine::Button>(root, f + "page_all/btn_post");
    m_FBPostButtonHint = UIElement::Find(root, f + "page_all/btn_post/hint");
    m_FBNoData = UIElement::Find(root, f + "page_all/no_data");
    m_FBScrollbar = UIElement::Get<engine::Scrollbar>(root, f + "page_all/list/scrollbar");
    m_FBTemplate = UIElement::Find(root, f + "page_all/list/viewport/content/item");
    m_FBCharacterScrollbar = UIElement::Get<engine::Scrollbar>(root, f + "page_character/list/scrollbar");
    m_FBCharacterTemplate = UIElement::Find(root, f + "page_character/list/viewport/content/item");
    m_FBHistoryTemplate = UIElement::Find(root, f + "page_history/list/viewport/content/item");
    m_FBHistoryNoData = UIElement::Find(root, f + "page_history/no_data");
    m_FBPostText = UIElement::Get<engine::UIText>(root, f + "page_post/txt_title");
    m_ReplyWindow = UIElement::Find(root, "screen/reply_window");
    m_Post = UIElement::Find(root, "screen/reply_window/panel/caption_post");
    m_Reply = UIElement::Find(root, "screen/reply_window/panel/caption_reply");
    m_SlideDown = UIElement::Find(root, "screen/reply_window/panel/slide_down");
    m_ReplyTemplate = UIElement::Find(root, "screen/reply_window/panel/list/viewport/content/item");
    // The listeners capture this reference rather than the bare pointer, and test it before they
    // call the hub.
    engine::Ref<PhoneUI> self(this);
    // Same order as the toggles on screen. The first source, None, means no filter, which is why
    // OpenFBHistory switches on toggle 0 when it resets the filter.
    static constexpr EFBSourceType kSources[4] = {EFBSourceType::eFBST_None, EFBSourceType::eFBST_Story,
                                                  EFBSourceType::eFBST_Kizuna, EFBSourceType::eFBST_Normal};
    for (int32_t k = 0; k < 4; ++k) {
        // The elements count from 1 while k counts from 0: k = 0 finds toggle01 and k = 3 finds
        // toggle04.
        m_FBHistoryToggles[k] = UIElement::Get<engine::Toggle>(root, engine::Format("{0}page_history/toggles/toggle0{1}", f, k + 1));
        const EFBSourceType source = kSources[k];
        if (engine::Toggle* t = m_FBHistoryToggles[k].get())
            t->onValueChanged.AddListener([self, source](bool on) {
                if (self) self->SetFBHistoryPage(on, source);
            });
    }
    // The player's own avatar opens the same one-poster page as any other poster, with
    // kPlayerPoster standing in for a character number.
    Bind(m_FBAvatarButton.get(), [self] { if (self) self->SetFBPageCharacterData(kPlayerPoster); });
    Bind(m_FBPostButton.get(), [self] { if (self) self->OpenPostFB(EPhoneUIReplyType::EPR_Self); });
    Bind(UIElement::Get<engine::Button>(root, "screen/reply_window/bg"), [self] { if (self) self->ClosePostFB(); });
    Bind(UIElement::Get<engine::Button>(root, "screen/reply_window/panel/btn_close"), [self] { if (self) self->ClosePostFB(); });
    if (engine::Scrollbar* bar = m_FBScrollbar.get())
        bar->onValueChanged.AddListener([self](float v) {
            if (self) self->LazyLoadFB(v);
        });
    // The templates stay hidden and serve only as the source of copies for Util::NewElement.
    UIElement::Show(m_FBTemplate, false);
    UIElement::Show(m_FBCharacterTemplate, false);
    UIElement::Show(m_FBHistoryTemplate, false);
    UIElement::Show(m_ReplyTemplate, false);
    UIElement::Show(m_ReplyWindow, false);
    // The single post page has one fixed cell of its own in the layout, so it is wrapped directly
    // instead of being copied from a template.
    m_FBPostItem = std::make_unique<PhoneFBItem>(UIElement::Find(root, f + "page_post/item"), IALoader, 0);
}

// Starts the tab on the all-posts page and clears what marked it as new. It draws nothing itself;
// SetFBData does that from the page type set here.
void PhoneUI::EnterFBPage() {
    ZY_HOTFIX("PhoneUI.EnterFBPage");
    m_FBPageType = EPhoneFBPageType::ePFBPT_All;
    if (FBDB* feed = Feed()) feed->m_NewFB = false;
    if (ZyDB::RedPointDB* dots = Dots())
        if (auto ids = dots->GetRedPointByType(ERedPointType::eRPT_FB)) {
            // The loop walks a copy, so it does not depend on the store's list staying unchanged
            // while RemoveRedPoint is called for its ids.
            const auto copy = *ids;
            for (int32_t id : copy) {
                // An id without a table row is not skipped: its dot is removed like that of
                // another character's post.
                const ZyFBQueryRow* row = FBRow(id);
                if (row && row->m_Type == ECharType::ECT_Player) continue;  // own posts keep their dot here
                SendData::RemoveRedPoint(ERedPointType::eRPT_FB, id);
            }
        }
    m_IsFBPageVisited = true;
}

// Builds only the page that m_FBPageType names, then shows that page and hides the other three.
// Code that changes page therefore sets the type and the fields its build reads first, and redraws
// afterwards.
void PhoneUI::SetFBData() {
    ZY_HOTFIX("PhoneUI.SetFBData");
    switch (m_FBPageType) {
        case EPhoneFBPageType::ePFBPT_All: BuildFBAll(); break;
        case EPhoneFBPageType::ePFBPT_Character: BuildFBCharacter(); break;
        case EPhoneFBPageType::ePFBPT_History: BuildFBHistory(); break;
        case EPhoneFBPageType::ePFBPT_Post: BuildFBPost(); break;
    }
    UIElement::Show(m_FBPageAll, m_FBPageType == EPhoneFBPageType::ePFBPT_All);
    UIElement::Show(m_FBPageCharacter, m_FBPageType == EPhoneFBPageType::ePFBPT_Character);
    UIElement::Show(m_FBPageHistory, m_FBPageType == EPhoneFBPageType::ePFBPT_History);
    UIElement::Show(m_FBPagePost, m_FBPageType == EPhoneFBPageType::ePFBPT_Post);
    SetFBHint();
}

// Sets two hints: the tab's own, and the one on the post button, which needs the phone system
// unlocked and at least one dot on a post of the player's type. Those are the dots EnterFBPage
// leaves in place. Without a store both hints stay as they were.
void PhoneUI::SetFBHint() {
    ZY_HOTFIX("PhoneUI.SetFBHint");
    ZyDB::RedPointDB* dots = Dots();
    if (!dots) return;
    UIElement::Show(m_FBHint, dots->IsPhoneFBHint());
    bool own = false;
    if (dots->IsRedPointSystemUnlock(ERedPointSystem::eRPS_7_Phone))
        if (auto ids = dots->GetRedPointByType(ERedPointType::eRPT_FB))
            for (int32_t id : *ids)
                if (const ZyFBQueryRow* row = FBRow(id); row && row->m_Type == ECharType::ECT_Player) own = true;
    UIElement::Show(m_FBPostButtonHint, own);
}

// Writes name only when it returns true; on false the caller's string is untouched.
bool PhoneUI::FBPosterName(std::string& name) const {
    if (m_FBCharacterID == kPlayerPoster) {
        CharData* p = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
        if (!p) return false;
        name = p->Name();
        return true;
    }
    // Posters are character numbers, unique over the character table.
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* who = chars ? chars->GetDataByTypeNumber(m_FBCharacterID) : nullptr;
    if (!who) return false;
    name = who->m_Name;
    return true;
}

// Fills cells from up to but not including to, where cell i shows post i. Missing cells are copied
// from the template and appended, so a cell's index always equals its position. With 20 cells, a
// call for 20 to 40 creates cells 20 to 39 and leaves the first 20 alone. If a copy fails, filling
// stops there. A position past the end of posts gets null, which hides the cell.
void PhoneUI::FillFBCells(std::vector<std::unique_ptr<PhoneFBItem>>& cells, engine::GameObject* tpl, size_t from, size_t to,
                          const std::vector<std::shared_ptr<DisplayFBData>>& posts) {
    for (size_t i = from; i < to; ++i) {
        while (cells.size() <= i) {
            engine::GameObject* go = Util::NewElement(tpl);
            if (!go) return;
            cells.push_back(std::make_unique<PhoneFBItem>(go, IALoader, static_cast<int32_t>(cells.size())));
        }
        cells[i]->SetData(i < posts.size() ? posts[i] : nullptr);
    }
}

// Redraws the player's avatar and refills all cells shown so far, so the number of posts already
// loaded by scrolling survives a redraw.
void PhoneUI::BuildFBAll() {
    ZY_HOTFIX("PhoneUI.BuildFBAll");
    CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    const CardQueryTable* cards = QueryDB::Card();
    // The card lookup runs only when both the player and the card table exist; otherwise card is
    // null and no icon is loaded. An evolved icon takes the card's second-level picture.
    if (const ZyCardQueryRow* card = player && cards ? cards->GetDataByID(player->Icon()) : nullptr)
        if (IALoader && m_FBAvatar)
            IALoader->LoadIcon(engine::Format("{0}_3", player->IsIconEvolve ? card->m_Lv2Icon : card->m_Lv1Icon),
                               m_FBAvatar.get(), false);
    Shows::Person(m_FBAvatar.get(), Shows::Self());
    const auto posts = HeldPosts();
    // Play times are brought up to date before the cells are filled, so the cells are given posts
    // that are already current.
    for (const auto& p : posts)
        if (p) p->UpdatePlayTime();
    // This can only lower the count, for example from 20 to 7 when 7 posts are held. Raising it is
    // left to LazyLoadFB.
    m_FBShowItems = std::min<int32_t>(m_FBShowItems, static_cast<int32_t>(posts.size()));
    const size_t shown = static_cast<size_t>(std::max(m_FBShowItems, 0));
    FillFBCells(m_FBItems, m_FBTemplate.get(), 0, shown, posts);
    // Cells beyond the shown count are hidden but kept, ready for a later fill.
    for (size_t i = shown; i < m_FBItems.size(); ++i) m_FBItems[i]->SetData(nullptr);
    UIElement::Show(m_FBNoData, m_FBShowItems < 1);
}

// Runs on each move of the scrollbar and does nothing until the value falls to kLazyLoadValue. It
// then adds one page and fills only the new cells. With 45 posts and 20 shown, successive loads
// give 40, then 45; after that the count no longer grows and no cell is touched.
void PhoneUI::LazyLoadFB(float value) {
    ZY_HOTFIX("PhoneUI.LazyLoadFB", value);
    if (value > kLazyLoadValue) return;
    const int32_t old = std::max(m_FBShowItems, 0);
    const auto posts = HeldPosts();
    m_FBShowItems = old + kFBPage;
    for (const auto& p : posts)
        if (p) p->UpdatePlayTime();
    m_FBShowItems = std::min<int32_t>(m_FBShowItems, static_cast<int32_t>(posts.size()));
    if (m_FBShowItems > old)
        FillFBCells(m_FBItems, m_FBTemplate.get(), static_cast<size_t>(old), static_cast<size_t>(m_FBShowItems), posts);
}

// The page type and poster are set before the redraw because BuildFBCharacter selects posts by
// that poster. The scrollbar is reset afterwards, so a position left from another poster does not
// carry over.
void PhoneUI::SetFBPageCharacterData(int32_t posterID) {
    ZY_HOTFIX("PhoneUI.SetFBPageCharacterData", posterID);
    m_FBPageType = EPhoneFBPageType::ePFBPT_Character;
    m_FBCharacterID = posterID;
    SetData();
    if (engine::Scrollbar* bar = m_FBCharacterScrollbar.get()) bar->SetValue(1);
}

// Selects from the held posts those whose table row names the current poster; a post without a row
// is left out. All matches are filled at once, without the paging of the all-posts page.
void PhoneUI::BuildFBCharacter() {
    ZY_HOTFIX("PhoneUI.BuildFBCharacter");
    std::vector<std::shared_ptr<DisplayFBData>> posts;
    for (const auto& p : HeldPosts()) {
        const ZyFBQueryRow* row = p ? FBRow(p->DataID()) : nullptr;
        if (row && row->m_TypeID == m_FBCharacterID) posts.push_back(p);
    }
    // Newest first. The sort is stable, so posts with equal times keep the feed's order between
    // redraws. The filter above let no null through, so the comparison can dereference both sides.
    std::stable_sort(posts.begin(), posts.end(), [](const auto& a, const auto& b) { return a->GetTime() > b->GetTime(); });
    FillFBCells(m_FBCharacterItems, m_FBCharacterTemplate.get(), 0, posts.size(), posts);
    for (size_t i = posts.size(); i < m_FBCharacterItems.size(); ++i) m_FBCharacterItems[i]->SetData(nullptr);
}

// Keeps m_FBCharacterID, so the history belongs to the poster whose page was open.
void PhoneUI::OpenFBHistory() {
    ZY_HOTFIX("PhoneUI.OpenFBHistory");
    m_FBPageType = EPhoneFBPageType::ePFBPT_History;
    m_FBSourceType = EFBSourceType::eFBST_None;
    // The toggles are set without notifying, or their listener would build the list through
    // SetFBHistoryPage before SetData does.
    for (int32_t k = 0; k < 4; ++k)
        if (engine::Toggle* t = m_FBHistoryToggles[k].get()) t->SetIsOnWithoutNotify(k == 0);
    SetData();
}

// Changing the filter can report both the toggle going off and the one going on. Only the latter
// counts, so the list is built once, for the new source. The page is already visible, so the list
// alone is rebuilt.
void PhoneUI::SetFBHistoryPage(bool on, EFBSourceType source) {
    ZY_HOTFIX("PhoneUI.SetFBHistoryPage", on, source);
    if (!on) return;
    m_FBSourceType = source;
    BuildFBHistory();
}

// Lists rows of the table rather than held posts, which is how posts not yet received can appear.
// SetData of each cell gets the bare row.
void PhoneUI::BuildFBHistory() {
    ZY_HOTFIX("PhoneUI.BuildFBHistory");
    std::vector<const ZyFBQueryRow*> rows;
    if (const FBQueryTable* table = QueryDB::FB()) {
        auto found = m_FBSourceType == EFBSourceType::eFBST_None
                         ? table->GetDataByTypeID(m_FBCharacterID)
                         : table->GetDataByTypeIDSourceType(m_FBCharacterID, m_FBSourceType);
        if (found) rows = *found;
    }
    size_t i = 0;
    for (; i < rows.size(); ++i) {
        while (m_FBHistoryItems.size() <= i) {
            engine::GameObject* go = Util::NewElement(m_FBHistoryTemplate.get());
            // Leaves only the inner loop, so the test below is needed before the cell is used.
            if (!go) break;
            m_FBHistoryItems.push_back(std::make_unique<PhoneFBHistoryItem>(go));
        }
        if (i < m_FBHistoryItems.size()) m_FBHistoryItems[i]->SetData(rows[i]);
    }
    // Continues from where the filling loop stopped, hiding cells left over from a longer list.
    for (; i < m_FBHistoryItems.size(); ++i) m_FBHistoryItems[i]->SetData(nullptr);
    UIElement::Show(m_FBHistoryNoData, rows.empty());
}

// Opens a post only if the feed holds it; for any other row the history page stays as it is.
void PhoneUI::SetFBPagePostData(const ZyFBQueryRow* row) {
    ZY_HOTFIX("PhoneUI.SetFBPagePostData", row);
    FBDB* feed = Feed();
    if (!row || !feed || !feed->GetDisplayData(row->m_Id)) return;
    m_FBPageType = EPhoneFBPageType::ePFBPT_Post;
    m_PostFBQueryRow = row;
    SetData();
}

// Looks the post up again by id on each build instead of keeping it, so a redraw shows what the
// feed holds at that moment. Without a row the title is formatted with an empty text.
void PhoneUI::BuildFBPost() {
    ZY_HOTFIX("PhoneUI.BuildFBPost");
    FBDB* feed = Feed();
    if (m_FBPostItem) m_FBPostItem->SetData(feed && m_PostFBQueryRow ? feed->GetDisplayData(m_PostFBQueryRow->m_Id) : nullptr);
    if (engine::UIText* t = m_FBPostText.get())
        t->SetText(engine::Format(Util::GetTextIndex(ETextIndex::eTI_2567_FBTitle),
                                  m_PostFBQueryRow ? m_PostFBQueryRow->m_FBTitle : std::string()));
}

// Goes one step up the chain: post to history, history to poster, poster to all posts. On the
// all-posts page the type stays the same. The source filter is dropped when leaving the history
// but kept when returning to it from a post, so it still matches the toggles.
void PhoneUI::BackFB() {
    ZY_HOTFIX("PhoneUI.BackFB");
    switch (m_FBPageType) {
        case EPhoneFBPageType::ePFBPT_Character: m_FBPageType = EPhoneFBPageType::ePFBPT_All; break;
        case EPhoneFBPageType::ePFBPT_History:
            m_FBPageType = EPhoneFBPageType::ePFBPT_Character;
            m_FBSourceType = EFBSourceType::eFBST_None;
            break;
        case EPhoneFBPageType::ePFBPT_Post: m_FBPageType = EPhoneFBPageType::ePFBPT_History; break;
        default: break;
    }
    SetData();
}

// Gives choice i, creating cells up to it when needed, or null if a copy fails. The list owns the
// cells; the returned pointer stays valid when the list grows, because only the owning pointers
// move.
FBTalkSelect* PhoneUI::ReplyItem(size_t i) {
    while (m_ReplyItems.size() <= i) {
        engine::GameObject* go = Util::NewElement(m_ReplyTemplate.get());
        if (!go) return nullptr;
        m_ReplyItems.push_back(std::make_unique<FBTalkSelect>(go));
    }
    return m_ReplyItems[i].get();
}

// Fills the choice window for one of two uses: answers to the post in m_NowReply, or the player's
// own posts waiting to be published. With no row to answer or no post waiting it returns before
// the window is shown.
void PhoneUI::OpenPostFB(EPhoneUIReplyType type) {
    ZY_HOTFIX("PhoneUI.OpenPostFB", type);
    FBDB* feed = Feed();
    if (!feed) return;
    size_t used = 0;
    if (type == EPhoneUIReplyType::EPR_Other) {
        UIElement::Show(m_SlideDown, false);
        UIElement::Show(m_Post, false);
        UIElement::Show(m_Reply, true);
        // An m_NowReply of 0 means that no post is being answered.
        const ZyFBQueryRow* row = feed->m_NowReply != 0 ? FBRow(feed->m_NowReply) : nullptr;
        if (!row) return;
        const std::string isay = Util::GetTextIndex(ETextIndex::eTI_2560_ISay);
        // The three choices share one post id and differ in m_SelectID. GetReply counts from 0 but
        // m_SelectID from 1, so the first choice has reply 0 and select id 1.
        for (; used < 3; ++used) {
            FBTalkSelect* c = ReplyItem(used);
            if (!c) break;
            c->m_FBID = row->m_Id;
            c->m_Content = row->GetReply(static_cast<int32_t>(used), isay);
            c->m_Type = static_cast<int32_t>(EPhoneUIReplyType::EPR_Other);
            c->m_SelectID = static_cast<int32_t>(used) + 1;
            c->SetData();
        }
    } else {
        UIElement::Show(m_Post, true);
        UIElement::Show(m_Reply, false);
        const std::vector<int32_t> waiting = feed->WaitData();
        if (waiting.empty()) {
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_2555_NoFBToPost));
            return;
        }
        // The slide hint appears from the fourth waiting post on; three or fewer go without it.
        UIElement::Show(m_SlideDown, waiting.size() > 3);
        for (; used < waiting.size(); ++used) {
            FBTalkSelect* c = ReplyItem(used);
            if (!c) break;
            const ZyFBQueryRow* row = FBRow(waiting[used]);
            // The id is set even when the table has no row for it; only the text is then empty.
            c->m_FBID = waiting[used];
            c->m_Content = row ? row->m_Content : std::string();
            c->m_Type = static_cast<int32_t>(EPhoneUIReplyType::EPR_Self);
            c->m_SelectID = static_cast<int32_t>(used) + 1;
            c->SetData();
        }
    }
    // The cells are shared by both uses, so choices left from a longer list are reset to -1, the
    // id a new cell starts with. After five waiting posts, an answer uses cells 0 to 2 and clears
    // 3 and 4.
    for (size_t i = used; i < m_ReplyItems.size(); ++i) {
        m_ReplyItems[i]->m_FBID = -1;
        m_ReplyItems[i]->SetData();
    }
    UIElement::Show(m_ReplyTemplate, false);
    UIElement::Show(m_ReplyWindow, true);
}

// Only hides the window. The cells keep their contents until the next OpenPostFB fills or clears
// them.
void PhoneUI::ClosePostFB() {
    ZY_HOTFIX("PhoneUI.ClosePostFB");
    UIElement::Show(m_ReplyWindow, false);
}
