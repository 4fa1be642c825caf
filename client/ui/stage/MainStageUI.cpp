/*
 * Runs the screen where a player readies a team, a partner card and experts for a chosen stage.
 * Drawing reads saved teams, cards and stage data out of DB; card edits live in m_TempTeamCards
 * and expert edits in m_SubTempIDs until confirmed, and the two edit modes exclude each other.
 * Three page widgets hold the previous, current and next team; a switch slides them first and
 * redraws them afterwards. A confirmed card edit goes out through SendData and reaches the pages
 * through Refresh, while experts are written straight into StageDB. Stages with a score helper
 * also get an estimated score and a verdict.
 */
#include "client/common/Shows.h"
#include "client/ui/stage/MainStageUI.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/common/WrapInt.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/player/TeamDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/BuffQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/social/WindowFans.h"
#include "client/ui/widgets/components/TagItem.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

using EUI = UIName::EUI;

namespace {
// Team ids run from 0 to kTeams - 1, and the switching code wraps around this count.
constexpr int32_t kTeams = 5;
// Caps both the hand-made expert choice in SelectSubMember and the automatic one in AutoExperts.
constexpr int32_t kMaxExperts = 3;

// Returns null when there is no stage data or no chosen friend. The pointer is borrowed from the
// friend record, so use it at once and do not store it beyond that record's life.
const CardData* Partner() {
    const StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    return s && s->m_StageData.m_FriendData ? s->m_StageData.m_FriendData->MainCard.get() : nullptr;
}
// A null card or an attribute absent from BaseAttr counts as 0, so callers can sum over empty
// slots without testing them. Callers pass k from 1 to 4 and store the result at index k - 1.
int32_t AttrOf(const CardData* card, int32_t k) {
    if (!card) return 0;
    const int32_t* v = card->BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
    return v ? *v : 0;
}
const CardData* CardByID(int32_t id) {
    // Id 0 marks an empty team slot throughout this screen, so it is answered with null before the
    // card store is searched.
    if (id == 0 || !DB::IsValid() || !DB::Card()) return nullptr;
    const auto* p = DB::Card()->Cards().Find(id);
    return p ? p->get() : nullptr;
}
// Id 0 stands for an unfilled expert slot and yields null, as does a card store that is not ready.
const ExpertData* OwnedExpert(int32_t id) {
    return id != 0 && DB::IsValid() && DB::Card() ? DB::Card()->GetExpertdByID(id) : nullptr;
}
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
// A button absent from the layout is skipped, so the caller need not test the result of
// UIElement::Get first.
void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}
}  // namespace

// --- card and expert elements ---

TeamElement::TeamElement(engine::GameObject* go, MainStageUI* screen, int32_t loc)
    : m_Item(go), m_Screen(screen), m_Loc(loc) {
    m_TxtLv = UIElement::Get<engine::UIText>(go, "LvNumber");
    m_ImgCard = UIElement::Get<engine::Image>(go, "img_card/img");
    m_ImgBG = UIElement::Get<engine::Image>(go, "img_card/img_bg");
    m_CharName = UIElement::Get<engine::UIText>(go, "Card_ChrName");
    m_CardName = UIElement::Get<engine::UIText>(go, "Card_name");
    m_ImgAttr = UIElement::Get<engine::Image>(go, "attr_img");
    m_RareFrame = UIElement::Get<engine::Image>(go, "rare_frame");
    // Slots count from 0 but the layout's star names count from 1, so i = 0 looks up star/star01.
    for (int32_t i = 0; i < kStars; ++i)
        m_Stars[static_cast<size_t>(i)] = UIElement::Find(go, engine::Format("star/star0{0}", i + 1));
    m_Support = UIElement::Find(go, "support");
    m_Empty = UIElement::Find(go, "empty");
    m_Img = UIElement::Get<engine::Image>(go, "img_card");
    // The card art's transparent corners do not take taps.
    if (m_Img) m_Img->SetAlphaHitTestMinimumThreshold(0.5f);
    // The listener captures this, so the element must stay at one address for as long as the
    // button can fire. The page keeps its elements behind unique_ptr, which keeps that address
    // fixed even when its vector grows.
    if (auto* b = go ? go->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([this] {
            if (!m_Screen || !m_Screen->UIBtnReaction()) return;
            // A negative m_Loc marks the partner's card, which belongs to a friend and cannot be
            // swapped here. Tapping it leaves the screen through the back button's path; slots 0
            // to 2 open card selection.
            if (m_Loc < 0) m_Screen->BackToPartner();
            else m_Screen->StartSelectMode(m_Loc);
        });
}

// Draws whatever m_CardData holds, so the owner must set m_CardData and IALoader first. A card
// whose table row is missing is drawn as an empty slot.
void TeamElement::SetData() {
    ZY_HOTFIX("TeamElement.SetData");
    UIElement::Show(m_Support, m_Loc < 0);
    const CardData* card = m_CardData;
    const ZyCardQueryRow* row = card ? card->data : nullptr;
    // An empty slot shows its empty mark rather than the card it showed last.
    UIElement::Show(m_Empty, !row);
    const bool shown = row != nullptr;
    UIElement::Show(m_Img, shown);
    UIElement::Show(m_TxtLv, shown);
    UIElement::Show(m_CharName, shown);
    UIElement::Show(m_CardName, shown);
    UIElement::Show(m_ImgAttr, shown);
    UIElement::Show(m_RareFrame, shown);
    UIElement::Show(m_Item.get(), "star", shown);
    // Everything that belongs to a card is hidden by now, so stopping here leaves a clean empty
    // slot and row can be used freely below.
    if (!row) return;
    ShopCommon::SetText(m_TxtLv.get(), engine::Format("{0}", card->Lv));
    // The second artwork needs both flags: the card has evolved and is set to show it. An evolved
    // card with IsShowEvolve off keeps the first icon.
    const bool evolved = card->IsEvolve && card->IsShowEvolve;
    ShopCommon::LoadIcon(IALoader, m_ImgCard.get(), engine::Format("{0}_4", evolved ? row->m_Lv2Icon : row->m_Lv1Icon));
    Shows::CardArt(m_ImgCard.get(), row);
    ShopCommon::LoadIcon(IALoader, m_ImgBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, card));
    if (m_Screen) {
        // The frame arrays start at 0 while the table enums are used from 1, hence the minus one.
        // An index outside the array is ignored by the setter, which leaves the old sprite in
        // place.
        m_Screen->SetImageAttr(m_ImgAttr.get(), static_cast<int32_t>(row->m_MaxType) - 1);
        m_Screen->SetImageRareFrame(m_RareFrame.get(), static_cast<int32_t>(row->m_RareType) - 1);
    }
    // Sets each star both ways, so a slot that held a 5-star card and now holds a 3-star one
    // switches stars 4 and 5 off.
    for (int32_t i = 0; i < kStars; ++i) UIElement::Show(m_Stars[static_cast<size_t>(i)], i < card->Star);
    ShopCommon::SetText(m_CardName.get(), row->m_Name);
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* who = chars ? chars->GetDataByGroupID(row->m_CardType, row->m_CharTypeNum) : nullptr;
    // An unknown character writes an empty string, which clears the name left by the card drawn
    // before.
    ShopCommon::SetText(m_CharName.get(), who ? who->m_Name : std::string());
}

SubTeamElement::SubTeamElement(engine::GameObject* go, MainStageUI* screen) : m_Item(go), m_Screen(screen) {
    m_Card = UIElement::Find(go, "card");
    m_CardImg = UIElement::Get<engine::Image>(go, "card/img_bg/img");
    m_Plus = UIElement::Find(go, "Fan_Frame");
    m_BaseAttr = UIElement::Find(go, "card/attr/attr0");
    m_TxtName = UIElement::Get<engine::UIText>(go, "card/FanName");
    m_NoNeed = UIElement::Find(go, "noneed");
    if (auto* b = go ? go->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([this] {
            // While the stage needs no expert the no-need mark is active and taps are dropped.
            // That is tested before UIBtnReaction, so such a tap never gets that far.
            if (m_Screen && !(m_NoNeed && m_NoNeed->activeSelf()) && m_Screen->UIBtnReaction()) m_Screen->StartSubSelectMode();
        });
}

// Shows one of three states: the no-need mark alone, the owned expert's card, or the plus sign
// that invites a choice. The caller sets m_ID, m_IsNoNeed and IALoader beforehand.
void SubTeamElement::SetData() {
    ZY_HOTFIX("SubTeamElement.SetData");
    // The expert is looked up anew on each draw, so an id that is 0 or no longer owned falls back
    // to the plus sign.
    m_ExpertData = OwnedExpert(m_ID);
    const ZyExpertQueryRow* row = m_ExpertData ? m_ExpertData->data : nullptr;
    if (m_ExpertData) {
        UIElement::Show(m_Plus, false);
        UIElement::Show(m_Card, !m_IsNoNeed);
        if (row) {
            ShopCommon::SetText(m_TxtName.get(), row->m_Name);
            ShopCommon::LoadIcon(IALoader, m_CardImg.get(), row->m_Icon);
            FanView::DrawTags(m_TagItems, m_BaseAttr.get(), *row);
        }
        // m_BaseAttr is handed to DrawTags as the pattern for the tags, so it is hidden after that
        // call and not before.
        UIElement::Show(m_BaseAttr, false);
    } else {
        UIElement::Show(m_Card, false);
        UIElement::Show(m_Plus, !m_IsNoNeed);
    }
    UIElement::Show(m_NoNeed, m_IsNoNeed);
}

SubTeamSelectElement::SubTeamSelectElement(engine::GameObject* go) : m_Item(go) {
    m_CardImg = UIElement::Get<engine::Image>(go, "card/img_bg/img");
    m_BaseAttr = UIElement::Find(go, "card/attr/attr0");
    m_Select = UIElement::Find(go, "card/select");
    m_TxtName = UIElement::Get<engine::UIText>(go, "card/FanName");
    // m_ID is read when the tap happens, not when the listener is made. Cells are reused for other
    // experts, and a tap must report the one shown now.
    if (auto* b = go ? go->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([this] { if (OnSelect) OnSelect(m_ID); });
}

// Position serves only as the object's name in the hierarchy. The selection mark comes from
// m_IsSelect, which the screen sets before this call.
void SubTeamSelectElement::SetData(int32_t position) {
    ZY_HOTFIX("SubTeamSelectElement.SetData", position);
    engine::GameObject* go = m_Item.get();
    if (!go) return;
    m_ExpertData = OwnedExpert(m_ID);
    // Surplus cells are given id 0 and end up here, switched off but kept for later reuse.
    if (!m_ExpertData) {
        go->SetName("Empty");
        go->SetActive(false);
        return;
    }
    go->SetName(engine::Format("{0}", position));
    go->SetActive(true);
    if (const ZyExpertQueryRow* row = m_ExpertData->data) {
        ShopCommon::SetText(m_TxtName.get(), row->m_Name);
        ShopCommon::LoadIcon(IALoader, m_CardImg.get(), row->m_Icon);
        FanView::DrawTags(m_TagItems, m_BaseAttr.get(), *row);
    }
    UIElement::Show(m_BaseAttr, false);
    UIElement::Show(m_Select, m_IsSelect);
}

// --- team page ---

MainStageTeamPage::MainStageTeamPage(engine::GameObject* page, MainStageUI* screen, ILoadAdapter* loader, int32_t index)
    : m_Page(page), m_Index(index), m_Loader(loader) {
    m_MiddleToRight = UIElement::Get<engine::Tween>(page, "tweener_middle_to_right");
    m_RightToMiddle = UIElement::Get<engine::Tween>(page, "tweener_right_to_middle");
    m_MiddleToLeft = UIElement::Get<engine::Tween>(page, "tweener_middle_to_left");
    m_LeftToMiddle = UIElement::Get<engine::Tween>(page, "tweener_left_to_middle");
    m_TeamName = UIElement::Get<engine::UIText>(page, "team_name");
    m_Cards = UIElement::Find(page, "cards");
    // The fourth card of a page is the partner and gets location -1; the first three get their
    // team slot, 0 to 2.
    for (int32_t i = 0; i < 4; ++i)
        m_Elements.push_back(std::make_unique<TeamElement>(UIElement::Find(page, engine::Format("cards/card0{0}", i + 1)),
                                                           screen, i < 3 ? i : -1));
    for (int32_t k = 0; k < 4; ++k)
        m_Attrs[static_cast<size_t>(k)] = UIElement::Get<engine::UIText>(page, engine::Format("attrs/attr0{0}/number", k + 1));
}

// Fills the three team slots, the partner and the four attribute totals. The edited flag makes the
// page show editedIDs in place of the saved team and colours the totals against that saved team;
// teamID counts from 0 and is shown plus one.
void MainStageTeamPage::SetData(int32_t teamID, bool edited, const std::vector<int32_t>& editedIDs) {
    ZY_HOTFIX("MainStageTeamPage.SetData", teamID, edited);
    m_TeamID = teamID;
    const TeamData* team = DB::IsValid() && DB::Team() ? DB::Team()->GetTeamData(teamID) : nullptr;
    const std::vector<int32_t> ids = edited ? editedIDs : (team ? team->GetTeamIDList() : std::vector<int32_t>{});
    ShopCommon::SetText(m_TeamName.get(), engine::Format(Text(ETextIndex::eTI_2095_TeamNum), teamID + 1));
    const CardData* partner = Partner();
    // Holds the three team cards' totals without the partner, because the colour check below
    // compares them with the saved team alone.
    std::array<int32_t, 4> sums{};
    for (size_t i = 0; i < m_Elements.size(); ++i) {
        TeamElement* e = m_Elements[i].get();
        e->IALoader = m_Loader;
        // A list shorter than three ids leaves the remaining slots null, which draws them empty
        // and adds 0 to the sums.
        e->m_CardData = i < 3 ? (i < ids.size() ? CardByID(ids[i]) : nullptr) : partner;
        e->SetData();
        if (i < 3)
            for (int32_t k = 1; k <= 4; ++k)
                sums[static_cast<size_t>(k - 1)] = WrapInt::Add(sums[static_cast<size_t>(k - 1)], AttrOf(e->m_CardData, k));
    }
    for (int32_t k = 1; k <= 4; ++k) {
        engine::UIText* t = m_Attrs[static_cast<size_t>(k - 1)].get();
        if (!t) continue;
        const int32_t cards = sums[static_cast<size_t>(k - 1)];
        // The number shown includes the partner, the colour does not. With team cards at 320, a
        // partner at 80 and a saved total of 300, the text reads 400 and turns green because 320
        // exceeds 300.
        t->SetText(engine::Format("{0}", WrapInt::Add(cards, AttrOf(partner, k))));
        // White is the default and also covers an edit that leaves the total unchanged. It is set
        // on each draw, so green or red from an earlier edit does not linger.
        engine::Color c{1, 1, 1, 1};
        if (edited && team) {
            const int32_t saved = team->GetTeamAttr(static_cast<EBaseAttrDataType>(k));
            if (cards > saved) c = {0, 1, 0, 1};
            else if (cards < saved) c = {1, 0, 0, 1};
        }
        t->SetColor(c);
    }
    // A redraw also puts the page back at its starting pose. After a switch this is what returns
    // the middle page to the centre, now with the new team's cards on it.
    ResetTweener();
}

// Parks a tween at the start of its forward run and leaves it disabled, so the page stands still
// until PlayFromStart is called.
void MainStageTeamPage::Reset(engine::Tween* t) {
    if (!t) return;
    t->SetEnabled(true);
    t->SetDirection(engine::Tween::Direction::Forward);
    t->SetNormalizedTime(0);
    t->SetEnabled(false);
}

void MainStageTeamPage::PlayFromStart(engine::Tween* t) {
    if (!t) return;
    t->SetNormalizedTime(0);
    t->PlayForward();
}

// Touches just the tweens a page uses by its place: the right page comes in, the middle page
// leaves either way, and the left page comes in. The index is the page's position in MainStageUI's
// m_Pages.
void MainStageTeamPage::ResetTweener() {
    switch (m_Index) {
        case 2: Reset(m_RightToMiddle.get()); break;
        case 1:
            Reset(m_MiddleToLeft.get());
            Reset(m_MiddleToRight.get());
            break;
        default: Reset(m_LeftToMiddle.get()); break;
    }
}

void MainStageTeamPage::MiddleToRight() {
    ResetTweener();
    PlayFromStart(m_MiddleToRight.get());
}
void MainStageTeamPage::RightToMiddle() {
    ResetTweener();
    // PageSwitch hides the side pages' cards once a slide is over, so they must be shown again
    // before this page moves into view.
    Switch(true);
    PlayFromStart(m_RightToMiddle.get());
}
void MainStageTeamPage::MiddleToLeft() {
    ResetTweener();
    PlayFromStart(m_MiddleToLeft.get());
}
void MainStageTeamPage::LeftToMiddle() {
    ResetTweener();
    // As with the right page, the cards were hidden after the last slide and have to be visible
    // before this one starts.
    Switch(true);
    PlayFromStart(m_LeftToMiddle.get());
}
void MainStageTeamPage::Switch(bool on) { UIElement::Show(m_Cards, on); }

// --- card list cell ---

void MainStageWindowTeamItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Card = UIElement::Get<engine::Image>(go, "img_bg/img_card");
    m_Using = UIElement::Find(go, "img_bg/using");
    m_UsingText = UIElement::Get<engine::UIText>(go, "img_bg/using/txt_using");
    m_Frame = UIElement::Get<engine::Image>(go, "img_frame");
    m_Bg = UIElement::Get<engine::Image>(go, "img_bg/img_bg");
    m_Lv = UIElement::Get<engine::UIText>(go, "txt_lv");
    m_Attr = UIElement::Get<engine::Image>(go, "img_attr");
    m_StarTemplate = UIElement::Find(go, "stars/star00");
    // The template star is only a source for clones; SetView makes as many as a card needs.
    UIElement::Show(m_StarTemplate, false);
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Select = UIElement::Find(go, "select");
    m_Recommend = UIElement::Find(go, "e0007");
    m_CantUse = UIElement::Find(go, "img_bg/cantuse");
    // The returned handles are kept in members. Click selects the card, a long press opens the
    // attribute panel and the end of the press closes it again.
    if (auto* press = go->GetComponent<LongPress>()) {
        m_Click = press->AddClick([this](const engine::PointerEventData&) { Select(); });
        m_Press = press->AddLongPress([this](const engine::PointerEventData&) {
            // Another window on top blocks the panel from opening, but the end handler has no such
            // test, so a panel already open can still be closed.
            if (m_Screen && CardData && UIManager::IsTopUI(EUI::ui_mainstage)) m_Screen->ShowTeamCardValue(CardData);
        });
        m_PressEnd = press->AddLongPressEnd([this](const engine::PointerEventData&) {
            if (m_Screen) m_Screen->CloseTeamCardValue();
        });
    }
}

// Redraws a recycled cell from the fields SetMainStageWindowTeamItem filled in. Each visible part
// is set on each pass, since the cell may have shown another card before.
void MainStageWindowTeamItem::SetView() {
    ScrollViewCell::SetView();
    // The leading colons are needed: this class has a member called CardData that hides the type
    // of the same name.
    const ::CardData* card = CardData;
    const ZyCardQueryRow* row = card ? card->data : nullptr;
    if (!row) {
        // The setter leaves CardData null for an index past the data, and the cell then sleeps
        // instead of showing its former card.
        Sleep();
        return;
    }
    if (engine::GameObject* go = gameObject()) go->SetName(engine::Format("{0}", Index));
    const bool evolved = card->IsEvolve && card->IsShowEvolve;
    ShopCommon::LoadIcon(IALoader, m_Card.get(), engine::Format("{0}_1", evolved ? row->m_Lv2Icon : row->m_Lv1Icon));
    Shows::CardArt(m_Card.get(), row);
    ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(IALoader, m_Attr.get(), Util::GetBaseAttrDataTypeIcon(row->m_MaxType));
    ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    ShopCommon::SetText(m_Lv.get(), engine::Format(Text(ETextIndex::eTI_232_LvValue), card->Lv));
    for (auto& s : m_Stars) UIElement::Show(s, false);
    // Stars are cloned on demand and kept. A cell that goes from 3 to 5 stars clones two more;
    // going back to 3 reuses the first three and leaves the rest hidden by the loop above.
    while (static_cast<int32_t>(m_Stars.size()) < card->Star) {
        engine::GameObject* star = Util::NewElement(m_StarTemplate.get());
        // A failed clone ends the loop, which would otherwise never reach the wanted count. The
        // next loop is bounded by m_Stars.size() for the same reason.
        if (!star) break;
        m_Stars.emplace_back(star);
    }
    for (int32_t i = 0; i < card->Star && i < static_cast<int32_t>(m_Stars.size()); ++i)
        UIElement::Show(m_Stars[static_cast<size_t>(i)], true);
    ShopCommon::SetText(m_Name.get(), row->m_Name);
    UIElement::Show(m_Select, m_IsSelect);
    UIElement::Show(m_Recommend, m_IsRecommend);
    UIElement::Show(m_Using, m_IsUsing);
    UIElement::Show(m_CantUse, !m_CanUse);
    // m_UsingLoc is the slot counted from 0, so slot 0 reads as 1. It is -1 for a card outside the
    // team, and then the plain text is used.
    ShopCommon::SetText(m_UsingText.get(), m_IsUsing ? engine::Format(Text(ETextIndex::eTI_603_TeamingNum), m_UsingLoc + 1)
                                                     : Text(ETextIndex::eTI_602_Teaming));
    Wakeup();
}

void MainStageWindowTeamItem::Select() {
    ZY_HOTFIX("MainStageWindowTeamItem.Select");
    // A card barred by m_CanUse ignores the tap, as does a list that lies under another window.
    if (!m_Screen || !CardData || !m_CanUse || !UIManager::IsTopUI(EUI::ui_mainstage)) return;
    m_Screen->SelectWindowItem(CardData->ID, Index);
}

// --- screen ---

bool MainStageUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MainStageUI.Init");
    SetMenuShow(false, false, false, false);
    // The order matters: the widgets must be found before the list and the stage data are drawn
    // into them, and the background below needs m_Data, which SetData fills.
    GetChilds();
    InitWindowTeam();
    SetData();
    if (m_Data && !m_Data->m_BackGround.empty()) ShopCommon::LoadIcon(IALoader, m_Bg.get(), m_Data->m_BackGround);
    if (UIManager::main) UIManager::main->HideAllUI(EUI::ui_mainstage);
    return true;
}

void MainStageUI::SetMenuState() {
    ZY_HOTFIX("MainStageUI.SetMenuState");
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

// A confirmed team change reaches the pages here: they are drawn again from the saved team and the
// score is estimated anew. Other refresh codes do not concern this screen.
void MainStageUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("MainStageUI.Refresh", code);
    if (code != ERefresh::eER_TeamRefresh) return;
    SetPageTeamData();
    if (ShowHelper()) SetHelperData();
}

void MainStageUI::GetChilds() {
    ZY_HOTFIX("MainStageUI.GetChilds");
    engine::GameObject* root = gameObject();
    Util::SetScreenSize("screen", root->transform());
    // Callbacks hold this Ref and test it before use, so one that fires when the Ref is empty does
    // nothing.
    engine::Ref<MainStageUI> self(this);
    // Turns a member function without arguments into a button callback that runs only if
    // UIBtnReaction accepts the press. Functions that take an argument get their own lambda with
    // the same test.
    auto guarded = [self](void (MainStageUI::*op)()) {
        return [self, op] {
            if (MainStageUI* s = self.get(); s && s->UIBtnReaction()) (s->*op)();
        };
    };
    m_BackBtn = UIElement::Get<engine::Button>(root, "screen/back_btn");
    Bind(m_BackBtn.get(), [self] { if (self && self->UIBtnReaction()) self->BackBtnClick(); });
    m_Tip[0] = UIElement::Find(root, "screen/title/tip/music");
    m_Tip[1] = UIElement::Find(root, "screen/title/tip/bulletscreen");
    m_Title = UIElement::Get<engine::UIText>(root, "screen/title/txt_title");
    m_Attr1 = UIElement::Get<engine::Image>(root, "screen/main/main_type/type1");
    m_Attr2 = UIElement::Get<engine::Image>(root, "screen/main/main_type/type2");
    m_Buff = UIElement::Get<engine::UIText>(root, "screen/main/Buff");
    m_TagTemplate = UIElement::Find(root, "screen/fan_team/sub/sub_type/type0");
    m_NoExpert = UIElement::Find(root, "screen/fan_team/sub/noexpert");
    for (int32_t i = 1; i <= 3; ++i)
        m_SubTeamElements.push_back(
            std::make_unique<SubTeamElement>(UIElement::Find(root, engine::Format("screen/fan_team/sub_team/card0{0}", i)), this));
    m_MaskLock = UIElement::Find(root, "screen/fan_team/mask_lock");
    m_SubHint = UIElement::Find(root, "screen/fan_team/sub/hint");
    m_SubTeam = UIElement::Find(root, "screen/fan_team/sub_team");
    m_FanTeam = UIElement::Find(root, "screen/fan_team");
    m_Helper = UIElement::Find(root, "screen/concert_helper");
    m_Mascot = UIElement::Get<engine::Image>(root, "screen/concert_helper/helper/mascot");
    m_Safe = UIElement::Get<engine::Image>(root, "screen/concert_helper/helper/safe");
    m_Danger = UIElement::Get<engine::Image>(root, "screen/concert_helper/helper/danger");
    m_HelperTitle = UIElement::Get<engine::UIText>(root, "screen/concert_helper/title/text");
    m_MinScoreText = UIElement::Get<engine::UIText>(root, "screen/concert_helper/helper/min_score");
    m_CurrentScoreText = UIElement::Get<engine::UIText>(root, "screen/concert_helper/helper/current_score");
    m_Message = UIElement::Get<engine::UIText>(root, "screen/concert_helper/helper/message");
    m_StageSelect = UIElement::Find(root, "screen/stage_select");
    m_StagePlay = UIElement::Find(root, "screen/stage_play");
    m_BtnAuto = UIElement::Get<engine::Button>(root, "screen/btn_auto");
    UIElement::Show(m_BtnAuto, false);
    Bind(m_BtnAuto.get(), guarded(&MainStageUI::AutoTeam));
    m_BtnGo = UIElement::Get<engine::Button>(root, "screen/btn_go");
    Bind(m_BtnGo.get(), guarded(&MainStageUI::GoNext));
    m_BtnPre = UIElement::Get<engine::Button>(root, "screen/btn_pre");
    Bind(m_BtnPre.get(), guarded(&MainStageUI::PreTeam));
    m_BtnNext = UIElement::Get<engine::Button>(root, "screen/btn_next");
    Bind(m_BtnNext.get(), guarded(&MainStageUI::NextTeam));
    // The order is fixed: index 0 is the previous team, 1 the current and 2 the next. Page tweens,
    // SetPageTeamData and ChangeTeamSelect all rely on it.
    static constexpr const char* kPages[] = {"screen/team/previous_team", "screen/team/current_team", "screen/team/next_team"};
    for (int32_t i = 0; i < 3; ++i)
        m_Pages.push_back(std::make_unique<MainStageTeamPage>(UIElement::Find(root, kPages[i]), this, IALoader, i));
    // A swipe to the left brings in the next team, as btn_next does. Swipes go straight to the
    // handlers without asking UIBtnReaction.
    if (auto* swipe = UIElement::Get<SlideActionDetect>(root, "screen/team")) {
        swipe->m_EventSlideLeftEnd = [self] { if (self) self->NextTeam(); };
        swipe->m_EventSlideRightEnd = [self] { if (self) self->PreTeam(); };
    }
    m_Bg = UIElement::Get<engine::Image>(root, "screen/bg");
    // These images serve as a store of sprites: SetImageAttr copies from them onto the team cards.
    // The rarity frames below work the same way.
    for (int32_t i = 0; i < 4; ++i)
        m_AttrFrames[static_cast<size_t>(i)] = UIElement::Get<engine::Image>(root, engine::Format("screen/img_AttrFrame/img_AttrFrame_{0}", i));
    for (int32_t i = 0; i < 5; ++i)
        m_RareFrames[static_cast<size_t>(i)] = UIElement::Get<engine::Image>(root, engine::Format("screen/rare_frame/rare_{0}", i));
    m_WindowTeam = UIElement::Find(root, "window_team");
    UIElement::Show(m_WindowTeam, false);
    m_TeamList = UIElement::Get<ScrollView>(root, "window_team/window/scrollview");
    Bind(UIElement::Get<engine::Button>(root, "window_team/window/btn_cancel"),
         [self] { if (self && self->UIBtnReaction()) self->CloseWindowTeamTweener(true); });
    Bind(UIElement::Get<engine::Button>(root, "window_team/window/btn_ok"), guarded(&MainStageUI::ChangeMember));
    m_WindowTeamTween = UIElement::Get<engine::Tween>(root, "window_team/tweener_move");
    // Playing forward slides the window out, so it is hidden when that run ends. Opening plays the
    // same tween in reverse from its end and does not hide it.
    if (engine::Tween* t = m_WindowTeamTween.get())
        t->onForwardEnd.AddListener([self] { if (self) self->CloseWindowTeam(); });
    for (int32_t i = 0; i < 5; ++i) {
        m_SortToggles[static_cast<size_t>(i)] =
            UIElement::Get<engine::Toggle>(root, engine::Format("window_team/window/select01/toggle0{0}", i + 1));
        // The handler ignores which toggle fired and reads the state of all five.
        if (engine::Toggle* t = m_SortToggles[static_cast<size_t>(i)].get())
            t->onValueChanged.AddListener([self](bool on) { if (self) self->SetWindowTeamFilter(on); });
    }
    m_SortDirection = UIElement::Get<engine::Toggle>(root, "window_team/window/select02");
    if (engine::Toggle* t = m_SortDirection.get())
        t->onValueChanged.AddListener([self](bool on) { if (self) self->ChangeWindowTeamSort(on); });
    m_CardValue = UIElement::Find(root, "window_team/window/select01/cardvalue");
    UIElement::Show(m_CardValue, false);
    for (int32_t i = 0; i < 4; ++i)
        m_CardValues[static_cast<size_t>(i)] =
            UIElement::Get<engine::UIText>(root, engine::Format("window_team/window/select01/cardvalue/value{0}", i + 1));
    m_WindowSubTeam = UIElement::Find(root, "window_subteam");
    UIElement::Show(m_WindowSubTeam, false);
    Bind(UIElement::Get<engine::Button>(root, "window_subteam"), guarded(&MainStageUI::CloseWindowSubTeamTweener));
    m_SubCellTemplate = UIElement::Find(root, "window_subteam/window/scrollview/viewport/content/card00");
    UIElement::Show(m_SubCellTemplate, false);
    Bind(UIElement::Get<engine::Button>(root, "window_subteam/window/btn_cancel"), guarded(&MainStageUI::CloseWindowSubTeamTweener));
    Bind(UIElement::Get<engine::Button>(root, "window_subteam/window/btn_ok"), guarded(&MainStageUI::ChangeSubMember));
    m_WindowSubTeamTween = UIElement::Get<engine::Tween>(root, "window_subteam/tweener_move");
    if (engine::Tween* t = m_WindowSubTeamTween.get())
        t->onForwardEnd.AddListener([self] { if (self) UIElement::Show(self->m_WindowSubTeam, false); });
}

// True for the two event types that are judged by score. It decides between the helper panel and
// the expert panel, and whether the score is worked out at all.
bool MainStageUI::ShowHelper() const {
    return m_Data && (m_Data->m_Event == EStageEventType::eSET_Music ||
                      m_Data->m_Event == EStageEventType::eSET_MessageEliminate);
}

// Reads the selected stage and lays out the panels for its event type. Without a selected stage it
// returns early, leaving the pages and experts undrawn.
void MainStageUI::SetData() {
    ZY_HOTFIX("MainStageUI.SetData");
    const StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    m_Data = s ? s->m_NowSelecetMainMapStage : nullptr;
    const ZyMainMapQueryRow* row = m_Data;
    if (!row) return;
    // Starting values for the two attribute icons; GetMax2Attr receives both variables and can
    // replace them.
    int32_t first = 1, second = 1;
    row->GetMax2Attr(first, second);
    ShopCommon::LoadIcon(IALoader, m_Attr1.get(), Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(first)));
    ShopCommon::LoadIcon(IALoader, m_Attr2.get(), Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(second)));
    if (const StageTextQueryTable* t = QueryDB::StageText())
        if (const ZyStageTextQueryRow* name = t->GetDataByID(row->m_StageNameID)) ShopCommon::SetText(m_Title.get(), name->m_Content);
    const bool helper = ShowHelper();
    UIElement::Show(m_Tip[0], helper && row->m_Event == EStageEventType::eSET_Music);
    UIElement::Show(m_Tip[1], helper && row->m_Event == EStageEventType::eSET_MessageEliminate);
    UIElement::Show(m_FanTeam, !helper);
    UIElement::Show(m_Helper, helper);
    // Expert tags: abilities, then personalities, each a clone beside the template.
    bool any = false;
    auto addTag = [this, &any](int32_t ability, int32_t personality) {
        // A zero entry is no demand. If both lists hold nothing but zeros, any stays false and the
        // stage counts as needing no expert.
        if (ability != 0 || personality != 0) any = true;
        engine::GameObject* go = Util::NewElement(m_TagTemplate.get());
        if (!go) return;
        auto tag = std::make_unique<TagItem>(go);
        tag->abilityType = ability;
        tag->personalityType = personality;
        tag->SetData();
        m_Tags.push_back(std::move(tag));
    };
    for (int32_t a : row->m_AbilityList) addTag(a, 0);
    for (int32_t p : row->m_PersonalityList) addTag(0, p);
    // Must come before SetSubTeamData, which reads this object's active state to learn whether
    // experts are needed.
    UIElement::Show(m_NoExpert, !any);
    if (!any) UIElement::Show(m_TagTemplate, false);
    UIElement::Show(m_TagTemplate, false);
    UIElement::Show(m_StageSelect, row->m_Event == EStageEventType::eSET_Select || row->m_Event == EStageEventType::eSET_Option);
    UIElement::Show(m_StagePlay, row->m_Event == EStageEventType::eSET_Random || row->m_Event == EStageEventType::eSET_Combo);
    int32_t lockID = 0;
    if (const ParameterQueryTable* p = QueryDB::Param()) p->GetIntValue(EParamIndex::e151_MainstageExpertOpen, lockID);
    const bool locked = DB::IsValid() && DB::Char() && DB::Char()->GetSystemLockData().IsLock(lockID);
    // While experts are locked, the mask replaces both the hint and the expert slots.
    UIElement::Show(m_MaskLock, locked);
    UIElement::Show(m_SubHint, !locked);
    UIElement::Show(m_SubTeam, !locked);
    // Locked, the panel says that alone: not also that the stage needs no expert.
    UIElement::Show(UIElement::Find(gameObject(), "screen/fan_team/sub"), !locked);
    SetPageTeamData();
    SetSubTeamData();
    if (helper) SetHelperData();
}

// Returns a copy, so callers may edit it freely without touching the stored team. An unknown team
// gives an empty list, not three zeros.
std::vector<int32_t> MainStageUI::SavedTeam(int32_t index) const {
    const TeamData* team = DB::IsValid() && DB::Team() ? DB::Team()->GetTeamData(index) : nullptr;
    return team ? team->GetTeamIDList() : std::vector<int32_t>{};
}

// Redraws all three pages around m_NowTeamID and the partner's buff text. Since each page resets
// its tweens while drawing, calling this during a slide cuts the slide short.
void MainStageUI::SetPageTeamData() {
    ZY_HOTFIX("MainStageUI.SetPageTeamData");
    // Adding 4 modulo 5 is one step back without going negative: for team 0 the pages show 4, 0
    // and 1.
    const int32_t teams[] = {(m_NowTeamID + 4) % kTeams, m_NowTeamID, (m_NowTeamID + 1) % kTeams};
    // Only the middle page can show unsaved edits; its neighbours keep their saved cards while the
    // list is open.
    for (size_t i = 0; i < m_Pages.size() && i < 3; ++i)
        m_Pages[i]->SetData(teams[i], i == 1 && m_IsSelectMode, m_TempTeamCards);
    // Stays as the text when there is no partner, no table, or no row for the partner's
    // m_Cooperation.
    std::string buff = "No Buff";
    if (const CardData* partner = Partner(); partner && partner->data)
        if (const BuffQueryTable* t = QueryDB::Buff())
            if (const auto* row = t->GetDataByID(partner->data->m_Cooperation)) buff = row->m_Description;
    ShopCommon::SetText(m_Buff.get(), Text(ETextIndex::eTI_2096_CoopertationBuff) + buff);
}

void MainStageUI::SetSubTeamData() {
    ZY_HOTFIX("MainStageUI.SetSubTeamData");
    const StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    // The need for experts is kept nowhere else than in the active state of m_NoExpert, set
    // earlier by SetData.
    const bool noNeed = m_NoExpert && m_NoExpert->activeSelf();
    for (size_t i = 0; i < m_SubTeamElements.size(); ++i) {
        SubTeamElement* e = m_SubTeamElements[i].get();
        // Slots beyond the chosen experts get id 0, so removing a choice empties its slot on the
        // next draw.
        e->m_ID = s && i < s->m_StageData.m_ExpertsID.size() ? s->m_StageData.m_ExpertsID[i] : 0;
        e->m_IsNoNeed = noNeed;
        e->IALoader = IALoader;
        e->SetData();
    }
}

void MainStageUI::SetImageAttr(engine::Image* image, int32_t index) const {
    // Card rows without a matching frame give an index outside the array; the image then keeps its
    // sprite.
    if (!image || index < 0 || index >= static_cast<int32_t>(m_AttrFrames.size())) return;
    if (engine::Image* from = m_AttrFrames[static_cast<size_t>(index)].get()) image->SetSprite(from->sprite());
}

void MainStageUI::SetImageRareFrame(engine::Image* image, int32_t index) const {
    if (!image || index < 0 || index >= static_cast<int32_t>(m_RareFrames.size())) return;
    if (engine::Image* from = m_RareFrames[static_cast<size_t>(index)].get()) image->SetSprite(from->sprite());
}

void MainStageUI::BackToPartner() { BackBtnClick(); }

// --- card list ---

void MainStageUI::InitWindowTeam() {
    ZY_HOTFIX("MainStageUI.InitWindowTeam");
    // The list starts with the first filter and descending order, matching the state that
    // SetWindowTeamFilter and ChangeWindowTeamSort later change.
    m_WindowTeamSortType1 = 0;
    m_WindorTeamSortType2 = ZyType::ESortSequenceType::eSST_Down;
    SetWindowTeamData();
}

// Rebuilds the card list for the present filter, order and team. It runs after each pick as well,
// because the team's cards are passed into the filter and the in-use marks depend on them.
void MainStageUI::SetWindowTeamData() {
    ZY_HOTFIX("MainStageUI.SetWindowTeamData");
    // During an edit the list follows the unsaved team, so a card just placed is marked as in use
    // before anything is sent.
    m_TeamCards = m_IsSelectMode ? m_TempTeamCards : SavedTeam(m_NowTeamID);
    m_WindowTeamData.clear();
    if (DB::IsValid() && DB::Card()) {
        int32_t recommend = 0;
        const auto list = DB::Card()->GetAllCardsAfterFilter(static_cast<ZyType::EFilterTeamType>(m_WindowTeamSortType1),
                                                            m_WindorTeamSortType2, &m_TeamCards, recommend);
        m_RecommendCardID = recommend;
        // These are plain pointers and the returned list is local, so they depend on other owners
        // keeping the cards alive. Rebuild this data before drawing if the card store has changed.
        for (const auto& c : list) m_WindowTeamData.push_back(c.get());
    }
    ScrollView* list = m_TeamList.get();
    if (!list) return;
    // The cells and the data setter are set up once. Later calls just change the length, which
    // keeps the setter from being registered again.
    if (!m_ListMade) {
        m_ListMade = true;
        list->Init<MainStageWindowTeamItem>(static_cast<int>(m_WindowTeamData.size()));
        engine::Ref<MainStageUI> self(this);
        list->RegisterDataSetter([self](int i, ScrollViewCell* cell) { if (self) self->SetMainStageWindowTeamItem(i, cell); });
    } else {
        list->ResizeContent(static_cast<int>(m_WindowTeamData.size()));
    }
    list->SetData();
}

// Supplies one list cell with its card and marks. It changes fields only; the cell's SetView turns
// them into pictures.
void MainStageUI::SetMainStageWindowTeamItem(int index, ScrollViewCell* c) {
    auto* cell = dynamic_cast<MainStageWindowTeamItem*>(c);
    if (!cell) return;
    cell->m_Screen = this;
    cell->IALoader = IALoader;
    if (index < 0 || index >= static_cast<int>(m_WindowTeamData.size())) {
        cell->CardData = nullptr;
        return;
    }
    const ::CardData* card = m_WindowTeamData[static_cast<size_t>(index)];
    cell->CardData = card;
    cell->Index = index;
    cell->m_IsSelect = m_SelectLoc == index;
    cell->m_IsRecommend = card && card->ID == m_RecommendCardID;
    // Cleared first, since the recycled cell may still hold a slot from another card; -1 means the
    // card is not in the team.
    cell->m_UsingLoc = -1;
    for (size_t i = 0; card && i < m_TeamCards.size(); ++i)
        if (m_TeamCards[i] == card->ID) cell->m_UsingLoc = static_cast<int32_t>(i);
    cell->m_IsUsing = cell->m_UsingLoc >= 0;
    // With nothing chosen, any card may be picked first, and none is marked as selected.
    if (m_SelectLoc < 0) {
        cell->m_CanUse = true;
        cell->m_IsSelect = false;
    } else if (m_SelectLoc >= 3) {
        // A pick past index 2 is a card waiting for a place. It may go to one of the first three
        // rows, which stand for the team slots, or be tapped again to drop the choice.
        cell->m_CanUse = index <= 2 || index == m_SelectLoc;
    }
}

// Opens the card list for a team slot from 0 to 2, or moves the choice to another slot if the list
// is already open. It does nothing while experts are being chosen.
void MainStageUI::StartSelectMode(int32_t slot) {
    ZY_HOTFIX("MainStageUI.StartSelectMode", slot);
    if (m_IsSelectSubMode) return;
    if (m_IsSelectMode) {
        // The working copy is left alone here, so changes made before switching slots are kept.
        m_SelectLoc = slot;
    } else {
        m_TempTeamCards = SavedTeam(m_NowTeamID);
        // Pads a short team with empty slots, so {11} becomes {11, 0, 0}. SelectWindowItem indexes
        // slots 0 to 2 directly and depends on this length.
        m_TempTeamCards.resize(3, 0);
        m_IsSelectMode = true;
        m_SelectLoc = slot;
        m_SelectID = slot < static_cast<int32_t>(m_TempTeamCards.size()) ? m_TempTeamCards[static_cast<size_t>(slot)] : 0;
        UIElement::Show(m_WindowTeam, true);
        if (engine::Tween* t = m_WindowTeamTween.get()) {
            // The window's tween runs forward to close, so opening starts at its end and plays it
            // backwards.
            t->SetNormalizedTime(1);
            t->PlayReverse();
        }
    }
    SetPageTeamData();
    SetWindowTeamData();
}

// Works in two steps. With nothing chosen, a tap records the row and card; with a slot or row
// chosen, a tap completes the change and clears the choice. Nothing is sent until ChangeMember.
void MainStageUI::SelectWindowItem(int32_t cardID, int32_t index) {
    ZY_HOTFIX("MainStageUI.SelectWindowItem", cardID, index);
    // ShowTeamCardValue raised this flag. The click that follows a long press is used up here, so
    // looking at a card's values does not also select it.
    if (m_IsLongPress) {
        m_IsLongPress = false;
        return;
    }
    if (m_SelectLoc < 0) {
        m_SelectLoc = index;
        m_SelectID = cardID;
    } else {
        // Tapping the chosen row a second time changes no slot and simply drops the choice.
        if (index != m_SelectLoc) {
            if (m_SelectLoc <= 2) {
                const size_t p = static_cast<size_t>(m_SelectLoc);
                const int32_t previous = m_TempTeamCards[p];
                // Searched before the slot is written; afterwards the search could find the new
                // entry in the target slot itself instead of the card's old place.
                auto it = std::find(m_TempTeamCards.begin(), m_TempTeamCards.end(), cardID);
                m_TempTeamCards[p] = cardID;
                // Swaps when the card is already in the team, so no card fills two slots. With
                // {11, 12, 13}, slot 0 and card 13, slot 0 becomes 13 and slot 2 takes 11, giving
                // {13, 12, 11}.
                if (it != m_TempTeamCards.end() && static_cast<size_t>(it - m_TempTeamCards.begin()) != p) *it = previous;
            } else if (index >= 0 && index <= 2) {
                // Here the card was chosen first and the slot second. Picking card 40 in row 7 and
                // then tapping row 1 puts 40 into slot 1.
                m_TempTeamCards[static_cast<size_t>(index)] = m_SelectID;
            }
        }
        m_SelectLoc = -1;
        m_SelectID = 0;
    }
    // The pages come first for the new totals and colours, then the list for its marks. Both read
    // m_TempTeamCards, which must be final by now.
    SetPageTeamData();
    SetWindowTeamData();
}

void MainStageUI::ShowTeamCardValue(const ::CardData* card) {
    // A panel already open is left as it is, so a repeated long press neither refills it nor
    // raises the flag again.
    if (m_CardValue && m_CardValue->activeSelf()) return;
    for (int32_t k = 1; k <= 4; ++k)
        ShopCommon::SetText(m_CardValues[static_cast<size_t>(k - 1)].get(), engine::Format("{0}", AttrOf(card, k)));
    UIElement::Show(m_CardValue, true);
    // Tells the next SelectWindowItem call to ignore its click.
    m_IsLongPress = true;
}

void MainStageUI::CloseTeamCardValue() { UIElement::Show(m_CardValue, false); }

// Confirms the edited team. It is sent once, and only if some slot differs from the saved one.
void MainStageUI::ChangeMember() {
    ZY_HOTFIX("MainStageUI.ChangeMember");
    const std::vector<int32_t> saved = SavedTeam(m_NowTeamID);
    for (size_t i = 0; i < m_TempTeamCards.size(); ++i) {
        // A slot missing from the saved list counts as 0, so saved {11} and edited {11, 0, 0} are
        // equal and nothing is sent.
        if ((i < saved.size() ? saved[i] : 0) != m_TempTeamCards[i]) {
            SendData::SetTeamMembers(m_NowTeamID, m_TempTeamCards);
            break;
        }
    }
    // The pages are not redrawn here, since the saved team may still be the old one and would
    // flash up. They keep the edited look until the team refresh arrives.
    CloseWindowTeamTweener(false);
}

// Leaves card selection and slides the window out. Cancelling passes true, so the middle page goes
// back to the saved team; the working copy is refilled the next time the list opens.
void MainStageUI::CloseWindowTeamTweener(bool redrawPages) {
    ZY_HOTFIX("MainStageUI.CloseWindowTeamTweener", redrawPages);
    if (!m_IsSelectMode) return;
    // Has to be cleared before SetPageTeamData below, which otherwise would draw the unsaved cards
    // again.
    m_IsSelectMode = false;
    m_SelectLoc = -1;
    m_SelectID = 0;
    // Normally the window is hidden by the tween's end callback. Without a tween it has to be
    // hidden directly.
    if (engine::Tween* t = m_WindowTeamTween.get()) t->PlayForward();
    else CloseWindowTeam();
    if (redrawPages) SetPageTeamData();
}

void MainStageUI::CloseWindowTeam() { UIElement::Show(m_WindowTeam, false); }

void MainStageUI::SetWindowTeamFilter(bool) {
    int32_t key = m_WindowTeamSortType1;
    // Takes the highest toggle that is on. If none is on at the moment of the call, the former
    // filter stays.
    for (int32_t i = 0; i < 5; ++i)
        if (engine::Toggle* t = m_SortToggles[static_cast<size_t>(i)].get(); t && t->isOn()) key = i;
    m_WindowTeamSortType1 = key;
    // A chosen row is a position in the old order and would point at another card after filtering,
    // so the choice is dropped. Edited slots are kept.
    m_SelectLoc = -1;
    m_SelectID = 0;
    SetWindowTeamData();
}

void MainStageUI::ChangeWindowTeamSort(bool on) {
    const ZyType::ESortSequenceType d = on ? ZyType::ESortSequenceType::eSST_Up : ZyType::ESortSequenceType::eSST_Down;
    // Skips rebuilding the list when the direction has not changed.
    if (d == m_WindorTeamSortType2) return;
    m_WindorTeamSortType2 = d;
    SetWindowTeamData();
}

// --- experts ---

void MainStageUI::StartSubSelectMode() {
    ZY_HOTFIX("MainStageUI.StartSubSelectMode");
    // Card selection and expert selection cannot be open together, and a second tap while this
    // window is open has no effect.
    if (m_IsSelectMode || m_IsSelectSubMode) return;
    m_IsSelectSubMode = true;
    UIElement::Show(m_WindowSubTeam, true);
    if (engine::Tween* t = m_WindowSubTeamTween.get()) {
        t->SetNormalizedTime(1);
        t->PlayReverse();
    }
    const StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    // Edits go to this copy. Closing without confirming leaves StageDB untouched, and the next
    // opening starts from the stored choice again.
    m_SubTempIDs = s ? s->m_StageData.m_ExpertsID : std::vector<int32_t>{};
    SetWindowSubTeamData();
}

// Lays out the owned experts, one cell each, and marks those in m_SubTempIDs. It runs again after
// each tap to update the marks.
void MainStageUI::SetWindowSubTeamData() {
    ZY_HOTFIX("MainStageUI.SetWindowSubTeamData");
    // The template is visible only while clones are made from it and is hidden again at the end.
    UIElement::Show(m_SubCellTemplate, true);
    std::vector<int32_t> experts;
    if (DB::IsValid() && DB::Card())
        for (const auto& [id, expert] : DB::Card()->Experts()) experts.push_back(id);
    engine::Ref<MainStageUI> self(this);
    // Covers old cells as well as new experts: with 5 experts and 8 cells, cells 5 to 7 get id 0
    // and switch themselves off. Cells added inside the loop never push the bound past
    // experts.size().
    for (size_t i = 0; i < std::max(experts.size(), m_SubCells.size()); ++i) {
        if (i >= m_SubCells.size()) {
            engine::GameObject* go = Util::NewElement(m_SubCellTemplate.get());
            if (!go) break;
            m_SubCells.push_back(std::make_unique<SubTeamSelectElement>(go));
        }
        SubTeamSelectElement* cell = m_SubCells[i].get();
        cell->m_ID = i < experts.size() ? experts[i] : 0;
        cell->m_IsSelect = std::find(m_SubTempIDs.begin(), m_SubTempIDs.end(), cell->m_ID) != m_SubTempIDs.end();
        cell->IALoader = IALoader;
        cell->OnSelect = [self](int32_t id) { if (self) self->SelectSubMember(id); };
        cell->SetData(static_cast<int32_t>(i));
    }
    UIElement::Show(m_SubCellTemplate, false);
}

// Toggles an expert. A chosen one is removed; a new one joins at the end if fewer than kMaxExperts
// are chosen, and otherwise the tap changes nothing.
void MainStageUI::SelectSubMember(int32_t id) {
    ZY_HOTFIX("MainStageUI.SelectSubMember", id);
    auto it = std::find(m_SubTempIDs.begin(), m_SubTempIDs.end(), id);
    if (it != m_SubTempIDs.end()) m_SubTempIDs.erase(it);
    else if (static_cast<int32_t>(m_SubTempIDs.size()) < kMaxExperts) m_SubTempIDs.push_back(id);
    SetWindowSubTeamData();
}

void MainStageUI::ChangeSubMember() {
    ZY_HOTFIX("MainStageUI.ChangeSubMember");
    // Stored before closing, because the close call redraws the expert slots from StageDB and
    // would show the old choice if the order were reversed.
    if (StageDB* s = DB::IsValid() ? DB::Stage() : nullptr) s->m_StageData.m_ExpertsID = m_SubTempIDs;
    CloseWindowSubTeamTweener();
}

// Shared by cancel, confirm and a tap on the window's own button. It saves nothing itself, so
// without ChangeSubMember the edits are dropped.
void MainStageUI::CloseWindowSubTeamTweener() {
    ZY_HOTFIX("MainStageUI.CloseWindowSubTeamTweener");
    if (!m_IsSelectSubMode) return;
    m_IsSelectSubMode = false;
    if (engine::Tween* t = m_WindowSubTeamTween.get()) t->PlayForward();
    else UIElement::Show(m_WindowSubTeam, false);
    SetSubTeamData();
}

// --- switching teams ---

void MainStageUI::StopPageSwitch() {
    // When a slide is still under way, it is cut short: the waiting routine is stopped and the
    // pages are drawn at once for the team it was heading to. When none is running, nothing is
    // redrawn.
    if (!m_PageSwitch.IsRunning()) return;
    StopRoutine(m_PageSwitch);
    SetPageTeamData();
    m_PageSwitch = engine::RoutineHandle();
}

// Moves to a neighbouring team: step is positive for the next one, otherwise the previous slides
// in. An open card edit is closed without saving; an open expert choice blocks the switch.
void MainStageUI::ChangeTeamSelect(int32_t step) {
    ZY_HOTFIX("MainStageUI.ChangeTeamSelect", step);
    if (NoviceTeachingUIService::IsPlaying.Call(false)) return;
    if (m_IsSelectMode) CloseWindowTeamTweener(true);
    if (m_IsSelectSubMode) return;
    // Must come before m_NowTeamID changes. The redraw inside settles the pages on the present
    // team, so that the new slide starts from the right pictures.
    StopPageSwitch();
    // The second modulo handles stepping back from 0: 0 - 1 gives -1, plus 5 gives 4, and 4 % 5 is
    // 4. Going forward, 4 + 1 gives 0.
    m_NowTeamID = ((m_NowTeamID + step) % kTeams + kTeams) % kTeams;
    if (m_Pages.size() >= 3) {
        // The pages still show the teams around the old one, so the incoming side page already
        // holds the new team and nothing needs drawing before the slide.
        if (step > 0) {
            m_Pages[1]->MiddleToLeft();
            m_Pages[2]->RightToMiddle();
        } else {
            m_Pages[0]->LeftToMiddle();
            m_Pages[1]->MiddleToRight();
        }
    }
    m_PageSwitch = StartRoutine(PageSwitch());
}

// Finishes a switch after its slide. ChangeTeamSelect has already set the new m_NowTeamID, so the
// score helper can follow at once while the pages have to wait.
engine::Routine MainStageUI::PageSwitch() {
    if (ShowHelper()) SetHelperData();
    co_await engine::WaitForSeconds(1.1f);
    // All pages now shift their content by one team and return to their starting pose. The middle
    // page takes over what the side page was showing, so redrawing before the slide is over would
    // break the movement.
    SetPageTeamData();
    if (m_Pages.size() >= 3) {
        // The side pages' cards stay hidden until one of them slides in again.
        m_Pages[0]->Switch(false);
        m_Pages[2]->Switch(false);
    }
    // Clears the handle so that StopPageSwitch finds nothing running after a normal finish.
    m_PageSwitch = engine::RoutineHandle();
}

// --- score helper ---

int32_t MainStageUI::EstimateScore(const Attrs& stage, const Attrs& character, const std::vector<ScoreCard>& cards,
                                   const Attrs& partner, const Attrs& cooperation) {
    using WrapInt::Add;
    using WrapInt::Mul;
    // Attributes are weighted by percentages and summed in three parts: character, team cards and
    // half the partner. For one attribute with stage 120, character 100, a card of 200 with buff
    // 10, cooperation 20 and a partner of 200, the parts are 120, 300 and 140, so the result is
    // 560.
    int32_t total = 0;
    for (size_t k = 0; k < 4; ++k) total = Add(total, Mul(character[k], stage[k]) / 100);
    for (const ScoreCard& c : cards) {
        for (size_t k = 0; k < 4; ++k) {
            // The card's own buff, the stage and the partner's cooperation add up to one
            // percentage. A sum below 0 becomes 0, so a penalty can cancel an attribute's share
            // but not take points away.
            const int32_t w = std::max(Add(Add(c.buff[k], stage[k]), cooperation[k]), 0);
            // Divides each product separately and drops its fraction, so summing first and
            // dividing once could give a slightly different score.
            total = Add(total, Mul(c.base[k], w) / 100);
        }
    }
    int32_t part = 0;
    for (size_t k = 0; k < 4; ++k) part = Add(part, Mul(partner[k], Add(stage[k], cooperation[k])) / 100);
    // The halving is applied to the partner's finished sum, not to each attribute, so at most one
    // rounding happens here.
    return Add(total, part / 2);
}

// The tests go from worst to best and depend on that order. Both lines are percentages: with a
// minimum of 1000, line2 at 80 and line1 at 50, a score of 900 is too low, 1100 almost (880), 1500
// enough (750) and 2500 too high (1250).
MainStageUI::Judgement MainStageUI::Judge(int32_t current, int32_t minimum, double line1, double line2) {
    if (current < minimum) return {ETextIndex::eTI_2255_ScoreTooLow, "<color=#DC3E69FF>"};
    if (current * line2 / 100.0 < minimum) return {ETextIndex::eTI_2258_ScoreAlmost, "<color=#FFE17AFF>"};
    if (current * line1 / 100.0 < minimum) return {ETextIndex::eTI_2257_ScoreEnough, "<color=#3AE4A5FF>"};
    return {ETextIndex::eTI_2256_ScoreTooHigh, "<color=#3AE4A5FF>"};
}

// Gathers the inputs for EstimateScore, then shows score, minimum, verdict and mascot. It uses the
// saved team, so unsaved edits do not move the score; GoNext relies on the two score members set
// here.
void MainStageUI::SetHelperData() {
    ZY_HOTFIX("MainStageUI.SetHelperData");
    const ZyMainMapQueryRow* row = m_Data;
    if (!row) return;
    const Attrs stage{row->m_Attr1Value, row->m_Attr2Value, row->m_Attr3Value, row->m_Attr4Value};
    Attrs character{};
    if (DB::IsValid() && DB::Char())
        for (int32_t k = 1; k <= 4; ++k)
            character[static_cast<size_t>(k - 1)] = DB::Char()->DisplayData().GetAttr(static_cast<EBaseAttrDataType>(k));
    const CardData* partner = Partner();
    // Comes from the partner but is applied to the team cards' weights as well; without a partner
    // it is zero throughout.
    const Attrs cooperation = partner ? BuffDB::GetCooperationBuff(partner->ID) : Attrs{};
    std::vector<ScoreCard> cards;
    const BuffDB* buffs = DB::IsValid() ? DB::Buff() : nullptr;
    for (int32_t id : SavedTeam(m_NowTeamID)) {
        const CardData* card = CardByID(id);
        // Empty slots and unknown cards are left out, so they add nothing to the score.
        if (!card) continue;
        ScoreCard c;
        for (int32_t k = 1; k <= 4; ++k) c.base[static_cast<size_t>(k - 1)] = AttrOf(card, k);
        if (buffs && card->data) c.buff = buffs->GetCardBuff(row->ID(), card->ID, card->data->m_RareType);
        cards.push_back(c);
    }
    Attrs partnerBase{};
    for (int32_t k = 1; k <= 4; ++k) partnerBase[static_cast<size_t>(k - 1)] = AttrOf(partner, k);
    m_CurrentScore = EstimateScore(stage, character, cards, partnerBase, cooperation);
    m_MinScore = row->m_ScoreStar1;
    ShopCommon::SetText(m_MinScoreText.get(), engine::Format(Text(ETextIndex::eTI_2252_MinScore), m_MinScore));
    if (row->m_Event == EStageEventType::eSET_MessageEliminate)
        ShopCommon::SetText(m_HelperTitle.get(), Text(ETextIndex::eTI_2259_LiveHelper));
    // If a parameter cannot be read its line stays 0. A zero line2 then makes a passing score
    // above a positive minimum read as almost enough.
    float l1 = 0, l2 = 0;
    if (const ParameterQueryTable* p = QueryDB::Param()) {
        p->GetFloatValue(EParamIndex::e111_MusicGameJudgeLine1, l1);
        p->GetFloatValue(EParamIndex::e112_MusicGameJudgeLine2, l2);
    }
    const Judgement j = Judge(m_CurrentScore, m_MinScore, l1, l2);
    ShopCommon::SetText(m_Message.get(), Text(j.text));
    ShopCommon::SetText(m_CurrentScoreText.get(), engine::Format(Text(ETextIndex::eTI_2253_CurrentScore),
                                                                 std::string(j.colour) + std::to_string(m_CurrentScore) + "</color>"));
    if (engine::Image* mascot = m_Mascot.get()) {
        // Equality counts as a pass, in line with Judge and with the check in GoNext.
        engine::Image* from = m_CurrentScore >= m_MinScore ? m_Safe.get() : m_Danger.get();
        if (from) mascot->SetSprite(from->sprite());
    }
}

// --- going on ---

void MainStageUI::GoNext() {
    ZY_HOTFIX("MainStageUI.GoNext");
    // Only music stages ask for confirmation when the estimate is below the minimum. The other
    // score-judged type goes straight on, and so do stages without a helper, whose scores are not
    // used.
    if (m_Data && m_Data->m_Event == EStageEventType::eSET_Music && m_CurrentScore < m_MinScore) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_2254_ScoreTooLowToPass,
                              MessageBoxAction(this, [this](const std::any&) { EnterStagePerformance(); }));
        return;
    }
    EnterStagePerformance();
}

// Copies the saved team into the stage data before loading the performance screen. Unsaved edits
// are not included.
void MainStageUI::EnterStagePerformance() {
    ZY_HOTFIX("MainStageUI.EnterStagePerformance");
    if (StageDB* s = DB::IsValid() ? DB::Stage() : nullptr) {
        // Emptied first, so that cards from an earlier attempt are not mixed in with this team.
        s->m_StageData.m_CardIDs.clear();
        for (int32_t id : SavedTeam(m_NowTeamID)) s->m_StageData.m_CardIDs.push_back(id);
    }
    // An existing performance screen is not loaded a second time, whichever path leads here.
    if (!UIManager::IsExistUI(EUI::ui_mainstage_performance)) UIManager::LoadUI(EUI::ui_mainstage_performance, true);
}

// --- automatic team ---

std::array<int32_t, 3> MainStageUI::BestTeam(const std::vector<std::pair<int32_t, Attrs>>& cards, const Attrs& stage) {
    // Kept sorted from best to worst. The entries start as id 0 with score 0, so with fewer than
    // three suitable cards the remaining places come back as empty slots.
    std::array<std::pair<int32_t, int32_t>, 3> places{};  // (id, score)
    for (const auto& [id, base] : cards) {
        int32_t score = 0;
        // The plain weighted sum is enough here, as only the ranking counts; there is no division
        // by 100 as in EstimateScore.
        for (size_t k = 0; k < 4; ++k) score = WrapInt::Add(score, WrapInt::Mul(base[k], stage[k]));
        // A card must beat third place outright. Ties therefore keep the card met first, and a
        // card scoring 0 or less never gets in.
        if (score <= places[2].second) continue;
        // Replaces third place and moves the newcomer up by at most two swaps. With 9, 7 and 5 in
        // place, an 8 replaces the 5 and passes the 7, giving 9, 8, 7.
        places[2] = {id, score};
        if (places[1].second < places[2].second) std::swap(places[1], places[2]);
        if (places[0].second < places[1].second) std::swap(places[0], places[1]);
    }
    return {places[0].first, places[1].first, places[2].first};
}

// Takes the expert who meets the most open demands, then removes him from the pool and his traits
// from the demands. All three lists are changed in the caller. For demands {1, 2} and {5}, an
// expert with 2 and 5 beats one with 1 and leaves {1} and {} open.
int32_t MainStageUI::AutoGetExpert(std::vector<int32_t>& abilities, std::vector<int32_t>& personalities,
                                   std::vector<ExpertTraits>& pool) {
    // The pool's size serves as the mark for no match, as it is never a valid index.
    size_t best = pool.size();
    int32_t bestCount = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        int32_t count = 0;
        for (int32_t a : abilities)
            count += static_cast<int32_t>(std::count(pool[i].abilities.begin(), pool[i].abilities.end(), a));
        for (int32_t p : personalities)
            count += static_cast<int32_t>(std::count(pool[i].personalities.begin(), pool[i].personalities.end(), p));
        // Strictly greater, so the first of several equal experts wins and an expert without a
        // match is never chosen.
        if (count > bestCount) {
            bestCount = count;
            best = i;
        }
    }
    if (best == pool.size()) return 0;
    // A copy is needed: erasing from the pool moves or destroys the original, yet the id is read
    // after that.
    const ExpertTraits winner = pool[best];
    std::erase_if(abilities, [&](int32_t a) {
        return std::find(winner.abilities.begin(), winner.abilities.end(), a) != winner.abilities.end();
    });
    std::erase_if(personalities, [&](int32_t p) {
        return std::find(winner.personalities.begin(), winner.personalities.end(), p) != winner.personalities.end();
    });
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(best));
    return winner.id;
}

// Picks experts one at a time against the demands still open, which favours new coverage over
// repeats. The lists come in by value because AutoGetExpert uses them up.
std::vector<int32_t> MainStageUI::AutoExperts(std::vector<int32_t> abilities, std::vector<int32_t> personalities,
                                              std::vector<ExpertTraits> pool) {
    std::vector<int32_t> out;
    const std::vector<int32_t> zero{0};
    // Two lists that each hold a single 0 mean the stage asks for nothing, so they are treated
    // like empty ones.
    while ((!abilities.empty() || !personalities.empty()) && !(abilities == zero && personalities == zero)) {
        const int32_t id = AutoGetExpert(abilities, personalities, pool);
        // No remaining expert meets an open demand, so further rounds would not help. The result
        // may hold fewer than kMaxExperts ids or none.
        if (id == 0) break;
        out.push_back(id);
        if (static_cast<int32_t>(out.size()) >= kMaxExperts) break;
    }
    return out;
}

void MainStageUI::AutoTeam() {
    ZY_HOTFIX("MainStageUI.AutoTeam");
    Util::CheckMessageBox(ETextIndex::eTI_0_None, ETextIndex::eTI_2162_ConfirmAutoTeam,
                          MessageBoxAction(this, [this](const std::any&) { AutoSetTeam(); }));
}

// Replaces the current team with the three highest-scoring owned cards and chooses fitting
// experts. The cards are sent and return through a team refresh, while the experts are set locally
// at once.
void MainStageUI::AutoSetTeam() {
    ZY_HOTFIX("MainStageUI.AutoSetTeam");
    const ZyMainMapQueryRow* row = m_Data;
    if (!row || !DB::IsValid() || !DB::Card()) return;
    const Attrs stage{row->m_Attr1Value, row->m_Attr2Value, row->m_Attr3Value, row->m_Attr4Value};
    std::vector<std::pair<int32_t, Attrs>> cards;
    for (const auto& [id, card] : DB::Card()->Cards()) {
        Attrs base{};
        for (int32_t k = 1; k <= 4; ++k) base[static_cast<size_t>(k - 1)] = AttrOf(card.get(), k);
        cards.emplace_back(id, base);
    }
    const std::array<int32_t, 3> best = BestTeam(cards, stage);
    // Places left at 0 are sent along as empty slots when fewer than three cards qualify.
    SendData::SetTeamMembers(m_NowTeamID, std::vector<int32_t>(best.begin(), best.end()));
    if (!row->m_AbilityList.empty() || !row->m_PersonalityList.empty()) AutoSetExperts();
    else if (DB::Stage()) DB::Stage()->m_StageData.m_ExpertsID.clear();
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Text(ETextIndex::eTI_2163_AutoTeamComplete));
}

// Overwrites the expert choice in StageDB with the automatic one, even if that is empty, and
// redraws the expert slots.
void MainStageUI::AutoSetExperts() {
    ZY_HOTFIX("MainStageUI.AutoSetExperts");
    const ZyMainMapQueryRow* row = m_Data;
    StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    if (!row || !s) return;
    std::vector<ExpertTraits> pool;
    if (DB::Card())
        for (const auto& [id, expert] : DB::Card()->Experts()) {
            ExpertTraits t;
            t.id = id;
            // An expert without a table row enters the pool with no traits. He can never match and
            // so is never chosen.
            if (const ZyExpertQueryRow* r = expert ? expert->data : nullptr) {
                for (auto a : r->GetAbilitys()) t.abilities.push_back(static_cast<int32_t>(a));
                for (auto p : r->GetPersonalitys()) t.personalities.push_back(static_cast<int32_t>(p));
            }
            pool.push_back(std::move(t));
        }
    // Must be stored before SetSubTeamData, which reads the ids back from StageDB.
    s->m_StageData.m_ExpertsID = AutoExperts(row->m_AbilityList, row->m_PersonalityList, std::move(pool));
    SetSubTeamData();
}
