/*
 * Lets the player choose a fixed number of partners for a story event, or shows the partners once
 * they are set. SetData picks between the two pages from the stored record; the scroll lists then
 * get their rows from m_Friends, m_Strangers and m_Partners through one data setter. The choice
 * lives in the screen's m_SelectPartners: rows look themselves up there when drawn and change it
 * through UpdatePartner. SetPartners sends a full choice to the server, and the page is redrawn
 * when Refresh receives eER_UpdatePlotActivity.
 */
#include "client/ui/events/PlotActivityPartnerUI.h"

#include <algorithm>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlotActivityDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

// The list's rows shown again from the top with `count` rows.
void Show(ScrollView* list, size_t count) {
    if (!list) return;
    list->ResizeContent(0);
    list->ResizeContent(static_cast<int>(count));
    list->SetData();
}

}  // namespace

// Finds the cell's elements and adds its toggle listener. One cell may show different rows over
// time, so the listener calls UpdatePartner, which reads m_ID at the moment of the click.
void PlotActivityPartnerPartnerItem::Init(engine::GameObject* row) {
    ScrollViewCell::Init(row);
    m_Row = row;
    m_CardBackgroundImage = UIElement::Get<engine::Image>(row, "card/bg");
    m_CardImage = UIElement::Get<engine::Image>(row, "card/image");
    m_CardAttrImage = UIElement::Get<engine::Image>(row, "card/attr");
    m_CardFrameImage = UIElement::Get<engine::Image>(row, "card/frame");
    m_CardLevelText = UIElement::Get<engine::UIText>(row, "card/level");
    m_Star = UIElement::Find(row, "card/stars/star");
    m_AvatarImage = UIElement::Get<engine::Image>(row, "avatar");
    m_LevelText = UIElement::Get<engine::UIText>(row, "level");
    m_NameText = UIElement::Get<engine::UIText>(row, "name");
    m_ScoreText = UIElement::Get<engine::UIText>(row, "score");
    m_GreetingText = UIElement::Get<engine::UIText>(row, "greeting");
    m_LastLoginText = UIElement::Get<engine::UIText>(row, "login");
    m_Toggle = UIElement::Get<engine::Toggle>(row, "toggle");
    if (engine::Toggle* t = m_Toggle.get()) t->onValueChanged.AddListener([this](bool on) { UpdatePartner(on); });
}

// Draws a card that is either a friend's main card or one built from partner data. If the card has
// no table row, the images keep what they had and only level and stars are written.
void PlotActivityPartnerPartnerItem::DrawCard(const CardData& card, bool friendAttr) {
    const ZyCardQueryRow* row = card.data;
    if (row) {
        EventCommon::LoadIcon(m_IALoader, m_CardBackgroundImage.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, &card));
        EventCommon::LoadIcon(m_IALoader, m_CardImage.get(), (card.IsEvolve ? row->m_Lv2Icon : row->m_Lv1Icon) + "_5");
        Shows::CardArt(m_CardImage.get(), row);
        EventCommon::LoadIcon(m_IALoader, m_CardAttrImage.get(),
                              friendAttr ? Util::GetAttributeTypeIcon(EBaseAttrIconType::eBAIT_Friend, row->m_MaxType)
                                         : Util::GetBaseAttrDataTypeIcon(row->m_MaxType));
        EventCommon::LoadIcon(m_IALoader, m_CardFrameImage.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type4)));
    }
    EventCommon::SetText(m_CardLevelText.get(), engine::Format("{0}", card.Lv));
    // A negative star count is taken as 0, so that the conversion to size_t does not turn it into
    // a huge number.
    const size_t n = static_cast<size_t>(std::max(0, card.Star));
    // Star objects are added when needed and otherwise shown or hidden: after a 5-star card, a
    // 3-star card keeps all five and hides the last two. Without a template, or when cloning
    // fails, the loop ends with fewer stars.
    while (m_Stars.size() < n && m_Star) {
        engine::GameObject* go = ShopCommon::CloneCell(m_Star.get());
        if (!go) break;
        m_Stars.emplace_back(go);
    }
    for (size_t i = 0; i < m_Stars.size(); ++i) UIElement::Show(m_Stars[i], i < n);
}

void PlotActivityPartnerPartnerItem::DrawPlayer(int32_t icon, bool evolved, int32_t level, const std::string& name,
                                                const std::string& greeting, int32_t lastLogin) {
    const std::string avatar = EventCommon::AvatarIcon(icon, evolved);
    if (!avatar.empty()) EventCommon::LoadIcon(m_IALoader, m_AvatarImage.get(), avatar);
    Shows::Person(m_AvatarImage.get(), Shows::Player(name));
    Shows::Name(m_NameText.get(), Shows::Player(name));
    EventCommon::SetText(m_LevelText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_233_RankValue), level));
    EventCommon::SetPlainText(m_NameText.get(), name);
    EventCommon::SetPlainText(m_GreetingText.get(), greeting);
    // Elapsed time in 64 bits: the server's login time may lie anywhere.
    const int64_t elapsed = std::clamp<int64_t>(int64_t{Now()} - lastLogin, INT32_MIN, INT32_MAX);
    // The clamp makes this cast lossless: a difference of 3,000,000,000 seconds becomes
    // 2,147,483,647 instead of wrapping to a negative number.
    EventCommon::SetText(m_LastLoginText.get(), Util::GetElapsedTimeString(static_cast<int32_t>(elapsed), true));
}

// Draws a friend and stores the ID that the choice works with. Without a main card the card area
// keeps its former contents.
void PlotActivityPartnerPartnerItem::SetData(const FriendData* data) {
    if (!data) {
        UIElement::Show(m_Row, false);
        return;
    }
    m_ID = data->ID;
    if (data->MainCard) DrawCard(*data->MainCard, true);
    DrawPlayer(data->Icon, data->IsIconEvolve, data->LV, data->Name, data->SelfInfo, data->LastLoginTime);
    EventCommon::SetText(m_ScoreText.get(), engine::Format("{0}", data->CardSize));
    UIElement::Show(m_Toggle, true);
    UIElement::Show(m_Row, true);
}

// Draws a recommended or an already set partner. With showScore the number is a tenth of m_Score,
// rounded toward zero (1239 gives 123), and the toggle is hidden because there is nothing left to
// choose; otherwise the number is m_CollectCards.
void PlotActivityPartnerPartnerItem::SetData(const PlotActivityPartnerData* data, bool showScore) {
    if (!data) {
        UIElement::Show(m_Row, false);
        return;
    }
    m_ID = data->m_ID;
    const CardData card(data->m_CardID, data->m_CardLevel, data->m_CardStar, data->m_CardEvolved);
    DrawCard(card, false);
    DrawPlayer(data->m_Icon, data->m_IconEvolved, data->m_Level, data->m_Name, data->m_SelfInfo, data->m_LastLoginTime);
    EventCommon::SetText(m_ScoreText.get(), engine::Format("{0}", showScore ? data->m_Score / 10 : data->m_CollectCards));
    UIElement::Show(m_Toggle, !showScore);
    UIElement::Show(m_Row, true);
}

// Draws whichever pointer the data setter left in the cell; with both null the row hides. SetData
// must run before the search, because it stores the m_ID that is looked up.
void PlotActivityPartnerPartnerItem::SetView() {
    if (m_Friend) SetData(m_Friend.get());
    else SetData(m_Player.get(), m_ShowScore);
    auto* screen = UIManager::GetUI<PlotActivityPartnerUI>(UIName::EUI::ui_plotactivity_partner);
    const bool chosen = screen && (m_Friend || m_Player) &&
                        std::find(screen->m_SelectPartners.begin(), screen->m_SelectPartners.end(), m_ID) !=
                            screen->m_SelectPartners.end();
    // Set without notice: a notice would run UpdatePartner, which flips the choice, so redrawing
    // would undo it.
    if (engine::Toggle* t = m_Toggle.get()) t->SetIsOnWithoutNotify(chosen);
}

// Ignores the toggle's new value and lets the screen decide. When the choice is already full the
// screen answers false, and the toggle is put back silently; with a notice, this method would be
// called again.
void PlotActivityPartnerPartnerItem::UpdatePartner(bool) {
    auto* screen = UIManager::GetUI<PlotActivityPartnerUI>(UIName::EUI::ui_plotactivity_partner);
    if (!screen || !m_Toggle) return;
    const bool chosen = screen->UpdatePartner(m_ID);
    if (m_Toggle->isOn() != chosen) m_Toggle->SetIsOnWithoutNotify(chosen);
}

void PlotActivityPartnerPartnerItem::ResetPartner() {
    if (engine::Toggle* t = m_Toggle.get()) t->SetIsOn(false);
}

void PlotActivityPartnerUI::OnPreLoad(IAsyncRequestLoad*) {}

void PlotActivityPartnerUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_BackgroundImage = UIElement::Get<engine::Image>(root, "screen/background/image");
    m_PageSelect = UIElement::Find(root, "screen/page_select");
    m_PagePartner = UIElement::Find(root, "screen/page_partner");
    m_SelectsText = UIElement::Get<engine::UIText>(root, "screen/page_select/count");
    m_ConfirmButton = UIElement::Get<engine::Button>(root, "screen/page_select/button_confirm");
    m_RefreshButton = UIElement::Get<engine::Button>(root, "screen/page_select/button_refresh");
    m_RefreshButtonIcon = UIElement::Find(root, "screen/page_select/button_refresh/icon");
    m_RefreshButtonText = UIElement::Get<engine::UIText>(root, "screen/page_select/button_refresh/text");
    m_RefreshButtonWait = UIElement::Find(root, "screen/page_select/button_refresh/wait");
    m_BackButton = UIElement::Get<engine::Button>(root, "screen/btn_back");
    engine::Ref<PlotActivityPartnerUI> self(this);
    m_FriendPartnerItems = UIElement::Get<ScrollView>(root, "screen/page_select/friends");
    m_StrangerPartnerItems = UIElement::Get<ScrollView>(root, "screen/page_select/strangers");
    m_PartnerItems = UIElement::Get<ScrollView>(root, "screen/page_partner/list");
    // Which rows a list shows: the friends, or players with their score shown or not.
    enum class Rows { Friends, Strangers, Partners };
    for (auto [list, listRows] : {std::pair{m_FriendPartnerItems.get(), Rows::Friends},
                                  std::pair{m_StrangerPartnerItems.get(), Rows::Strangers},
                                  std::pair{m_PartnerItems.get(), Rows::Partners}}) {
        if (!list) continue;
        const Rows rows = listRows;  // clang does not capture a structured binding
        list->Init<PlotActivityPartnerPartnerItem>(0);
        list->RegisterDataSetter([self, rows](int i, ScrollViewCell* c) {
            auto* row = static_cast<PlotActivityPartnerPartnerItem*>(c);
            if (!self) return;
            row->m_IALoader = self->IALoader;
            // Both pointers are cleared first because the cell may have shown another row; SetView
            // prefers m_Friend, so one left over would be drawn instead of the player.
            row->m_Friend = nullptr;
            row->m_Player = nullptr;
            row->m_ShowScore = rows == Rows::Partners;
            // An index outside the vector gives null, which SetView turns into a hidden row.
            const auto at = [i](const auto& v) {
                return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : nullptr;
            };
            if (rows == Rows::Friends) row->m_Friend = at(self->m_Friends);
            else row->m_Player = at(rows == Rows::Strangers ? self->m_Strangers : self->m_Partners);
        });
    }
    if (engine::Button* b = m_ConfirmButton.get()) b->onClick.AddListener([self] { if (self) self->SetPartners(); });
    if (engine::Button* b = m_RefreshButton.get()) b->onClick.AddListener([self] { if (self) self->RefreshRecommend(); });
    if (engine::Button* b = m_BackButton.get()) b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
    Util::SetScreenSize("screen", transform());
}

bool PlotActivityPartnerUI::Init(IAsyncRequestLoad*) {
    SetMenuShow(false, false, false, false);
    GetChilds();
    SetData();
    return true;
}

void PlotActivityPartnerUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

// A new cooldown only touches the refresh button; a change of the event's data redraws the page
// and may switch from choosing to the partner list.
void PlotActivityPartnerUI::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_UpdatePlotActivityRecommendCD) UpdateRefreshTime();
    else if (code == ERefresh::eER_UpdatePlotActivity) SetData();
}

void PlotActivityPartnerUI::SetData() {
    if (!m_Data || !DB::IsValid()) return;
    PlotActivityDB* plot = DB::PlotActivity();
    m_PlotTargetType = plot->GetPlotActivityStageData(m_Data->ID(), m_Data->m_TypeValue)->m_StageWayType;
    const PlotActivityQueryTable* table = QueryDB::PlotActivity();
    if (const auto* page = table ? table->GetDataByGroupTargetTypeConditionProgram(
                                       m_Data->m_TypeValue, m_PlotTargetType,
                                       static_cast<int32_t>(EPlotConditionProgram::ePCP_SeparatePage))
                                 : nullptr)
        EventCommon::LoadIcon(IALoader, m_BackgroundImage.get(), page->m_ConditionVar2 + "_0");
    const auto record = plot->GetPlotActivityData(m_Data->ID(), m_Data->m_TypeValue);
    // Exactly kPartnerCount stored partners count as a finished choice; with none or fewer the
    // selection page is shown.
    const bool chosen = record->m_Partners && record->m_Partners->size() == kPartnerCount;
    if (chosen) SetPagePartnerData();
    else SetPageSelectData();
    UIElement::Show(m_PageSelect, !chosen);
    UIElement::Show(m_PagePartner, chosen);
}

// Copies both sources into vectors, because the list setter reaches rows by index while
// RecommendPartners is keyed by ID. m_SelectPartners is left alone, so a redraw keeps the marks.
void PlotActivityPartnerUI::SetPageSelectData() {
    m_Friends.clear();
    if (DB::Friend())
        for (const auto& f : DB::Friend()->FriendList()) m_Friends.push_back(f);
    m_Strangers.clear();
    for (const auto& [id, partner] : DB::PlotActivity()->RecommendPartners()) m_Strangers.push_back(partner);
    Show(m_FriendPartnerItems.get(), m_Friends.size());
    Show(m_StrangerPartnerItems.get(), m_Strangers.size());
    UpdateCount();
    UpdateRefreshTime();
}

void PlotActivityPartnerUI::SetPagePartnerData() {
    const auto record = DB::PlotActivity()->GetPlotActivityData(m_Data->ID(), m_Data->m_TypeValue);
    m_Partners.clear();
    if (record->m_Partners)
        for (const auto& [id, partner] : *record->m_Partners) m_Partners.push_back(partner);
    Show(m_PartnerItems.get(), m_Partners.size());
}

void PlotActivityPartnerUI::UpdateCount() {
    EventCommon::SetText(m_SelectsText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_11125_SelevtPartner),
                                                             m_SelectPartners.size(), kPartnerCount));
}

void PlotActivityPartnerUI::UpdateRefreshTime() {
    if (!DB::IsValid()) return;
    // Computed in 64 bits so that the subtraction cannot overflow. At 0 or less the button shows
    // its icon again.
    const int64_t left = int64_t{DB::PlotActivity()->RecommendCD()} - Now();
    if (left <= 0) {
        UIElement::Show(m_RefreshButtonIcon, true);
        UIElement::Show(m_RefreshButtonWait, false);
        EventCommon::SetText(m_RefreshButtonText.get(), "");
        return;
    }
    UIElement::Show(m_RefreshButtonIcon, false);
    UIElement::Show(m_RefreshButtonWait, true);
    // Minutes are not split into hours: 125 seconds left read "02:05", 3725 read "62:05". The time
    // is drawn once per call and does not count down by itself.
    EventCommon::SetText(m_RefreshButtonText.get(), engine::Format("{0:00}:{1:00}", left / 60, left % 60));
}

// Flips one ID and returns whether it is chosen afterwards. A chosen ID is removed; a new one is
// added only while there is room, so at kPartnerCount the answer is false and the list stays
// unchanged.
bool PlotActivityPartnerUI::UpdatePartner(int32_t id) {
    bool result = false;
    auto it = std::find(m_SelectPartners.begin(), m_SelectPartners.end(), id);
    if (it != m_SelectPartners.end()) {
        m_SelectPartners.erase(it);
    } else if (m_SelectPartners.size() < kPartnerCount) {
        m_SelectPartners.push_back(id);
        result = true;
    }
    UpdateCount();
    return result;
}

// Sends nothing unless exactly kPartnerCount IDs are chosen and the player's own ID is not among
// them; both stops are silent. The choice is kept after sending, and the page changes only once
// the stored record is full.
void PlotActivityPartnerUI::SetPartners() {
    if (!m_Data || m_SelectPartners.size() != kPartnerCount || !DB::IsValid()) return;
    const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    if (player && std::find(m_SelectPartners.begin(), m_SelectPartners.end(), player->ID()) != m_SelectPartners.end()) return;
    SendData::SetPlotActivityPartner(m_Data->ID(), m_Data->m_TypeValue, m_SelectPartners);
}

void PlotActivityPartnerUI::RefreshRecommend() {
    // Uses the same boundary as UpdateRefreshTime: at the very second of RecommendCD the request
    // is allowed. The waiting display does not disable the button, so this check is what holds an
    // early request back.
    if (!DB::IsValid() || Now() < DB::PlotActivity()->RecommendCD()) return;
    // Cleared before the request, so that IDs from the old recommendations do not stay chosen when
    // their rows are replaced.
    ResetSelectPartners();
    SendData::RefreshPlotActivityRecommend();
}

void PlotActivityPartnerUI::ResetSelectPartners() {
    // The IDs must be gone before the lists redraw, since SetView reads them to set each toggle.
    m_SelectPartners.clear();
    for (ScrollView* list : {m_FriendPartnerItems.get(), m_StrangerPartnerItems.get()})
        if (list) list->SetData();  // every row's toggle off, the lists where they are
    UpdateCount();
}
