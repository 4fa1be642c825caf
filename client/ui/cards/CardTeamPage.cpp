/*
 * Runs the team page of the card screen: three side-by-side panels for the previous, current and
 * next team, and a window for picking members. Changing team slides two panels, then a delayed
 * redraw shifts the teams by one and puts the panels back in their resting places. Picking works
 * on m_TempTeamCards, a copy of the stored team; the middle panel previews it, and it is sent only
 * by CardUI::ChangeMember. Cells and slots hold no rules of their own but report taps to the
 * CardUI on the stack. m_IsSelectMode and m_SelectLoc are the state shared by the window, its
 * cells and the panels.
 */
#include "client/common/Shows.h"
#include "client/ui/cards/CardTeamPage.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/common/WrapInt.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/TeamDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/cards/CardDetailUI.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

using EUI = UIName::EUI;

namespace {
// Team IDs run from 0 to 4 and wrap around when the player moves past either end.
constexpr int32_t kTeams = 5;
// Also the border between the two kinds of pick position: values below it are team slots, values
// from it upwards are rows of the pick list.
constexpr int32_t kSlots = 3;

// A missing card or attribute counts as 0, so callers can add and print without checks of their
// own. The callers in use here pass k from 1 to 4.
int32_t AttrOf(const CardData* card, int32_t k) {
    if (!card) return 0;
    const int32_t* v = card->BaseAttr.Find(static_cast<EBaseAttrDataType>(k));
    return v ? *v : 0;
}
// ID 0 stands for an empty slot and is answered without a lookup.
const CardData* HeldCard(int32_t id) {
    if (id == 0 || !DB::IsValid() || !DB::Card()) return nullptr;
    return DB::Card()->GetCardByID(id);
}
// The second picture needs both flags: a card that has evolved but is not set to show it keeps the
// first one. The suffix is the whole format pattern, such as "{0}_2", which picks the size for the
// caller.
std::string IconOf(const CardData& card, const char* suffix) {
    const ZyCardQueryRow* row = card.data;
    if (!row) return {};
    return engine::Format(suffix, card.IsEvolve && card.IsShowEvolve ? row->m_Lv2Icon : row->m_Lv1Icon);
}
// Shows the first `lit` stars, cloning the template under its parent as needed.
void DrawStars(engine::GameObject* templ, std::vector<engine::Ref<engine::GameObject>>& stars, int32_t lit) {
    // The list only grows. Going from 3 stars to 5 clones two more; a later card with 2 hides all
    // five and shows the first two.
    for (auto& s : stars) UIElement::Show(s, false);
    while (static_cast<int32_t>(stars.size()) < lit) {
        engine::GameObject* star = Util::NewElement(templ);
        // Without a new star the size would never reach lit, so leaving here also keeps the loop
        // from running forever.
        if (!star) break;
        stars.emplace_back(star);
    }
    for (int32_t i = 0; i < lit && i < static_cast<int32_t>(stars.size()); ++i) UIElement::Show(stars[static_cast<size_t>(i)], true);
}
CardUI* StackedCardUI() { return UIManager::GetUI<CardUI>(EUI::ui_card); }
}  // namespace

// --- member slot ---

CardUITeamItem::CardUITeamItem(engine::GameObject* go) : m_Item(go) {
    m_Card = UIElement::Get<engine::Image>(go, "img_card");
    m_Frame = UIElement::Get<engine::Image>(go, "img_frame");
    m_Bg = UIElement::Get<engine::Image>(go, "img_bg");
    m_Lv = UIElement::Get<engine::UIText>(go, "txt_lv");
    m_CardName = UIElement::Get<engine::UIText>(go, "txt_name");
    m_CharName = UIElement::Get<engine::UIText>(go, "txt_char");
    for (size_t k = 0; k < 4; ++k)
        m_Values[k] = UIElement::Get<engine::UIText>(go, engine::Format("values/value{0}", k + 1));
    m_StarTemplate = UIElement::Find(go, "stars/star00");
    UIElement::Show(m_StarTemplate, false);
    if (!go) return;
    if (auto* b = go->GetComponent<engine::Button>()) b->onClick.AddListener([this] { ChangeMember(); });
    auto* press = go->GetComponent<LongPress>();
    if (!press) press = go->AddComponent<LongPress>();
    if (press) {
        // A lead time set on the component is kept; half a second is used only where none is set.
        if (press->m_LeadTime <= 0) press->m_LeadTime = 0.5f;
        m_Press = press->AddLongPress([this](const engine::PointerEventData&) { OpenDetail(); });
    }
}

void CardUITeamItem::SetData() {
    // An empty slot or a card no longer held draws nothing.
    const ::CardData* card = m_CardData;
    const ZyCardQueryRow* row = card ? card->data : nullptr;
    if (!row) return;
    ShopCommon::LoadIcon(IALoader, m_Card.get(), IconOf(*card, "{0}_2"));
    Shows::CardArt(m_Card.get(), card->data);
    ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type1)));
    ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type2, card));
    ShopCommon::SetText(m_CardName.get(), row->m_Name);
    std::string charName;
    // The character is found by the card's type and character number together. Without a match the
    // name is set to empty, which clears that of the card shown before.
    if (const CharQueryTable* chars = QueryDB::Char())
        if (const ZyCharQueryRow* c = chars->GetDataByGroupID(row->m_CardType, row->m_CharTypeNum)) charName = c->m_Name;
    ShopCommon::SetText(m_CharName.get(), charName);
    ShopCommon::SetText(m_Lv.get(), engine::Format(UIText(ETextIndex::eTI_232_LvValue), card->Lv));
    for (int32_t k = 1; k <= 4; ++k) ShopCommon::SetText(m_Values[static_cast<size_t>(k - 1)].get(), std::to_string(AttrOf(card, k)));
    DrawStars(m_StarTemplate.get(), m_Stars, card->Star);
}

void CardUITeamItem::ChangeMember() {
    ZY_HOTFIX("CardUITeamItem.ChangeMember", m_Loc);
    // Taps count only while the card screen is on top. The slot number is passed on, and CardUI
    // decides whether that opens the window or just moves the selection.
    if (CardUI* ui = StackedCardUI(); ui && UIManager::IsTopUI(EUI::ui_card)) ui->StartSelectMode(m_Loc);
}

void CardUITeamItem::OpenDetail() {
    ZY_HOTFIX("CardUITeamItem.OpenDetail", m_Loc);
    if (!m_CardData || UIManager::IsExistUI(EUI::ui_card_detail)) return;
    // The callback keeps the ID and looks the card up again when the screen has loaded, because
    // the pointer held now may no longer be valid by then.
    const int32_t id = m_CardData->ID;
    UIManager::LoadUI<CardDetailUI>(EUI::ui_card_detail, false, [id](CardDetailUI* ui) {
        ui->cardData = DB::IsValid() && DB::Card() ? DB::Card()->GetCardByID(id) : nullptr;
        UIManager::SetUI(ui);
    });
}

CardUITeam::CardUITeam(engine::GameObject* go) {
    // The slots are named from one with two digits, so i = 1 finds "card01" and i = 3 finds
    // "card03".
    for (int32_t i = 1; i <= kSlots; ++i)
        m_Items.push_back(std::make_unique<CardUITeamItem>(UIElement::Find(go, engine::Format("card{0:00}", i))));
}

void CardUITeam::SetData(const std::vector<int32_t>& ids, ILoadAdapter* loader) {
    m_TeamCards = ids;
    for (size_t i = 0; i < m_Items.size(); ++i) {
        CardUITeamItem* item = m_Items[i].get();
        item->IALoader = loader;
        // A list shorter than the slots is filled up with ID 0: for two IDs the third slot gets no
        // card. IDs beyond the last slot are not shown.
        item->m_CardData = HeldCard(i < ids.size() ? ids[i] : 0);
        item->m_Loc = static_cast<int32_t>(i);
        item->SetData();
    }
}

// --- panel ---

CardTeamPage::CardTeamPage(engine::GameObject* go, ILoadAdapter* loader, int32_t pageIndex)
    : m_Loader(loader), m_PageIndex(pageIndex), m_Go(go) {
    // The four moves are the panel's own tweens, in the order right, back from the
    // right, left, back from the left.
    std::vector<engine::Tween*> tweens;
    if (go) go->GetComponents<engine::Tween>(tweens);
    engine::Ref<engine::Tween>* slots[] = {&m_MiddleToRight, &m_RightToMiddle, &m_MiddleToLeft, &m_LeftToMiddle};
    // If the panel has fewer than four tweens, the remaining references stay empty, and Reset and
    // Play skip them.
    for (size_t i = 0; i < 4 && i < tweens.size(); ++i) *slots[i] = tweens[i];
    m_TeamName = UIElement::Get<engine::UIText>(go, "name_area/team_name");
    if (auto* b = UIElement::Get<engine::Button>(go, "name_area/team_name")) b->onClick.AddListener([] {});
    for (size_t k = 0; k < 4; ++k)
        m_AttrTexts[k] = UIElement::Get<engine::UIText>(go, engine::Format("attr_area/attr0{0}/number", k + 1));
    m_TalkBg = UIElement::Get<engine::Image>(go, "talk_area/bubble");
    static constexpr const char* kShapes[] = {"talk_area/shapes/left", "talk_area/shapes/middle", "talk_area/shapes/right"};
    for (size_t i = 0; i < 3; ++i) m_TalkShapes[i] = UIElement::Get<engine::Image>(go, kShapes[i]);
    m_Talk = UIElement::Get<engine::UIText>(go, "talk_area/bubble/txt_talk");
    static constexpr const char* kControls[] = {"talk_area", "team_area", "attr_area", "name_area"};
    for (size_t i = 0; i < 4; ++i) m_Controls[i] = UIElement::Find(go, kControls[i]);
    m_CardUITeam = std::make_unique<CardUITeam>(UIElement::Find(go, "team_area"));
}

// Redraws the whole panel for one team. With isTemp the members come from ids, the unsaved pick;
// otherwise ids is ignored and the stored team is read.
void CardTeamPage::SetData(int32_t teamID, bool isTemp, const std::vector<int32_t>& ids) {
    ZY_HOTFIX("CardTeamPage.SetData", teamID, isTemp);
    m_TeamID = teamID;
    const TeamData* stored = DB::IsValid() && DB::Team() ? DB::Team()->GetTeamData(teamID) : nullptr;
    const std::vector<int32_t> members = isTemp ? ids : (stored ? stored->GetTeamIDList() : std::vector<int32_t>{});
    m_CardUITeam->SetData(members, m_Loader);
    ShopCommon::SetText(m_TeamName.get(), engine::Format(UIText(ETextIndex::eTI_2095_TeamNum), teamID + 1));
    for (int32_t k = 1; k <= 4; ++k) {
        int32_t sum = 0;
        // The total is built from the cards themselves, so it also works for an unsaved team.
        // Empty slots and cards no longer held add 0.
        for (int32_t id : members) sum = WrapInt::Add(sum, AttrOf(HeldCard(id), k));
        engine::UIText* t = m_AttrTexts[static_cast<size_t>(k - 1)].get();
        if (!t) continue;
        t->SetText(std::to_string(sum));
        engine::Color c{1, 1, 1, 1};
        // Only a preview is coloured, against the stored team's value: with 100 stored, a total of
        // 120 turns green, 80 red, and 100 stays white.
        if (isTemp && stored) {
            const int32_t saved = stored->GetTeamAttr(static_cast<EBaseAttrDataType>(k));
            if (sum > saved) c = {0.2f, 0.9f, 0.3f, 1};
            else if (sum < saved) c = {1, 0.25f, 0.25f, 1};
        }
        t->SetColor(c);
    }
    // The side panels draw a new index at each redraw. The middle panel keeps its own once set, so
    // the speaker does not change with every pick; ChangeTeamSelect hands it the index of the
    // panel that slid in.
    if (m_TalkIndex == -1 || m_PageIndex != 1) m_TalkIndex = engine::Random::Range(0, 3);
    if (engine::Image* bg = m_TalkBg.get())
        if (engine::Image* shape = m_TalkShapes[static_cast<size_t>(m_TalkIndex)].get()) bg->SetSprite(shape->sprite());
    // The same index chooses the bubble shape and the member who talks. With two members and index
    // 2 the ID becomes 0, so there is no speaker.
    const CardData* speaker = HeldCard(static_cast<size_t>(m_TalkIndex) < members.size() ? members[static_cast<size_t>(m_TalkIndex)] : 0);
    if (speaker && speaker->data) ShopCommon::SetText(m_Talk.get(), speaker->data->m_MsgStr);
    // Comes with each redraw, so that a panel moved by a slide returns to its resting place
    // together with its new content.
    ResetTweener();
}

// Rewinds the move and leaves it switched off, which parks the panel at the start of that move.
// Play does the same but leaves the tween running.
void CardTeamPage::Reset(engine::Tween* t) {
    if (!t) return;
    t->SetEnabled(true);
    t->SetNormalizedTime(0);
    t->SetDirection(engine::Tween::Direction::Forward);
    t->SetEnabled(false);
}

void CardTeamPage::Play(engine::Tween* t) {
    if (!t) return;
    t->SetNormalizedTime(0);
    t->SetDirection(engine::Tween::Direction::Forward);
    t->SetEnabled(true);
}

// A panel rests where its own moves begin: the left one at the start of left-to-middle, the right
// one at the start of right-to-middle, and the middle one at the start of both its exits. The side
// panels also hide their controls until they slide in.
void CardTeamPage::ResetTweener() {
    switch (m_PageIndex) {
        case 0:
            Reset(m_LeftToMiddle.get());
            ShowControls(false);
            break;
        case 1:
            Reset(m_MiddleToLeft.get());
            Reset(m_MiddleToRight.get());
            break;
        default:
            Reset(m_RightToMiddle.get());
            ShowControls(false);
            break;
    }
}

void CardTeamPage::MiddleToRight() {
    ResetTweener();
    Play(m_MiddleToRight.get());
}
void CardTeamPage::RightToMiddle() {
    ResetTweener();
    Play(m_RightToMiddle.get());
    // Has to follow ResetTweener, which hides the controls of a side panel; the other way round
    // the panel would arrive without them.
    ShowControls(true);
}
void CardTeamPage::MiddleToLeft() {
    ResetTweener();
    Play(m_MiddleToLeft.get());
}
void CardTeamPage::LeftToMiddle() {
    ResetTweener();
    Play(m_LeftToMiddle.get());
    ShowControls(true);
}
void CardTeamPage::ShowControls(bool on) {
    for (auto& c : m_Controls) UIElement::Show(c, on);
}

// --- pick cell ---

void CardWindowTeamItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Card = UIElement::Get<engine::Image>(go, "img_bg/img_card");
    m_Bg = UIElement::Get<engine::Image>(go, "img_bg/img_bg");
    m_Frame = UIElement::Get<engine::Image>(go, "img_frame");
    m_Attr = UIElement::Get<engine::Image>(go, "img_attr");
    m_Lv = UIElement::Get<engine::UIText>(go, "txt_lv");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Using = UIElement::Find(go, "img_bg/using");
    m_UsingText = UIElement::Get<engine::UIText>(go, "img_bg/using/txt_using");
    m_CantUse = UIElement::Find(go, "img_bg/cantuse");
    m_Select = UIElement::Find(go, "select");
    m_Recommend = UIElement::Find(go, "e0007");
    m_StarTemplate = UIElement::Find(go, "stars/star00");
    UIElement::Show(m_StarTemplate, false);
    if (!go) return;
    // With a LongPress the tap is taken from that component too, so tap and hold are told apart in
    // one place. A plain Button is the fallback and gives the tap only.
    if (auto* press = go->GetComponent<LongPress>()) {
        m_Click = press->AddClick([this](const engine::PointerEventData&) { Select(); });
        m_Press = press->AddLongPress([this](const engine::PointerEventData&) {
            CardUI* ui = StackedCardUI();
            if (ui && CardData && UIManager::IsTopUI(EUI::ui_card)) ui->ShowTeamCardValue(CardData);
        });
        m_PressEnd = press->AddLongPressEnd([this](const engine::PointerEventData&) {
            CardUI* ui = StackedCardUI();
            if (ui && CardData && UIManager::IsTopUI(EUI::ui_card)) ui->CloseTeamCardValue();
        });
    } else if (auto* b = go->GetComponent<engine::Button>()) {
        b->onClick.AddListener([this] { Select(); });
    }
}

void CardWindowTeamItem::SetView() {
    ScrollViewCell::SetView();
    const ::CardData* card = CardData;
    if (!card) {
        Sleep();
        return;
    }
    if (engine::GameObject* go = gameObject()) go->SetName(std::to_string(Index));
    if (const ZyCardQueryRow* row = card->data) {
        ShopCommon::LoadIcon(IALoader, m_Card.get(), IconOf(*card, "{0}_1"));
        Shows::CardArt(m_Card.get(), card->data);
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
        ShopCommon::LoadIcon(IALoader, m_Attr.get(), Util::GetBaseAttrDataTypeIcon(row->m_MaxType));
        ShopCommon::SetText(m_Name.get(), row->m_Name);
    }
    ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    ShopCommon::SetText(m_Lv.get(), engine::Format(UIText(ETextIndex::eTI_232_LvValue), card->Lv));
    DrawStars(m_StarTemplate.get(), m_Stars, card->Star);
    UIElement::Show(m_Select, m_IsSelect);
    UIElement::Show(m_Recommend, m_IsRecommend);
    UIElement::Show(m_Using, m_IsUsing);
    UIElement::Show(m_CantUse, !m_CanUse);
    // The slot counts from 0 but is shown from 1, so slot 1 is written as 2. Without a known slot
    // the general wording is used.
    ShopCommon::SetText(m_UsingText.get(), m_IsUsing && m_UsingLoc >= 0
                                               ? engine::Format(UIText(ETextIndex::eTI_603_TeamingNum), m_UsingLoc + 1)
                                               : UIText(ETextIndex::eTI_602_Teaming));
    Wakeup();
}

void CardWindowTeamItem::Select() {
    ZY_HOTFIX("CardWindowTeamItem.Select", Index);
    CardUI* ui = StackedCardUI();
    // A cell marked as not usable ignores the tap. Index goes along because CardUI needs the row
    // to tell a card outside the team from the others.
    if (!m_CanUse || !CardData || !ui || !UIManager::IsTopUI(EUI::ui_card)) return;
    ui->SelectWindowItem(CardData->ID, Index);
}

// --- the screen's team operations ---

std::vector<int32_t> CardUI::StoredTeam(int32_t teamID) const {
    // The caller gets a copy it may change freely; an unknown team gives an empty list, not one
    // padded with zeros.
    const TeamData* team = DB::IsValid() && DB::Team() ? DB::Team()->GetTeamData(teamID) : nullptr;
    return team ? team->GetTeamIDList() : std::vector<int32_t>{};
}

void CardUI::GetTeamChilds() {
    engine::GameObject* root = gameObject();
    // The callbacks below hold this reference and test it before use, so one that fires after the
    // screen has gone does nothing.
    engine::Ref<CardUI> self(this);
    static constexpr const char* kPanels[] = {"screen/page_team/team/previous_team", "screen/page_team/team/current_team",
                                              "screen/page_team/team/next_team"};
    for (int32_t i = 0; i < 3; ++i)
        if (engine::GameObject* go = UIElement::Find(root, kPanels[i]))
            m_CardTeamPages.push_back(std::make_unique<CardTeamPage>(go, IALoader, i));
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/page_team/btn_prev"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->PrevTeam(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/page_team/btn_next"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->NextTeam(); });
    if (auto* swipe = UIElement::Get<SlideActionDetect>(root, "screen/page_team/team")) {
        // The content follows the finger: a swipe to the right brings in the panel on the left,
        // the previous team.
        swipe->m_EventSlideRightEnd = [self] { if (self) self->PrevTeam(); };
        swipe->m_EventSlideLeftEnd = [self] { if (self) self->NextTeam(); };
    }
    m_WindowTeam = UIElement::Find(root, "window_team");
    UIElement::Show(m_WindowTeam, false);
    m_WindowTeamTween = UIElement::Get<engine::Tween>(root, "window_team/window");
    if (engine::Tween* t = m_WindowTeamTween.get()) {
        t->SetEnabled(false);
        // Forward is the closing direction of this tween, so its end is the moment to hide the
        // window. StartSelectMode opens by playing it in reverse.
        t->onForwardEnd.AddListener([self] { if (self) self->CloseWindowTeam(); });
    }
    if (auto* b = UIElement::Get<engine::Button>(root, "window_team/window/btn_cancel"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->CloseWindowTeamTweener(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window_team/window/btn_ok"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->ChangeMember(); });
    for (size_t i = 0; i < m_SortToggles.size(); ++i) {
        m_SortToggles[i] = UIElement::Get<engine::Toggle>(root, engine::Format("window_team/window/select01/toggle0{0}", i + 1));
        if (engine::Toggle* t = m_SortToggles[i].get())
            t->onValueChanged.AddListener([self](bool on) { if (self) self->SetWindowTeamFilter(on); });
    }
    if (auto* t = UIElement::Get<engine::Toggle>(root, "window_team/window/select02"))
        t->onValueChanged.AddListener([self](bool on) { if (self) self->ChangeWindowTeamSort(on); });
    m_CardValue = UIElement::Find(root, "window_team/window/cardvalue");
    UIElement::Show(m_CardValue, false);
    for (size_t k = 0; k < 4; ++k)
        m_CardValues[k] = UIElement::Get<engine::UIText>(root, engine::Format("window_team/window/cardvalue/value{0}", k + 1));
    m_TempTeamCards.clear();
    m_TeamCards = StoredTeam(m_NowTeamID);
    m_TeamList = UIElement::Get<ScrollView>(root, "window_team/window/scrollview");
    if (ScrollView* list = m_TeamList.get()) {
        // SetWindowTeamData leaves the list alone until this is set, since resizing needs a list
        // that has been through Init.
        m_TeamListMade = true;
        list->Init<CardWindowTeamItem>(static_cast<int>(m_WindowTeamData.size()));
        list->RegisterDataSetter([self](int i, ScrollViewCell* cell) { if (self) self->SetCardWindowTeamItem(i, cell); });
    }
}

void CardUI::SetPageTeamData() {
    ZY_HOTFIX("CardUI.SetPageTeamData");
    // Adding 4 modulo 5 is one step back without a negative value: team 0 gives 4 on the left and
    // 1 on the right, team 4 gives 3 and 0.
    const int32_t teams[] = {(m_NowTeamID + 4) % kTeams, m_NowTeamID, (m_NowTeamID + 1) % kTeams};
    // Only the middle panel may show the unsaved pick; its neighbours read their stored teams and
    // ignore the list passed in.
    for (size_t i = 0; i < m_CardTeamPages.size() && i < 3; ++i)
        m_CardTeamPages[i]->SetData(teams[i], i == 1 && m_IsSelectMode, m_TempTeamCards);
}

void CardUI::ChangeTeamSelect(int32_t step) {
    ZY_HOTFIX("CardUI.ChangeTeamSelect", step);
    if (m_Page != static_cast<int32_t>(ECardUIPageType::ENP_Team)) return;
    // Changing team ends picking, and picks that were not sent are dropped. This runs before
    // m_NowTeamID changes, so its redraw still belongs to the old team.
    CloseWindowTeamTweener();
    // A slide is still waiting for its redraw. It is done at once, so that all three panels show
    // the right teams before the next slide starts.
    if (m_PageSwitch.IsRunning()) {
        StopRoutine(m_PageSwitch);
        m_PageSwitch = engine::RoutineHandle();
        SetPageTeamData();
    }
    // The second modulo covers steps larger than a full round. Step -1 from team 0 gives 4; step
    // -7 gives -2 after the first modulo, then 3.
    m_NowTeamID = ((m_NowTeamID + step + kTeams) % kTeams + kTeams) % kTeams;
    if (m_CardTeamPages.size() >= 3) {
        if (step > 0) {
            m_CardTeamPages[1]->MiddleToLeft();
            // The middle panel will show the arriving team after the delayed redraw, so it takes
            // over that panel's index now and the same slot goes on talking.
            m_CardTeamPages[1]->SetTalkIndex(m_CardTeamPages[2]->TalkIndex());
            m_CardTeamPages[2]->RightToMiddle();
        } else {
            m_CardTeamPages[0]->LeftToMiddle();
            m_CardTeamPages[1]->MiddleToRight();
            m_CardTeamPages[1]->SetTalkIndex(m_CardTeamPages[0]->TalkIndex());
        }
    }
    m_PageSwitch = StartRoutine(PageSwitch());
}

engine::Routine CardUI::PageSwitch() {
    // The wait gives the slide time to play. The redraw after it moves the new team into the
    // middle panel and returns the panels to rest, so an earlier redraw would cut the move short.
    co_await engine::WaitForSeconds(1.1f);
    m_PageSwitch = engine::RoutineHandle();
    SetPageTeamData();
}

void CardUI::StartSelectMode(int32_t slot) {
    ZY_HOTFIX("CardUI.StartSelectMode", slot);
    if (m_IsSelectMode) {
        // The window is already open: only the target slot changes, and the picks made so far are
        // kept.
        m_SelectLoc = slot;
    } else {
        m_TempTeamCards = StoredTeam(m_NowTeamID);
        // Padded with empty slots, so that each slot can be shown and written even if the stored
        // team is shorter.
        m_TempTeamCards.resize(kSlots, 0);
        m_IsSelectMode = true;
        m_SelectLoc = slot;
        UIElement::Show(m_WindowTeam, true);
        if (engine::Tween* t = m_WindowTeamTween.get()) {
            // The window starts in its closed position, the end of the closing move, and runs back
            // to the open one.
            t->SetNormalizedTime(1);
            t->SetDirection(engine::Tween::Direction::Reverse);
            t->SetEnabled(true);
        }
    }
    SetWindowTeamData();
}

void CardUI::SetWindowTeamData() {
    ZY_HOTFIX("CardUI.SetWindowTeamData");
    // The list marks members from this copy, which is the unsaved pick while picking and the
    // stored team otherwise.
    m_TeamCards = m_IsSelectMode ? m_TempTeamCards : StoredTeam(m_NowTeamID);
    m_WindowTeamData.clear();
    m_WindowTeamHold.clear();
    int32_t recommend = 0;
    if (DB::IsValid() && DB::Card())
        m_WindowTeamHold = DB::Card()->GetAllCardsAfterFilter(static_cast<CardDB::EFilterTeamType>(m_WindowTeamSortType1),
                                                              m_WindorTeamSortType2, &m_TeamCards, recommend);
    m_RecommendCardID = recommend;
    // The cells work with plain pointers; m_WindowTeamHold keeps the cards behind them alive, so
    // both lists are always refilled together.
    for (const auto& c : m_WindowTeamHold) m_WindowTeamData.push_back(c.get());
    if (ScrollView* list = m_TeamList.get(); list && m_TeamListMade) {
        list->ResizeContent(static_cast<int>(m_WindowTeamData.size()));
        list->SetData();
    }
}

// Puts slots and list rows on one number line. A card in slot 1 gives 1 whatever its row; a card
// outside the team in row 4 gives 3 + 4 = 7. ID 0 is not searched for, or it would match an empty
// slot.
int32_t CardUI::PickPosition(const std::vector<int32_t>& team, int32_t cardID, int32_t row) {
    if (cardID != 0)
        for (size_t i = 0; i < team.size() && i < static_cast<size_t>(kSlots); ++i)
            if (team[i] == cardID) return static_cast<int32_t>(i);
    return kSlots + row;
}

void CardUI::SetCardWindowTeamItem(int index, ScrollViewCell* c) {
    auto* cell = dynamic_cast<CardWindowTeamItem*>(c);
    if (!cell) return;
    if (index < 0 || index >= static_cast<int>(m_WindowTeamData.size())) {
        // Without a card the cell goes to sleep in its SetView.
        cell->CardData = nullptr;
        return;
    }
    const ::CardData* card = m_WindowTeamData[static_cast<size_t>(index)];
    cell->IALoader = IALoader;
    cell->CardData = card;
    cell->Index = index;
    const int32_t position = PickPosition(m_TeamCards, card->ID, index);
    cell->m_IsSelect = m_SelectLoc >= 0 && m_SelectLoc == position;
    cell->m_IsRecommend = card->ID == m_RecommendCardID;
    auto it = std::find(m_TeamCards.begin(), m_TeamCards.end(), card->ID);
    cell->m_IsUsing = it != m_TeamCards.end();
    cell->m_UsingLoc = cell->m_IsUsing ? static_cast<int32_t>(it - m_TeamCards.begin()) : -1;
    // With nothing or a slot selected, every card can be tapped. With a list card selected, say
    // position 7, only that card, to take the selection back, and the team's members, to be
    // replaced by it, remain usable.
    cell->m_CanUse = m_SelectLoc < kSlots || m_SelectLoc == position || position < kSlots;
}

// Carries out a pick made in two taps, in either order: slot then card, or card then member. It
// works only on its arguments, and the second tap always ends the selection.
void CardUI::ApplyPick(std::vector<int32_t>& team, int32_t& selectLoc, int32_t& selectID, int32_t cardID,
                       int32_t position) {
    if (team.size() < static_cast<size_t>(kSlots)) team.resize(kSlots, 0);
    if (selectLoc < 0) {
        // First tap: it is only remembered. The card ID is kept as well, because a row number
        // alone would not tell which card to put in later.
        selectLoc = position;
        selectID = cardID;
        return;
    }
    const int32_t s = selectLoc;
    // Tapping the selected position again changes nothing and just clears the selection.
    if (position != s) {
        if (s < kSlots) {
            int32_t j = -1;
            for (int32_t i = 0; i < kSlots; ++i)
                if (team[static_cast<size_t>(i)] == cardID) j = i;
            const int32_t old = team[static_cast<size_t>(s)];
            team[static_cast<size_t>(s)] = cardID;
            // A card already in the team trades places, so it cannot appear twice: with {11, 22,
            // 33}, slot 0 selected and card 33 tapped, the result is {33, 22, 11}. An empty slot
            // trades its 0 in the same way.
            if (j >= 0 && j != s) team[static_cast<size_t>(j)] = old;
        } else if (position < kSlots) {
            // The list card was tapped first and now replaces the member: with {11, 22, 33}, card
            // 44 selected and slot 1 tapped, the result is {11, 44, 33}. Only this branch reads
            // selectID, so StartSelectMode need not set it.
            team[static_cast<size_t>(position)] = selectID;
        }
    }
    selectLoc = -1;
}

void CardUI::SelectWindowItem(int32_t cardID, int32_t row) {
    ZY_HOTFIX("CardUI.SelectWindowItem", cardID, row);
    // ShowTeamCardValue sets this flag, and the next tap is swallowed, so that holding a cell to
    // see its values does not also pick the card.
    if (m_IsLongPress) {
        m_IsLongPress = false;
        return;
    }
    // The position is worked out from the unsaved team, the one being changed, so a card picked a
    // moment ago already counts as a member.
    ApplyPick(m_TempTeamCards, m_SelectLoc, m_SelectID, cardID, PickPosition(m_TempTeamCards, cardID, row));
    SetPageTeamData();
    SetWindowTeamData();
}

void CardUI::ShowTeamCardValue(const ::CardData* card) {
    // While the value panel is open, a further long press neither refills it nor sets the flag
    // again.
    if (!card || (m_CardValue && m_CardValue->activeSelf())) return;
    m_IsLongPress = true;
    UIElement::Show(m_CardValue, true);
    for (int32_t k = 1; k <= 4; ++k) ShopCommon::SetText(m_CardValues[static_cast<size_t>(k - 1)].get(), std::to_string(AttrOf(card, k)));
}

void CardUI::CloseTeamCardValue() {
    if (m_CardValue && m_CardValue->activeSelf()) UIElement::Show(m_CardValue, false);
}

void CardUI::SetWindowTeamFilter(bool) {
    // The value passed in is ignored, since a change may report a toggle going off as well as one
    // going on. The toggles are read instead, and the index of the one that is on becomes the
    // filter.
    for (size_t i = 0; i < m_SortToggles.size(); ++i)
        if (engine::Toggle* t = m_SortToggles[i].get(); t && t->isOn()) m_WindowTeamSortType1 = static_cast<int32_t>(i);
    // A selected list card is remembered by its row, and after filtering that row may hold another
    // card.
    ResetSelect();
    SetWindowTeamData();
}

void CardUI::ChangeWindowTeamSort(bool isOn) {
    const auto d = isOn ? CardDB::ESortSequenceType::eSST_Up : CardDB::ESortSequenceType::eSST_Down;
    // An unchanged direction needs no new query and no redraw of the list.
    if (d == m_WindorTeamSortType2) return;
    m_WindorTeamSortType2 = d;
    SetWindowTeamData();
}

void CardUI::ChangeMember() {
    ZY_HOTFIX("CardUI.ChangeMember");
    // Sent also when nothing changed: the server's answer redraws the team.
    SendData::SetTeamMembers(m_NowTeamID, m_TempTeamCards);
    // Ends picking, so the middle panel goes back to the team as stored rather than keeping the
    // preview.
    CloseWindowTeamTweener();
}

void CardUI::CloseWindowTeamTweener() {
    ZY_HOTFIX("CardUI.CloseWindowTeamTweener");
    // Lets callers close without asking first: ChangeTeamSelect calls this for each change of
    // team, whether or not the window is open.
    if (!m_IsSelectMode) return;
    // Cleared before the redraw at the end, which reads it to choose between the preview and the
    // stored team.
    m_IsSelectMode = false;
    m_SelectLoc = -1;
    // With a tween the window stays visible until the forward move ends and its listener hides it;
    // without one it is hidden at once.
    if (engine::Tween* t = m_WindowTeamTween.get()) {
        t->SetDirection(engine::Tween::Direction::Forward);
        t->SetEnabled(true);
    } else {
        CloseWindowTeam();
    }
    SetPageTeamData();
}

void CardUI::CloseWindowTeam() { UIElement::Show(m_WindowTeam, false); }
