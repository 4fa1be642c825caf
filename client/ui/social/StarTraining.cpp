/*
 * Runs the star training rows, the pop-ups opened from them and the cells for choosing the
 * player's own training card. Cells draw from store records and turn taps into SendData requests;
 * the one change they make to a record is marking a run-out training as finished. A friend row
 * opens WindowSelectTrainingTime for its record, and the choice made there starts the lesson. The
 * player part opens the salary window or puts the notebook into select mode, where
 * NotebookWindowTeamItem hands it the tapped card's ID.
 */
#include "client/common/Shows.h"
#include "client/ui/social/StarTraining.h"

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TrainingQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/social/NotebookUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

int32_t Param(EParamIndex id) { return ParameterQueryTable::LoadedInt(id); }

// Null while the database is not valid, so callers test the result before using it.
StarTrainingDB* Training() { return DB::IsValid() ? DB::StarTraining() : nullptr; }

CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }

// A button missing from the template is ignored, so callers can pass a lookup result without
// testing it.
void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

// One star object per star: the first is the template, clones go beside it.
void DrawStars(std::vector<engine::Ref<engine::GameObject>>& stars, int32_t count) {
    // Without a template star there is nothing to clone or show, so the call does nothing.
    if (stars.empty() || !stars[0]) return;
    // Clones are kept for reuse and surplus ones are hidden, not destroyed. From one star, a count
    // of 5 adds four clones; a later count of 3 adds none and hides indexes 3 and 4.
    for (int32_t i = static_cast<int32_t>(stars.size()); i < count; ++i)
        if (engine::GameObject* go = Util::NewElement(stars[0].get())) stars.emplace_back(go);
    for (size_t i = 0; i < stars.size(); ++i) UIElement::Show(stars[i], static_cast<int32_t>(i) < count);
}

NotebookUI* Notebook() { return UIManager::GetUI<NotebookUI>(UIName::EUI::ui_notebook); }

}  // namespace

namespace TrainingRules {

// Hours are not folded into days: 3725 seconds give 1, 2, 5 and 90000 give 25, 0, 0. Values below
// 1 return early, so a time already past does not produce negative parts.
Remaining Split(int64_t seconds) {
    if (seconds < 1) return {};
    return {seconds / 3600, (seconds % 3600) / 60, seconds % 60};
}

// The text receives hours, minutes and seconds in that order; there is no separate day value,
// whatever the name of the text index suggests.
std::string TimeText(int64_t seconds) {
    const Remaining r = Split(seconds);
    return engine::Format(Util::GetTextIndex(ETextIndex::eTI_1_TimeDayHourMin), r.hours, r.minutes, r.seconds);
}

// A level without a row, or a table that is not loaded, gives a limit of 0.
int32_t LimitOfLevel(int32_t lv) {
    const LevelQueryTable* t = QueryDB::Level();
    const ZyLevelQueryRow* row = t ? t->GetDataByID(lv) : nullptr;
    return row ? row->m_TrainingLimit : 0;
}

// option is the zero-based choice from WindowSelectTrainingTime: 0 reads the first cost, 1 the
// second, 2 the third. A value outside that range falls through to the first cost.
int32_t Cost(const TrainingQueryRow& row, int32_t option) {
    return option == 2 ? row.m_Training3Cost : option == 1 ? row.m_Training2Cost : row.m_Training1Cost;
}

}  // namespace TrainingRules

void TrainingCardView::Find(engine::GameObject* root) {
    m_Title = UIElement::Get<engine::UIText>(root, "txt_title");
    m_Lv = UIElement::Get<engine::UIText>(root, "card/txt_lv");
    m_Card = UIElement::Get<engine::Image>(root, "card/img");
    m_Frame = UIElement::Get<engine::Image>(root, "card/frame");
    m_Attr = UIElement::Get<engine::Image>(root, "card/attr");
    m_Bg = UIElement::Get<engine::Image>(root, "card/bg");
    // Emptied first, so that a second Find does not keep stars of the earlier root; index 0 must
    // be the template that DrawStars clones.
    m_Stars.clear();
    if (engine::GameObject* star = UIElement::Find(root, "card/stars/star00")) m_Stars.emplace_back(star);
}

// Uses the card's own table row and looks it up by ID when the card carries none. If that fails as
// well, the title gets an empty name, level and stars are still drawn, and the images keep what
// they showed before.
void TrainingCardView::Draw(ILoadAdapter* loader, const CardData& card) {
    const ZyCardQueryRow* row = card.data;
    if (!row) {
        if (const CardQueryTable* t = QueryDB::Card()) row = t->GetDataByID(card.ID);
    }
    ShopCommon::SetText(m_Title.get(),
                        engine::Format(Util::GetTextIndex(ETextIndex::eTI_5556_Training), row ? row->m_Name : std::string()));
    if (row) {
        // The icon name is the card's base icon plus a suffix, so a base of abc loads abc_5. An
        // evolved card takes its base from m_Lv2Icon, others from m_Lv1Icon.
        ShopCommon::LoadIcon(loader, m_Card.get(), engine::Format("{0}_5", card.IsEvolve ? row->m_Lv2Icon : row->m_Lv1Icon));
        Shows::CardArt(m_Card.get(), row);
        ShopCommon::LoadIcon(loader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type4)));
        ShopCommon::LoadIcon(loader, m_Attr.get(), Util::GetAttributeTypeIcon(EBaseAttrIconType::eBAIT_Friend, row->m_MaxType));
        ShopCommon::LoadIcon(loader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, row));
    }
    ShopCommon::SetText(m_Lv.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), card.Lv));
    DrawStars(m_Stars, card.Star);
}

void TrainingFriendElemet::Init(engine::GameObject* element) {
    ScrollViewCell::Init(element);
    m_Element = element;
    m_Card.Find(element);
    m_Friend = UIElement::Get<engine::UIText>(element, "txt_friend");
    m_FinishPanel = UIElement::Find(element, "finish");
    m_RunPanel = UIElement::Find(element, "running");
    m_Time = UIElement::Get<engine::UIText>(element, "running/txt_time");
    m_BtnStart = UIElement::Get<engine::Button>(element, "btn_start");
    m_BtnGet = UIElement::Get<engine::Button>(element, "finish/btn_get");
    m_CancelMask = UIElement::Get<engine::Button>(element, "running/mask");
    // The listeners hold a plain this, so the cell must live as long as its buttons can be tapped.
    // They read m_Data at the tap and therefore act on the row the recycled cell shows by then.
    Bind(m_BtnStart.get(), [this] { OpenLessionWindow(); });
    Bind(m_BtnGet.get(), [this] { GetReward(); });
    Bind(m_CancelMask.get(), [this] { CancelTrainingCheck(); });
}

void TrainingFriendElemet::SetData() {
    ZY_HOTFIX("TrainingFriendElemet.SetData");
    engine::GameObject* go = m_Element.get();
    if (!go) return;
    if (!m_Data) {
        go->SetActive(false);
        return;
    }
    // A recycled cell may have been hidden by an earlier empty row, so it has to be switched on
    // again.
    go->SetActive(true);
    if (m_Data->m_FriendTraningCard) m_Card.Draw(IALoader, *m_Data->m_FriendTraningCard);
    ShopCommon::SetText(m_Friend.get(), m_Data->m_Name);
    if (m_Friend) m_Friend->SetSupportRichText(false);  // the friend's own text
    // Holds the state from before UpdateTrainingTime, which may finish the row and redraw it
    // through a nested SetData. Going on with this old value would then show the running panel
    // over the finished one, hence the second test of the record itself.
    const int32_t state = m_Data->m_State;
    if (state == StarTrainingData::eRunning) {
        UpdateTrainingTime();
        if (m_Data->m_State != StarTrainingData::eRunning) return;  // it turned finished and was redrawn
    }
    UIElement::Show(m_FinishPanel, state == StarTrainingData::eFinished);
    UIElement::Show(m_BtnStart, state == StarTrainingData::eIdle);
    UIElement::Show(m_RunPanel, state == StarTrainingData::eRunning);
}

// m_TrainingTime is the end of the training on the server clock. With an end of 1000 and a present
// time of 940, 60 seconds are left and the text gets 0, 1, 0; at 1000 nothing is left and the row
// turns finished.
void TrainingFriendElemet::UpdateTrainingTime() {
    if (!m_Data) return;
    const int64_t now = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    const int64_t left = int64_t{m_Data->m_TrainingTime} - now;
    if (left < 1 && m_Data->m_State == StarTrainingData::eRunning) {
        // The store's own row: it now offers collecting until the next flow.
        m_Data->m_State = StarTrainingData::eFinished;
        // The state is changed before this call. SetData calls back into this method only for a
        // running row, so the two do not keep calling each other.
        SetData();
    }
    ShopCommon::SetText(m_Time.get(), TrainingRules::TimeText(left));
}

void TrainingFriendElemet::OpenLessionWindow() {
    ZY_HOTFIX("TrainingFriendElemet.OpenLessionWindow");
    StarTrainingDB* st = Training();
    if (!m_Data || !st) return;
    // Reaching the limit already blocks: with a maximum of 3 and 3 trainings under way, the
    // message appears and no window opens.
    if (st->GetNowTrainging() >= st->m_MaxTrainingTimes) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_7053_TraingingLimit));
        return;
    }
    // The window gets the record itself, not the cell, because scrolling may give the cell another
    // row while the window is open.
    std::shared_ptr<StarTrainingData> row = m_Data;
    UIManager::LoadWindowUI<WindowSelectTrainingTime>(UIName::EUI::window_select_trainingtime,
                                                       [row](WindowSelectTrainingTime* w) {
                                                           w->m_Data = row;
                                                           w->Init();
                                                       });
}

void TrainingFriendElemet::CancelTrainingCheck() {
    ZY_HOTFIX("TrainingFriendElemet.CancelTrainingCheck");
    if (!m_Data || m_Data->m_State != StarTrainingData::eRunning) return;
    // The ID is copied now, so the confirmation cancels the friend that was tapped even if the
    // cell shows another row by then.
    const int32_t id = m_Data->m_FriendID;
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_5558_SureToCancel,
                          MessageBoxAction([id](const std::any&) { SendData::RemoveLesson(id); }));
}

void TrainingFriendElemet::CancelTraining() {
    if (m_Data) SendData::RemoveLesson(m_Data->m_FriendID);
}

// Sends the request for a finished row only. The record is not changed here, so the row keeps its
// finished state until the store updates it.
void TrainingFriendElemet::GetReward() {
    ZY_HOTFIX("TrainingFriendElemet.GetReward");
    if (m_Data && m_Data->m_State == StarTrainingData::eFinished) SendData::RewardLesson(m_Data->m_FriendID);
}

void WindowSelectTrainingTime::GetChilds() {
    for (int32_t k = 0; k < 3; ++k) {
        // The template counts from 1 and the code from 0: option 0 is found under select01 and
        // option 2 under select03.
        const std::string path = engine::Format("window/toggles/select0{0}", k + 1);
        m_Options[k] = UIElement::Get<engine::Toggle>(gameObject(), path);
        m_Hours[k] = UIElement::Get<engine::UIText>(gameObject(), path + "/txt_hour");
        m_Costs[k] = UIElement::Get<engine::UIText>(gameObject(), path + "/txt_cost");
    }
    engine::Ref<WindowSelectTrainingTime> self(this);
    Bind(UIElement::Get<engine::Button>(gameObject(), "window/btn_ok"), [self] { if (self) self->ClickOk(); });
    Bind(UIElement::Get<engine::Button>(gameObject(), "window/btn_cancel"), [self] { if (self) self->CloseBtnClick(); });
    Bind(UIElement::Get<engine::Button>(gameObject(), "window/btn_close"), [self] { if (self) self->CloseBtnClick(); });
}

// m_Data must be set before this call, as OpenLessionWindow does. The hours come from parameters
// and are written even without a record; the costs need one.
void WindowSelectTrainingTime::Init() {
    ZY_HOTFIX("WindowSelectTrainingTime.Init");
    const EParamIndex hours[3] = {EParamIndex::e1051_TrainingTime01, EParamIndex::e1052_TrainingTime02,
                                  EParamIndex::e1053_TrainingTime03};
    for (int32_t k = 0; k < 3; ++k)
        ShopCommon::SetText(m_Hours[k].get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_5603_HR), Param(hours[k])));
    if (!m_Data) return;
    const TrainingQueryTable* t = QueryDB::Training();
    const int32_t cardID = m_Data->m_FriendTraningCard ? m_Data->m_FriendTraningCard->ID : 0;
    const TrainingQueryRow* row = t ? t->GetDataByID(cardID) : nullptr;
    // Row 1 supplies the costs on display when the card has no row of its own. ClickOk does not
    // use this fallback.
    if (!row && t) row = t->GetDataByID(1);
    if (!row) return;
    for (int32_t k = 0; k < 3; ++k) ShopCommon::SetText(m_Costs[k].get(), std::to_string(TrainingRules::Cost(*row, k)));
}

void WindowSelectTrainingTime::ClickOk() {
    ZY_HOTFIX("WindowSelectTrainingTime.ClickOk");
    if (!m_Data) return;
    // The first toggle that is on wins; if none is on, option 0 stands.
    int32_t option = 0;
    for (int32_t k = 0; k < 3; ++k)
        if (m_Options[k] && m_Options[k]->isOn()) {
            option = k;
            break;
        }
    const TrainingQueryTable* t = QueryDB::Training();
    const int32_t cardID = m_Data->m_FriendTraningCard ? m_Data->m_FriendTraningCard->ID : 0;
    const TrainingQueryRow* row = t ? t->GetDataByID(cardID) : nullptr;
    if (!row) return;  // a card without its own row cannot be started
    // A missing player takes the same branch as too little gold and gets the same message. Both
    // outcomes close the window, while the return above for a card without a row leaves it open.
    CharData* player = Player();
    if (player && player->CheckCurrency(ECurrencyType::eCI_Gold, TrainingRules::Cost(*row, option)))
        SendData::StartLesson(m_Data->m_FriendID, cardID, option);
    else
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_5602_GoldNotEnough);
    CloseBtnClick();
}

TrainingPlayerElement::TrainingPlayerElement(engine::GameObject* element) : m_Element(element) {
    m_Card.Find(element);
    m_Name = UIElement::Get<engine::UIText>(element, "txt_name");
    m_Salary = UIElement::Get<engine::UIText>(element, "txt_salary");
    Bind(UIElement::Get<engine::Button>(element, "btn_salary"), [this] { GetMoney(); });
    // The card object serves twice: m_Card draws its parts, and the button on it starts the choice
    // of another card.
    Bind(UIElement::Get<engine::Button>(element, "card"), [this] { SetTeamTraining(); });
}

void TrainingPlayerElement::SetData() {
    ZY_HOTFIX("TrainingPlayerElement.SetData");
    CharData* player = Player();
    ShopCommon::SetText(m_Name.get(), player ? player->Name() : std::string());
    // Rich text is switched off so that tags inside a player's name show as plain characters.
    if (m_Name) m_Name->SetSupportRichText(false);
    StarTrainingDB* st = Training();
    // Shows 0 while the training store is not available.
    ShopCommon::SetText(m_Salary.get(), std::to_string(st ? st->m_SalaryNotGet : 0));
    if (!st || !st->m_PlayerTrainingCard) return;  // the card part keeps what it showed
    m_Card.Draw(IALoader, *st->m_PlayerTrainingCard);
}

void TrainingPlayerElement::GetMoney() {
    ZY_HOTFIX("TrainingPlayerElement.GetMoney");
    UIManager::LoadWindowUI<WindowGetSalary>(UIName::EUI::window_getsalary, [](WindowGetSalary* w) { w->Init(); });
}

void TrainingPlayerElement::SetTeamTraining() {
    ZY_HOTFIX("TrainingPlayerElement.SetTeamTraining");
    if (!UIManager::IsExistUI(UIName::EUI::ui_notebook)) return;
    if (NotebookUI* nb = Notebook()) nb->StartSelectMode();
}

void NotebookWindowTeamItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Card = UIElement::Get<engine::Image>(go, "card/img");
    m_Frame = UIElement::Get<engine::Image>(go, "card/frame");
    m_Attr = UIElement::Get<engine::Image>(go, "card/attr");
    m_Bg = UIElement::Get<engine::Image>(go, "card/bg");
    m_Lv = UIElement::Get<engine::UIText>(go, "card/txt_lv");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_UsingText = UIElement::Get<engine::UIText>(go, "using/text");
    m_SelectMark = UIElement::Find(go, "select");
    m_UsingMark = UIElement::Find(go, "using");
    m_RecommendMark = UIElement::Find(go, "recommend");
    m_CannotUse = UIElement::Find(go, "cannot_use");
    if (engine::GameObject* star = UIElement::Find(go, "card/stars/star00")) m_Stars.emplace_back(star);
    Bind(go->GetComponent<engine::Button>(), [this] { Select(); });
}

// Draws from the fields the cell was given beforehand, so Index, CardData and the mark flags must
// be set first. Inside this class CardData means the cell's card member, not the class of that
// name.
void NotebookWindowTeamItem::SetView() {
    ZY_HOTFIX("NotebookWindowTeamItem.SetView");
    ScrollViewCell::SetView();
    engine::GameObject* go = gameObject();
    if (!go) return;
    if (!CardData) {
        go->SetActive(false);
        return;
    }
    go->SetName(std::to_string(Index));
    const ZyCardQueryRow* row = CardData->data;
    if (!row)
        if (const CardQueryTable* t = QueryDB::Card()) row = t->GetDataByID(CardData->ID);
    if (row) {
        // The evolved picture needs both flags here, whereas TrainingCardView::Draw tests IsEvolve
        // alone.
        const bool evolved = CardData->IsEvolve && CardData->IsShowEvolve;
        ShopCommon::LoadIcon(IALoader, m_Card.get(), engine::Format("{0}_1", evolved ? row->m_Lv2Icon : row->m_Lv1Icon));
        Shows::CardArt(m_Card.get(), row);
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
        ShopCommon::LoadIcon(IALoader, m_Attr.get(), Util::GetAttributeTypeIcon(EBaseAttrIconType::eBAIT_Card, row->m_MaxType));
        ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, row));
        ShopCommon::SetText(m_Name.get(), row->m_Name);
    }
    ShopCommon::SetText(m_Lv.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), CardData->Lv));
    for (auto& s : m_Stars) UIElement::Show(s, false);
    DrawStars(m_Stars, CardData->Star);
    UIElement::Show(m_SelectMark, m_IsSelect);
    UIElement::Show(m_RecommendMark, m_IsRecommend);
    UIElement::Show(m_UsingMark, m_IsUsing);
    UIElement::Show(m_CannotUse, !m_CanUse);
    // m_UsingLoc counts from 0 and the text from 1, so location 2 reads as 3. A negative location,
    // or a card not in use, gets the general text without a number.
    ShopCommon::SetText(m_UsingText.get(),
                        m_UsingLoc >= 0 && m_IsUsing
                            ? engine::Format(Util::GetTextIndex(ETextIndex::eTI_603_TeamingNum), m_UsingLoc + 1)
                            : Util::GetTextIndex(ETextIndex::eTI_602_Teaming));
    go->SetActive(true);
}

void NotebookWindowTeamItem::Select() {
    ZY_HOTFIX("NotebookWindowTeamItem.Select");
    // Requiring the notebook to be the top screen ignores taps that arrive while another screen
    // lies over it.
    if (!m_CanUse || !CardData || !UIManager::IsExistUI(UIName::EUI::ui_notebook) ||
        !UIManager::IsTopUI(UIName::EUI::ui_notebook))
        return;
    if (NotebookUI* nb = Notebook()) nb->SelectWindowItem(CardData->ID);
}

void WindowGetSalary::GetChilds() {
    m_Content = UIElement::Get<engine::UIText>(gameObject(), "window/txt_content");
    engine::Ref<WindowGetSalary> self(this);
    Bind(UIElement::Get<engine::Button>(gameObject(), "window/btn_ok"), [self] { if (self) self->ClickGet(); });
    Bind(UIElement::Get<engine::Button>(gameObject(), "window/btn_close"), [self] { if (self) self->CloseBtnClick(); });
}

void WindowGetSalary::Init() {
    ZY_HOTFIX("WindowGetSalary.Init");
    // Stored in the member because ClickGet compares against it, so Init has to run before the
    // button is used.
    MaxGet = Param(EParamIndex::e1054_TrainingMaxSalary);
    StarTrainingDB* st = Training();
    ShopCommon::SetText(m_Content.get(), engine::Format("{0}/{1}", st ? st->m_SalaryGet : 0, MaxGet));
}

void WindowGetSalary::ClickGet() {
    ZY_HOTFIX("WindowGetSalary.ClickGet");
    StarTrainingDB* st = Training();
    // The test is strict: with a maximum of 1000, 999 collected still sends the request and 1000
    // shows the limit message. A missing store also leads to the message, and the window closes
    // either way.
    if (st && st->m_SalaryGet < MaxGet)
        SendData::GetSalary();
    else
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_5623_GetLimit);
    CloseBtnClick();
}
