/*
 * Runs the card album tab: six group tiles with completion rates, a paged list of cards for the
 * chosen group, and a full-size picture view. A tile click calls SetIllustrationList, which
 * gathers the group's rows and hands them to three page objects for the previous, current and next
 * page. Paging slides the current page out and a neighbour in, then rebinds all three around the
 * new m_PageNum once the slide is over. The card cells read ownership and the room icon from the
 * player's stores on each SetData.
 */
#include "client/ui/profile/AchievementIllustration.h"

#include <utility>
#include <vector>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/profile/AchievementUI.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Layout paths below the screen's root; both end in a slash because the child names are appended
// directly.
constexpr const char* kTiles = "screen/pages/tab_illustration/page_illustration/";
constexpr const char* kList = "screen/pages/tab_illustration/page_illustration_list/";
// The order matters: GetIllustrationChilds turns positions 0, 1 and 2 into the page offsets -1, 0
// and +1.
constexpr const char* kPages[3] = {"page_pre", "page_cur", "page_next"};
// Card picture families: the list cell's and the full-size view's.
constexpr const char* kCellPicture = "{0}_6";
constexpr const char* kShowPicture = "{0}_0";

// Null means either that the player lacks the card or that the store is not ready; callers treat
// both as not owned.
CardData* Owned(int32_t cardID) { return DB::IsValid() && DB::Card() ? DB::Card()->GetCardByID(cardID) : nullptr; }
CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
void SetText(const engine::Ref<engine::UIText>& t, const std::string& s) { ShopCommon::SetText(t.get(), s); }

// Tells whether the cell offers the normal/evolved switch. A null row and the rare types eRT_N and
// eRT_NH have none.
bool HasSwitch(const ZyCardQueryRow* row) {
    return row && row->m_RareType != EZyRareType::eRT_N && row->m_RareType != EZyRareType::eRT_NH;
}

}  // namespace

// --- counting ---

void Illustration::Count(const RowList& rows, int32_t& sum, int32_t& total) {
    // Each card is worth one point and a card that can evolve one more; an owned card scores 1, or
    // 2 once evolved. With three cards, two of them able to evolve, the total is 5; owning one
    // evolved and one plain card gives a sum of 3.
    sum = 0;
    total = 0;
    const CardQueryTable* cards = QueryDB::Card();
    for (const AlbumQueryRow* row : rows) {
        if (!row) continue;
        total += 1;
        if (cards && cards->IsCardCanEvolve(row->m_CardID)) total += 1;
        if (const CardData* card = Owned(row->m_CardID)) sum += card->IsEvolve ? 2 : 1;
    }
}

Illustration::RowList Illustration::Rows(int32_t position, bool ownedOnly) {
    RowList out;
    const AlbumQueryTable* table = QueryDB::Album();
    if (!table) return out;
    // Tile positions start at 0 and album groups at 1, hence the shift: position 0 asks for group
    // 1.
    auto rows = table->GetDataListByGroup(static_cast<EAlbumType>(position + 1));
    if (!rows) return out;
    for (const AlbumQueryRow* row : *rows)
        if (row && (!ownedOnly || Owned(row->m_CardID))) out.push_back(row);
    return out;
}

int32_t Illustration::PageCount(size_t rows) {
    // Rounds up, so a partly filled last page counts. No rows give 0 pages, a value the paging
    // code has to check before it uses it as a divisor.
    const auto n = static_cast<int32_t>(rows);
    return (n + IllustrationPage::PAGE_ELEMENT_AMOUNT - 1) / IllustrationPage::PAGE_ELEMENT_AMOUNT;
}

// --- group tile ---

IllustrationElement::IllustrationElement(engine::GameObject* item, int32_t count) : m_Item(item), m_Count(count) {
    m_CompleteNum = UIElement::Get<engine::UIText>(item, "txt_rate");
    m_Btn = UIElement::Get<engine::Button>(item, "btn");
    // The listener captures a bare this, so the element has to live as long as its button can be
    // clicked.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { ClickIllustration(); });
}

int32_t IllustrationElement::Rate(int32_t position) {
    int32_t sum = 0, total = 0;
    Illustration::Count(Illustration::Rows(position, false), sum, total);
    // An empty group, or tables that are not loaded, reads as 0% and never reaches the division.
    if (total == 0) return 0;
    // The product is formed in 64 bits so that it cannot overflow, and the division drops the
    // fraction: 199 of 200 gives 99, so 100% appears only for a full group.
    return static_cast<int32_t>(static_cast<int64_t>(sum) * 100 / total);
}

void IllustrationElement::SetData() { SetText(m_CompleteNum, engine::Format("{0}%", Rate(m_Count))); }

void IllustrationElement::ClickIllustration() {
    ZY_HOTFIX("IllustrationElement.ClickIllustration");
    if (auto* ui = UIManager::GetUI<AchievementUI>(UIName::EUI::ui_achievement)) {
        // Cleared before the call because SetIllustrationList reads it; a group entered from its
        // tile starts with all cards, not just the owned ones.
        ui->m_bShowGet = false;
        ui->SetIllustrationList(m_Count);
    }
}

// --- card cell ---

IllustrationListElement::IllustrationListElement(engine::GameObject* item, ILoadAdapter* loader)
    : m_Item(item), IALoader(loader) {
    m_Img = UIElement::Get<engine::Image>(item, "img");
    m_Bg = UIElement::Get<engine::Image>(item, "img_bg");
    m_Mask = UIElement::Find(item, "mask");
    m_CardName = UIElement::Get<engine::UIText>(item, "txt_name");
    m_Btn = UIElement::Get<engine::Button>(item, "btn");
    m_Switch = UIElement::Get<engine::Button>(item, "btn_switch");
    m_Normal = UIElement::Find(item, "btn_switch/normal");
    m_Evolve = UIElement::Find(item, "btn_switch/evolve");
    m_BtnRoom = UIElement::Get<engine::Button>(item, "btn_room");
    m_RoomIsOn = UIElement::Find(item, "btn_room/on");
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { ClickIllustration(); });
    if (engine::Button* b = m_Switch.get()) b->onClick.AddListener([this] { SwitchIcon(); });
    if (engine::Button* b = m_BtnRoom.get()) b->onClick.AddListener([this] { ChangeRoom(); });
}

// The switch may be visible yet not usable: the card's kind must have one, and the player must own
// the card in its evolved state.
bool IllustrationListElement::SwitchUsable() const { return HasSwitch(m_CardData) && m_Data && m_Data->IsEvolve; }

// The active state of the "normal" marker is the only record of which picture the cell shows; no
// separate flag is kept.
bool IllustrationListElement::NormalOn() const { return m_Normal && m_Normal->activeSelf(); }

void IllustrationListElement::LoadPicture(bool evolved) {
    if (!m_CardData || !m_Img) return;
    const std::string& icon = evolved ? m_CardData->m_Lv2Icon : m_CardData->m_Lv1Icon;
    ShopCommon::LoadIcon(IALoader, m_Img.get(), engine::Format(kCellPicture, icon));
}

void IllustrationListElement::SetData(const AlbumQueryRow* row) {
    ZY_HOTFIX("IllustrationListElement.SetData");
    // Binds the cell to a row, or hides it when the page has no row for it. The pointers are
    // cleared in that case so that no handler acts on the card shown before.
    m_AlbumData = row;
    if (!row) {
        m_Data = nullptr;
        m_CardData = nullptr;
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const CardQueryTable* cards = QueryDB::Card();
    m_CardData = cards ? cards->GetDataByID(row->m_CardID) : nullptr;
    m_Data = Owned(row->m_CardID);
    const CharData* player = Player();
    // Also proves that player is not null, which the use of player-> further down relies on.
    const bool room = player && player->RoomIcon() == row->m_CardID;
    UIElement::Show(m_Mask, !m_Data);
    UIElement::Show(m_BtnRoom, m_Data != nullptr);
    UIElement::Show(m_RoomIsOn, room);
    if (m_CardData && m_Bg) ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, m_CardData));
    // A card the player does not own keeps its name hidden, though its picture is still loaded,
    // under the mask.
    std::string name = "????";
    if (m_Data && m_CardData) {
        name = ShopCommon::CardTitle(*m_CardData);
    }
    SetText(m_CardName, name);
    // This return leaves the two markers inside the switch as the previous card set them, so their
    // state means nothing for a card without a switch.
    if (!HasSwitch(m_CardData)) {
        UIElement::Show(m_Switch, false);
        LoadPicture(false);
        return;
    }
    UIElement::Show(m_Switch, true);
    if (engine::Button* b = m_Switch.get()) b->SetInteractable(SwitchUsable());
    // Only the card used as the room icon can open on its evolved picture; the others start on the
    // normal one, even when owned evolved.
    const bool evolved = room && player->RoomIconIsEvolve();
    UIElement::Show(m_Normal, !evolved);
    UIElement::Show(m_Evolve, evolved);
    LoadPicture(evolved);
}

void IllustrationListElement::SwitchIcon() {
    ZY_HOTFIX("IllustrationListElement.SwitchIcon");
    if (!SwitchUsable()) return;
    // Must be read before the markers change: if "normal" is on, the cell moves to the evolved
    // picture, otherwise back.
    const bool toEvolved = NormalOn();
    LoadPicture(toEvolved);
    UIElement::Show(m_Evolve, toEvolved);
    UIElement::Show(m_Normal, !toEvolved);
}

void IllustrationListElement::ClickIllustration() {
    ZY_HOTFIX("IllustrationListElement.ClickIllustration");
    if (!m_AlbumData) return;
    const int32_t cardID = m_AlbumData->m_CardID;
    if (!m_Data) {
        // A card that is not owned opens the window on how to get it. The ID is captured by value
        // because the cell may be bound to another row before the window has loaded, and the held
        // amount is read only then.
        UIManager::LoadWindowUI<WindowGetWay>(UIName::EUI::window_getway, [cardID](WindowGetWay* w) {
            if (!w) return;
            const int32_t held = DB::IsValid() && DB::Card() ? DB::Card()->GetClipNumByID(cardID) : 0;
            w->m_ClipData = std::make_shared<ClipData>(cardID, held);
            w->Init();
        });
        return;
    }
    // HasSwitch is asked first: without a switch the marker may be left over from another card, so
    // the normal picture is chosen outright. Otherwise the large view follows the picture now
    // shown in the cell.
    if (auto* ui = UIManager::GetUI<AchievementUI>(UIName::EUI::ui_achievement))
        ui->OpenShow(cardID, !HasSwitch(m_CardData) || NormalOn());
}

void IllustrationListElement::ChangeRoom() {
    ZY_HOTFIX("IllustrationListElement.ChangeRoom");
    CharData* player = Player();
    if (!player || !m_AlbumData) return;
    const int32_t cardID = m_AlbumData->m_CardID;
    // The button is a toggle. Pressing it on the current room card clears the icon to 0; on
    // another card it replaces the icon, together with the form shown.
    if (player->RoomIcon() == cardID) {
        player->SetRoomIcon(0);
        player->SetRoomIconIsEvolve(false);
        SendData::ChangeRoomIcon(0, false);
    } else {
        const bool evolved = m_Data && m_Data->IsEvolve && m_Evolve && m_Evolve->activeSelf();
        player->SetRoomIcon(cardID);
        player->SetRoomIconIsEvolve(evolved);
        SendData::ChangeRoomIcon(cardID, evolved);
    }
    // Local data is changed before this refresh goes out, so the listening screens redraw with the
    // new icon without waiting for a reply.
    UIManager::OnRefresh(ERefresh::eER_PlayerDataUpdate, nullptr);
}

// --- sliding page ---

IllustrationPage::IllustrationPage(engine::GameObject* page, int32_t pageIndex, ILoadAdapter* loader)
    : m_Go(page), IALoader(loader), m_PageIndex(pageIndex), m_NowPage(pageIndex) {
    if (page) {
        std::vector<engine::Tween*> tweens;
        page->GetComponents<engine::Tween>(tweens);
        engine::Ref<engine::Tween>* slots[4] = {&m_TweenerLeftIn, &m_TweenerLeftOut, &m_TweenerRightIn, &m_TweenerRightOut};
        // The four tweens are told apart only by their component order on the page object: left
        // in, left out, right in, right out. A page with fewer leaves the later slots null, which
        // Reset and Start accept.
        for (size_t i = 0; i < 4 && i < tweens.size(); ++i) *slots[i] = engine::Ref<engine::Tween>(tweens[i]);
    }
    m_TotalNumTxt = UIElement::Get<engine::UIText>(page, "txt_total");
    m_NameTypeTxt = UIElement::Get<engine::UIText>(page, "txt_name");
    m_ShowGet = UIElement::Get<engine::Button>(page, "btn_showget");
    m_IsShow = UIElement::Find(page, "btn_showget/on");
    if (engine::Button* b = m_ShowGet.get()) b->onClick.AddListener([this] { ChangeShowGet(); });
    for (int32_t i = 0; i < PAGE_ELEMENT_AMOUNT; ++i)
        m_IllustrationElementList[static_cast<size_t>(i)] =
            std::make_unique<IllustrationListElement>(UIElement::Find(page, engine::Format("cells/item0{0}", i)), loader);
    for (size_t i = 0; i < m_IllustrationStars.size(); ++i) m_IllustrationStars[i] = UIElement::Find(page, engine::Format("stars/star{0}", i));
}

void IllustrationPage::ChangeShowGet() {
    if (auto* ui = UIManager::GetUI<AchievementUI>(UIName::EUI::ui_achievement)) ui->SetIllustrationListIsGet();
}

void IllustrationPage::SetData(int32_t position, bool showGet) {
    UIElement::Show(m_IsShow, showGet);
    // Lights one star, the one for the open group.
    for (size_t i = 0; i < m_IllustrationStars.size(); ++i) UIElement::Show(m_IllustrationStars[i], static_cast<int32_t>(i) == position);
    ETextIndex title = ETextIndex::eTI_0_None;
    // Positions 0 to 3 rely on four consecutive text entries, so position 2 takes the entry two
    // after eTI_311_ManName1. Positions outside 0 to 5 get an empty title.
    if (position >= 0 && position <= 3) title = static_cast<ETextIndex>(static_cast<int32_t>(ETextIndex::eTI_311_ManName1) + position);
    else if (position == 4) title = ETextIndex::eTI_8007_Other;
    else if (position == 5) title = ETextIndex::eTI_8006_Realation;
    SetText(m_NameTypeTxt, title == ETextIndex::eTI_0_None ? std::string() : Util::GetTextIndex(title));
    int32_t sum = 0, total = 0;
    // Counts the rows handed to this page, so with the owned-only filter on, the total covers just
    // the owned cards.
    Illustration::Count(m_AlbumDataList, sum, total);
    SetText(m_TotalNumTxt, engine::Format("{0}/{1}", sum, total));
    // SetPage wraps by this value, so SetData has to run before it whenever the list changes.
    m_MaxPage = Illustration::PageCount(m_AlbumDataList.size());
    ResetTweener();
}

void IllustrationPage::SetPage(int32_t pageNum) {
    // Turns the shared page number into this object's own page, wrapping at both ends. With 5
    // pages and pageNum 1, offset -1 gives (1+5-1-1)%5+1 = 5, offset 0 gives 1 and offset +1 gives
    // 2. With a single page all three show page 1.
    if (m_MaxPage > 0) m_NowPage = ((pageNum + m_MaxPage + m_PageIndex - 1) % m_MaxPage) + 1;
    const auto rows = static_cast<int32_t>(m_AlbumDataList.size());
    for (int32_t i = 0; i < PAGE_ELEMENT_AMOUNT; ++i) {
        const int32_t index = (m_NowPage - 1) * PAGE_ELEMENT_AMOUNT + i;
        IllustrationListElement* cell = m_IllustrationElementList[static_cast<size_t>(i)].get();
        cell->IALoader = IALoader;
        // Cells past the end of the list get null and hide themselves; an empty list hides them
        // all, whatever m_NowPage holds.
        cell->SetData(index >= 0 && index < rows ? m_AlbumDataList[static_cast<size_t>(index)] : nullptr);
    }
    ResetTweener();
}

// Rewinds a tween to its beginning and leaves it stopped, whereas Start leaves it running from
// there.
void IllustrationPage::Reset(engine::Tween* tween) {
    if (!tween) return;
    tween->SetEnabled(true);
    tween->SetNormalizedTime(0);
    tween->SetDirection(engine::Tween::Direction::Forward);
    tween->SetEnabled(false);
}

void IllustrationPage::Start(engine::Tween* tween) {
    if (!tween) return;
    tween->SetNormalizedTime(0);
    tween->SetDirection(engine::Tween::Direction::Forward);
    tween->SetEnabled(true);
}

void IllustrationPage::ResetTweener() {
    // Puts a page back in its resting state: the side pages rewind their entry tween and hide, and
    // the middle page rewinds both exit tweens and stays visible. After a slide this is what
    // brings the middle page back into place.
    if (m_PageIndex < 0) {
        Reset(m_TweenerLeftIn.get());
        UIElement::Show(m_Go, false);
    } else if (m_PageIndex > 0) {
        Reset(m_TweenerRightIn.get());
        UIElement::Show(m_Go, false);
    } else {
        Reset(m_TweenerLeftOut.get());
        Reset(m_TweenerRightOut.get());
    }
}

// --- the album screen's illustration tab ---

void AchievementUI::GetIllustrationChilds() {
    engine::GameObject* root = gameObject();
    for (int32_t i = 0; i < 6; ++i)
        m_Illustrations[static_cast<size_t>(i)] =
            std::make_unique<IllustrationElement>(UIElement::Find(root, engine::Format("{0}tile0{1}", kTiles, i + 1)), i);
    for (int32_t i = 0; i < 3; ++i)
        m_IllustrationPageList[static_cast<size_t>(i)] = std::make_unique<IllustrationPage>(
            UIElement::Find(root, std::string(kList) + "pages/" + kPages[i]), i - 1, IALoader);
    engine::Ref<AchievementUI> self(this);
    m_BtnPre = UIElement::Get<engine::Button>(root, std::string(kList) + "btn_pre");
    m_BtnNext = UIElement::Get<engine::Button>(root, std::string(kList) + "btn_next");
    if (engine::Button* b = m_BtnPre.get()) b->onClick.AddListener([self] { if (self) self->PrePage(); });
    if (engine::Button* b = m_BtnNext.get()) b->onClick.AddListener([self] { if (self) self->NextPage(); });
    m_IllustrationScroll = UIElement::Get<SlideActionDetect>(root, std::string(kList) + "slide");
    if (SlideActionDetect* s = m_IllustrationScroll.get()) {
        // Dragging to the right pulls in the page on the left, so it means the previous page.
        s->m_EventSlideRightEnd = [self] { if (self) self->PrePage(); };
        s->m_EventSlideLeftEnd = [self] { if (self) self->NextPage(); };
    }
    m_Play = UIElement::Find(root, "screen/play");
    m_PlayImgBG = UIElement::Get<engine::Button>(root, "screen/play/bg");
    m_PlayBg = UIElement::Get<engine::Image>(root, "screen/play/img_cardbg");
    m_PlayImg = UIElement::Get<engine::Image>(root, "screen/play/img");
    if (engine::Button* b = m_PlayImgBG.get()) b->onClick.AddListener([self] { if (self) self->CloseShow(); });
    UIElement::Show(m_Play, false);
}

void AchievementUI::SetIllustrationRate() {
    for (auto& tile : m_Illustrations)
        if (tile) tile->SetData();
}

void AchievementUI::SetIllustrationList(int32_t position) {
    ZY_HOTFIX("AchievementUI.SetIllustrationList", position);
    GetChilds();
    m_IllustrationListType = position;
    m_PageState = EAchievementUIPageState::EAS_IllustrationList;
    UIElement::Show(m_PageIllustrationList, true);
    UIElement::Show(m_PageIllustration, false);
    // Another group or filter can have fewer pages, so the list starts again from the first.
    m_PageNum = 1;
    ShowIllustrationRows(position, Illustration::Rows(position, m_bShowGet));
}

void AchievementUI::ShowIllustrationRows(int32_t position, Illustration::RowList rows) {
    // The order inside this method matters: the rows go in first, SetData derives the page count
    // from them, and SetPage then picks its slice using that count.
    m_List = std::move(rows);
    m_MaxPage = Illustration::PageCount(m_List.size());
    for (auto& page : m_IllustrationPageList) {
        if (!page) continue;
        page->m_AlbumDataList = m_List;
        page->SetData(position, m_bShowGet);
        page->SetPage(m_PageNum);
    }
}

void AchievementUI::SetIllustrationListIsGet() {
    ZY_HOTFIX("AchievementUI.SetIllustrationListIsGet");
    m_bShowGet = !m_bShowGet;
    m_PageNum = 1;
    SetIllustrationList(m_IllustrationListType);
}

void AchievementUI::NextPage() {
    ZY_HOTFIX("AchievementUI.NextPage");
    // A slide gesture can arrive while the list is hidden, and must not move the page number then.
    if (!m_PageIllustrationList || !m_PageIllustrationList->activeSelf()) return;
    // Finishes a slide still under way before starting another, so quick presses each advance one
    // page from a settled state.
    StopChangePage();
    // Wraps from the last page to the first: page 5 of 5 gives 5%5+1 = 1. The cells are not
    // touched yet, because the incoming page already holds the neighbour's cards.
    if (m_MaxPage > 0) m_PageNum = (m_PageNum % m_MaxPage) + 1;
    if (IllustrationPage* cur = m_IllustrationPageList[1].get()) {
        IllustrationPage::Reset(cur->m_TweenerLeftOut.get());
        IllustrationPage::Start(cur->m_TweenerLeftOut.get());
    }
    if (IllustrationPage* next = m_IllustrationPageList[2].get()) {
        IllustrationPage::Reset(next->m_TweenerRightIn.get());
        IllustrationPage::Start(next->m_TweenerRightIn.get());
        UIElement::Show(next->m_Go, true);
    }
    m_ChangePage = StartRoutine(ChangePage());
}

void AchievementUI::PrePage() {
    ZY_HOTFIX("AchievementUI.PrePage");
    if (!m_PageIllustrationList || !m_PageIllustrationList->activeSelf()) return;
    StopChangePage();
    // Steps back with wrapping: page 1 of 5 gives (1+5-2)%5+1 = 5, and page 3 gives 2.
    if (m_MaxPage > 0) m_PageNum = ((m_PageNum + m_MaxPage - 2) % m_MaxPage) + 1;
    if (IllustrationPage* pre = m_IllustrationPageList[0].get()) {
        IllustrationPage::Reset(pre->m_TweenerLeftIn.get());
        IllustrationPage::Start(pre->m_TweenerLeftIn.get());
        UIElement::Show(pre->m_Go, true);
    }
    if (IllustrationPage* cur = m_IllustrationPageList[1].get()) {
        IllustrationPage::Reset(cur->m_TweenerRightOut.get());
        IllustrationPage::Start(cur->m_TweenerRightOut.get());
    }
    m_ChangePage = StartRoutine(ChangePage());
}

engine::Routine AchievementUI::ChangePage() {
    engine::Ref<AchievementUI> self(this);
    // The pages are rebound and rewound after this wait, so a slide tween lasting longer than 1.1
    // seconds would be cut off.
    co_await engine::WaitForSeconds(1.1f);
    // The screen may have been destroyed during the wait, so its members are touched only through
    // the checked reference.
    if (!self) co_return;
    self->UpdateIllustrationPages();
    // An empty handle tells StopChangePage that no slide is pending.
    self->m_ChangePage = engine::RoutineHandle();
}

void AchievementUI::StopChangePage() {
    // With no slide pending the pages already match m_PageNum, and nothing needs redrawing.
    if (!m_ChangePage) return;
    StopRoutine(m_ChangePage);
    m_ChangePage = engine::RoutineHandle();
    // The stopped routine would have done this at its end. Without it the pages would keep the
    // cards from before the last step while m_PageNum has already moved on.
    UpdateIllustrationPages();
}

void AchievementUI::UpdateIllustrationPages() {
    for (auto& page : m_IllustrationPageList)
        if (page) page->SetPage(m_PageNum);
}

void AchievementUI::OpenShow(int32_t cardID, bool normal) {
    ZY_HOTFIX("AchievementUI.OpenShow", cardID, normal);
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* row = cards ? cards->GetDataByID(cardID) : nullptr;
    // An unknown card leaves the view closed; the row is checked before anything is shown.
    if (!row) return;
    UIElement::Show(m_Play, true);
    // The caller decides the form: normal takes the first-level icon name and otherwise the
    // second-level one, in the "_0" picture family instead of the cells' "_6".
    if (m_PlayImg) ShopCommon::LoadIcon(IALoader, m_PlayImg.get(), engine::Format(kShowPicture, normal ? row->m_Lv1Icon : row->m_Lv2Icon));
    if (m_PlayBg) ShopCommon::LoadIcon(IALoader, m_PlayBg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, row));
}

void AchievementUI::CloseShow() { UIElement::Show(m_Play, false); }
