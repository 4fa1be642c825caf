/*
 * Runs the dispatch screen, where the player picks up to three target cards, sees how they raise
 * the rewards, and sends them off. m_TeamTemp holds the working pick, with 0 for a free slot, and
 * drives the card marks and the reward amounts; the buttons follow the state of the stored record
 * instead. Going, collecting, speeding up and giving up only send requests, and the buttons are
 * redrawn when Refresh brings the matching code. m_DispatchData has to be set before Init, since
 * SetData draws nothing without it.
 */
#include "client/common/Shows.h"
#include "client/ui/tour/TourConcertDispatchUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/tour/TourConcertRules.h"
#include "client/ui/tour/TourScreens.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Cells keep no pointer to their screen and find it by its UI name at the moment of a click.
TourConcertDispatchUI* Screen() { return UIManager::GetUI<TourConcertDispatchUI>(UIName::EUI::ui_tourconcert_dispatch); }

// Null stands for "not owned" to the callers, whether the ID is 0, the store isn't there or the
// card isn't found.
const CardData* Owned(int32_t cardID) {
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    return cardID > 0 && cards ? cards->GetCardByID(cardID) : nullptr;
}

// Server time, because it is compared with the record's finish time.
int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

}  // namespace

// --- target card ----------------------------------------------------------------------

TourConcertDispatchCard::TourConcertDispatchCard(engine::GameObject* item) : m_Item(item) {
    if (!item) return;
    m_Percent = UIElement::Get<engine::UIText>(item, "percent");
    m_ImgCard = UIElement::Get<engine::Image>(item, "card/img_card");
    m_ImgBG = UIElement::Get<engine::Image>(item, "card/img_bg");
    m_CharName = UIElement::Get<engine::UIText>(item, "card/char_name");
    m_CardName = UIElement::Get<engine::UIText>(item, "card/card_name");
    m_Select = UIElement::Find(item, "select");
    m_NotGet = UIElement::Get<engine::Button>(item, "notget");
    m_BtnSelect = UIElement::Get<engine::Button>(item, "card");
    for (int n = 1; n <= 7; ++n) m_Stars.emplace_back(UIElement::Find(item, engine::Format("card/stars/star0{0}", n)));
    // Both listeners capture a bare this, so a cell must stay alive and at the same address while
    // its buttons can be clicked. The screen creates each cell on the heap for that reason to
    // hold.
    if (engine::Button* b = m_BtnSelect.get()) b->onClick.AddListener([this] { ClickSelf(); });
    if (engine::Button* b = m_NotGet.get()) b->onClick.AddListener([this] { OpenGetWay(); });
}

void TourConcertDispatchCard::SetData() {
    // m_CardData is a table row here, not an owned card, so targets the player lacks can be drawn
    // too. A null row hides the cell.
    if (!m_CardData) {
        UIElement::Show(m_Item.get(), false);
        return;
    }
    UIElement::Show(m_Item.get(), true);
    UIElement::Show(m_BtnSelect.get(), true);
    ShopCommon::LoadIcon(IALoader, m_ImgCard.get(), m_CardData->m_Lv1Icon + "_4");
    Shows::CardArt(m_ImgCard.get(), m_CardData);
    ShopCommon::LoadIcon(IALoader, m_ImgBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type1, m_CardData));
    ShopCommon::SetText(m_CharName.get(), TeamSetting::CharName(m_CardData));
    ShopCommon::SetText(m_CardName.get(), m_CardData->m_Name);
    const CardData* owned = Owned(m_CardData->ID());
    // A card that isn't owned is drawn with one star, and its percent is worked out with the owned
    // flag off.
    const int32_t star = owned ? owned->Star : 1;
    // The visibility of this node is also state: ClickSelf reads it to decide what a tap does.
    UIElement::Show(m_NotGet.get(), owned == nullptr);
    TeamSetting::ShowFixedStars(m_Stars, star);
    ShopCommon::SetText(m_Percent.get(),
                        engine::Format("{0}%", TourConcertRules::TargetCardBonus(static_cast<int32_t>(m_CardData->m_RareType), star,
                                                                                 owned != nullptr)));
    UIElement::Show(m_Select.get(), m_IsSelect);
}

void TourConcertDispatchCard::ClickSelf() {
    ZY_HOTFIX("TourConcertDispatchCard.ClickSelf");
    if (!m_CardData) return;
    const engine::Button* notGet = m_NotGet.get();
    // While "notget" shows, a tap on the card opens the ways to get it, so an unowned card doesn't
    // reach SelectCard from here.
    if (notGet && notGet->gameObject()->activeSelf()) {
        OpenGetWay();
        return;
    }
    if (TourConcertDispatchUI* screen = Screen()) screen->SelectCard(m_CardData->ID());
}

void TourConcertDispatchCard::OpenGetWay() {
    if (m_CardData) TourScreens::OpenCardGetWay(m_CardData->ID());
}

// --- reward cell ----------------------------------------------------------------------

DispatchRewardItem::DispatchRewardItem(engine::GameObject* item) : m_Item(item) {
    if (!item) return;
    m_Icon = UIElement::Get<engine::Image>(item, "icon");
    m_Name = UIElement::Get<engine::UIText>(item, "name");
    m_Amount = UIElement::Get<engine::UIText>(item, "amount");
    m_FrameRarityImage = UIElement::Get<engine::Image>(item, "frame");
}

void DispatchRewardItem::SetData() {
    if (!m_Data) return;
    const ItemQueryTable* items = QueryDB::Item();
    // ID 0 and an ID without a table row end up the same: icon, name and amount are hidden.
    const ZyItemQueryRow* item = m_Data->m_ID != 0 && items ? items->GetDataByID(m_Data->m_ID) : nullptr;
    UIElement::Show(m_Icon.get(), item != nullptr);
    UIElement::Show(m_Name.get(), item != nullptr);
    UIElement::Show(m_Amount.get(), item != nullptr);
    if (!item) return;
    ShopCommon::LoadIcon(IALoader, m_Icon.get(), item->m_Icon);
    ShopCommon::SetText(m_Name.get(), item->m_Name);
    // For cards and card clips m_Value1 is a card ID, and the frame follows that card's rarity;
    // other items use their own quality. If the card row is missing the frame is hidden.
    if (item->m_Type == EZyItemType::eIT_CardClip || item->m_Type == EZyItemType::eIT_Card) {
        const CardQueryTable* cards = QueryDB::Card();
        const ZyCardQueryRow* card = cards ? cards->GetDataByID(item->m_Value1) : nullptr;
        UIElement::Show(m_FrameRarityImage.get(), card != nullptr);
        if (card) ShopCommon::LoadIcon(IALoader, m_FrameRarityImage.get(), Util::GetRarityFrameImg(card->m_RareType));
    } else {
        UIElement::Show(m_FrameRarityImage.get(), true);
        ShopCommon::LoadIcon(IALoader, m_FrameRarityImage.get(), Util::GetRarityFrameImg(item->m_Quality));
    }
    // No buff of the kind reads as 100.
    const int32_t buff = DB::IsValid() && DB::Buff()
                             ? DB::Buff()->GetRewardBuff(EBuffProject::eBP_ConcertTourDispatch, 0, 0) : 100;
    // The amount depends on m_ExtraPercent, so the cell has to be drawn again whenever the picked
    // team changes.
    ShopCommon::SetText(m_Amount.get(), TourConcertRules::FormatDispatchAmount(
                                            TourConcertRules::GetDispatchAmount(buff, m_Data->m_Count, m_ExtraPercent)));
}

// --- the screen -----------------------------------------------------------------------

bool TourConcertDispatchUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("TourConcertDispatchUI.Init");
    // GetChilds creates the cells, the loops then hand them the loader, and SetData draws last.
    // Drawing earlier would have no cells, or cells without a loader for their icons.
    GetChilds();
    SetMenuShow(false, false, true, false);
    for (auto& c : m_TourConcertDispatchCards)
        if (c) c->IALoader = IALoader;
    for (auto& r : m_DispatchRewardItems)
        if (r) r->IALoader = IALoader;
    SetData();
    return true;
}

void TourConcertDispatchUI::SetMenuState() {
    // The flags are set before the base call, so that it already finds this screen's choice.
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void TourConcertDispatchUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("TourConcertDispatchUI.Refresh", code, data);
    // A dispatch change first syncs the countdown and then redraws the buttons; the countdown code
    // only redraws them. A reset of the concert leaves the screen as the home button would.
    switch (code) {
        case ERefresh::eER_TourConcertDispatch:
            CheckTime();
            SetBtnState();
            break;
        case ERefresh::eER_UpdateTourConcertDispatchCD: UpdateCDTime(); break;
        case ERefresh::eER_TourConcertReset: MainMenu::HomeBtnClick(); break;
        case ERefresh::eER_TourConcertReward: ShowReward(data); break;
        default: break;
    }
}

void TourConcertDispatchUI::GetChilds() {
    // A second pass would add every click listener again, so that one tap would send its request
    // twice, and would also clear the picked team.
    if (m_Found) return;
    m_Found = true;
    // Three slots, all free. SelectCard fills or clears them in place, so the size stays 3.
    m_TeamTemp.assign(3, 0);
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "screen/title/txt");
    m_UseCard = UIElement::Get<engine::UIText>(root, "screen/use_card");
    // Node names count from 1 while the array counts from 0: index 0 is "card01".
    for (size_t i = 0; i < m_TourConcertDispatchCards.size(); ++i)
        m_TourConcertDispatchCards[i] =
            std::make_unique<TourConcertDispatchCard>(UIElement::Find(root, engine::Format("screen/cards/card0{0}", i + 1)));
    for (size_t i = 0; i < m_DispatchRewardItems.size(); ++i)
        m_DispatchRewardItems[i] =
            std::make_unique<DispatchRewardItem>(UIElement::Find(root, engine::Format("screen/rewards/reward0{0}", i + 1)));
    m_BtnGo = UIElement::Get<engine::Button>(root, "screen/go_btn");
    m_GoTime = UIElement::Get<engine::UIText>(root, "screen/go_btn/time");
    m_BtnGet = UIElement::Get<engine::Button>(root, "screen/get_btn");
    m_Executing = UIElement::Find(root, "screen/executing");
    m_BtnSpeedUp = UIElement::Get<engine::Button>(root, "screen/executing/speedup_btn");
    m_SpeedUpTime = UIElement::Get<engine::UIText>(root, "screen/executing/speedup_btn/time");
    m_BtnGiveUp = UIElement::Get<engine::Button>(root, "screen/executing/giveup_btn");
    // The listeners capture this Ref and test it before the call, so a click does nothing once it
    // reads empty.
    engine::Ref<TourConcertDispatchUI> self(this);
    auto bind = [&](engine::Button* b, void (TourConcertDispatchUI::*f)()) {
        if (b) b->onClick.AddListener([self, f] { if (self) (self.get()->*f)(); });
    };
    bind(m_BtnGo.get(), &TourConcertDispatchUI::GoDispatch);
    bind(m_BtnGet.get(), &TourConcertDispatchUI::GetDispatch);
    bind(m_BtnSpeedUp.get(), &TourConcertDispatchUI::SpeedUpDispatch);
    bind(m_BtnGiveUp.get(), &TourConcertDispatchUI::GiveUpDispatch);
    Util::SetScreenSize("screen", transform());
}

// Looked up afresh on each call instead of cached, so callers see the state the store holds now.
// Null means there is no record, which the callers treat like eDS_None.
DisPatchData* TourConcertDispatchUI::Record() const {
    TourConcertDB* tours = DB::IsValid() ? DB::TourConcert() : nullptr;
    return tours && m_DispatchData ? tours->GetDispatchData(m_ConcertKey, m_DispatchData->ID()) : nullptr;
}

void TourConcertDispatchUI::SetData() {
    ZY_HOTFIX("TourConcertDispatchUI.SetData");
    if (!m_DispatchData) return;
    ShopCommon::SetText(m_Title.get(), m_DispatchData->m_Name);
    // A stored team overwrites the working pick before anything is drawn, as both the cards and
    // the rewards read m_TeamTemp. Entries past the third are ignored, and a shorter stored team
    // leaves the remaining slots as they were.
    if (const DisPatchData* record = Record())
        for (size_t i = 0; i < record->m_ExecuteTeamID.size() && i < m_TeamTemp.size(); ++i) m_TeamTemp[i] = record->m_ExecuteTeamID[i];
    SetCardData();
    SetRewardData();
    SetBtnState();
}

void TourConcertDispatchUI::SetCardData() {
    int32_t used = 0;
    // Each comparison adds 0 or 1, so a team of {11, 0, 12} reads "2/3".
    for (int32_t id : m_TeamTemp) used += id != 0;
    ShopCommon::SetText(m_UseCard.get(), engine::Format("{0}/{1}", used, 3));
    const CardQueryTable* cards = QueryDB::Card();
    for (size_t k = 0; k < m_TourConcertDispatchCards.size(); ++k) {
        TourConcertDispatchCard* cell = m_TourConcertDispatchCards[k].get();
        if (!cell) continue;
        const int32_t target = m_DispatchData ? m_DispatchData->GetDispachTargetCard(static_cast<int32_t>(k)) : 0;
        // Target 0 or a card without a table row gives null, which makes the cell hide itself.
        cell->m_CardData = target != 0 && cards ? cards->GetDataByID(target) : nullptr;
        cell->m_IsSelect = TeamSetting::IsMember(m_TeamTemp, target);
        cell->SetData();
    }
}

// Adds up the bonus of the picked cards, not of all targets. If parameter 1006 were 2, an owned
// 3-star card with a rarity bonus of 10 would add 3 x 2 + 10 = 16. The star part is asked for with
// rarity 0, and the rarity bonus is added separately from the table row. The sum is unsigned, so
// an overflow wraps.
int32_t TourConcertDispatchUI::GetExtraPercent() const {
    const CardQueryTable* cards = QueryDB::Card();
    uint32_t bonus = 0;
    for (int32_t id : m_TeamTemp) {
        if (id == 0) continue;
        const CardData* owned = Owned(id);
        const ZyCardQueryRow* row = cards ? cards->GetDataByID(id) : nullptr;
        // Owned stars x parameter 1006 (0 stars when not owned) + the rarity bonus.
        const int32_t starPart = owned ? TourConcertRules::TargetCardBonus(0, owned->Star, true) : 0;
        bonus += static_cast<uint32_t>(starPart) +
                 static_cast<uint32_t>(row ? TourConcertRules::RarityBonus(static_cast<int32_t>(row->m_RareType)) : 0);
    }
    return static_cast<int32_t>(bonus);
}

void TourConcertDispatchUI::SetRewardData() {
    const DropQueryTable* drops = QueryDB::Drop();
    const DropQueryRow* drop = m_DispatchData && drops ? drops->GetDataByID(m_DispatchData->m_RewardID) : nullptr;
    // Without a drop row the reward cells keep what they showed.
    if (!drop) return;
    // One bonus for the whole team, worked out once and given to every cell.
    const int32_t bonus = GetExtraPercent();
    for (size_t k = 0; k < m_DispatchRewardItems.size(); ++k) {
        DispatchRewardItem* cell = m_DispatchRewardItems[k].get();
        if (!cell) continue;
        // Points into the drop table's row and copies nothing, so that row has to outlive the
        // cell's use of it.
        cell->m_Data = k < drop->m_Scrop1Drop.size() ? &drop->m_Scrop1Drop[k] : nullptr;
        cell->m_ExtraPercent = bonus;
        cell->SetData();
    }
}

// Shows one of three controls by state: go, get, or the executing group with speed-up and give-up.
// A finished dispatch whose reward isn't waiting (eDS_AllFinish) shows none of them.
void TourConcertDispatchUI::SetBtnState() {
    ZY_HOTFIX("TourConcertDispatchUI.SetBtnState");
    const DisPatchData* record = Record();
    const EDispatchState state = record ? record->m_State : EDispatchState::eDS_None;
    if (state == EDispatchState::eDS_WaitReward || state == EDispatchState::eDS_AllFinish) {
        UIElement::Show(m_BtnGo.get(), false);
        UIElement::Show(m_BtnGet.get(), state == EDispatchState::eDS_WaitReward);
        UIElement::Show(m_Executing.get(), false);
    } else if (state == EDispatchState::eDS_Executing) {
        UIElement::Show(m_BtnGo.get(), false);
        UIElement::Show(m_BtnGet.get(), false);
        UIElement::Show(m_Executing.get(), true);
        // record can't be null in this branch, since a missing one counts as eDS_None. The text is
        // the time left: a finish at 5000 with the server at 4400 formats 600.
        ShopCommon::SetText(m_SpeedUpTime.get(), TourConcertRules::FormatDispatchTime(record->m_FinishTime - Now()));
    } else {
        UIElement::Show(m_BtnGo.get(), true);
        UIElement::Show(m_BtnGet.get(), false);
        UIElement::Show(m_Executing.get(), false);
        // Before the start the button shows the full duration from the dispatch table.
        ShopCommon::SetText(m_GoTime.get(),
                            TourConcertRules::FormatDispatchTime(m_DispatchData ? m_DispatchData->m_DispatchTime : 0));
    }
}

void TourConcertDispatchUI::CheckTime() {
    const DisPatchData* record = Record();
    // Syncs only while the finish time lies ahead; after it there is nothing left to count down.
    if (record && Now() < record->m_FinishTime)
        CountdownManager::Sync(ZyType::ECountDownType::eCDT_TourConcertDispatch, 0, {});
}

// The remaining time is written by SetBtnState, so a countdown update goes through it and picks up
// a changed state as well.
void TourConcertDispatchUI::UpdateCDTime() { SetBtnState(); }

void TourConcertDispatchUI::ShowReward(IRefreshData* data) {
    // The cast yields null for missing data and for data of another type, and both are ignored.
    const auto* items = dynamic_cast<const ItemUpdateData*>(data);
    if (!items) return;
    const ItemQueryTable* table = QueryDB::Item();
    for (const auto& item : items->Items()) {
        if (!item) continue;
        const ZyItemQueryRow* row = item->ItemQueryRow();
        // The table is asked only when the item has no row of its own. If that fails too, the
        // message still appears, with an empty name and the right amount.
        if (!row && table) row = table->GetDataByID(item->ItemID());
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         engine::Format(Util::GetTextIndex(ETextIndex::eTI_8751_Get),
                                                        row ? row->m_Name : std::string(), item->Amount));
    }
}

// Toggles a card in the working team. From {11, 0, 12}, picking 15 gives {11, 15, 12}, and picking
// 11 instead gives {0, 0, 12}: the other cards keep their slots. With no free slot a message
// appears and the team stays unchanged.
void TourConcertDispatchUI::SelectCard(int32_t cardID) {
    ZY_HOTFIX("TourConcertDispatchUI.SelectCard", cardID);
    // Once a dispatch has left eDS_None its team is fixed, and taps change nothing.
    if (const DisPatchData* record = Record(); record && record->m_State != EDispatchState::eDS_None) return;
    if (TeamSetting::IsMember(m_TeamTemp, cardID)) {
        for (int32_t& id : m_TeamTemp)
            if (id == cardID) id = 0;
    } else {
        auto empty = std::find(m_TeamTemp.begin(), m_TeamTemp.end(), 0);
        if (empty == m_TeamTemp.end()) {
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_8760_DispatchFull));
            return;
        }
        *empty = cardID;
    }
    // Both redraws are needed: the first updates the marks and the used count, the second the
    // amounts, whose bonus comes from the team. The buttons depend on the record alone and are
    // left out.
    SetCardData();
    SetRewardData();
}

void TourConcertDispatchUI::GoDispatch() {
    ZY_HOTFIX("TourConcertDispatchUI.GoDispatch");
    if (!m_DispatchData) return;
    bool any = false;
    // An all-zero team is refused with a message before any request goes out.
    for (int32_t id : m_TeamTemp) any = any || id != 0;
    if (!any) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_8752_AtLeastOne));
        return;
    }
    const DisPatchData* record = Record();
    // Stops a second request while a stored dispatch is in any state but eDS_None.
    if (record && record->m_State != EDispatchState::eDS_None) return;
    // Sends all three slots, free ones as 0. Nothing changes on screen here; the buttons are
    // redrawn when eER_TourConcertDispatch arrives.
    SendData::Dispatch(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup, m_DispatchData->ID(), m_TeamTemp);
}

void TourConcertDispatchUI::GetDispatch() {
    ZY_HOTFIX("TourConcertDispatchUI.GetDispatch");
    // Has no state test of its own: SetBtnState shows this button only in eDS_WaitReward.
    if (m_DispatchData) SendData::RewardDispatch(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup, m_DispatchData->ID());
}

namespace {
// The price stays 0 when the parameter table isn't there.
int32_t SpeedUpPrice() {
    int32_t price = 0;
    if (const ParameterQueryTable* params = QueryDB::Param()) params->GetIntValue(EParamIndex::e1011_ConcertSpeedUpPrice, price);
    return price;
}
}  // namespace

void TourConcertDispatchUI::SpeedUpDispatch() {
    ZY_HOTFIX("TourConcertDispatchUI.SpeedUpDispatch");
    // The answer comes later through a callback, so the box holds a Ref and tests it before
    // calling SpeedUpOK. The cancel action does nothing.
    engine::Ref<TourConcertDispatchUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_8753_SpeedUp), SpeedUpPrice()),
                          MessageBoxAction(this, [self](const std::any&) { if (self) self->SpeedUpOK(); }),
                          MessageBoxAction([](const std::any&) {}));
}

void TourConcertDispatchUI::SpeedUpOK() {
    ZY_HOTFIX("TourConcertDispatchUI.SpeedUpOK");
    // Reads the price again instead of taking the one shown in the box, so the check below uses
    // the table's value at the time of the answer.
    const int32_t price = SpeedUpPrice();
    const CharData* me = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    if (!me || !m_DispatchData) return;
    // With enough currency only the request is sent; nothing is deducted here. Otherwise the pay
    // guide gets the shortfall: price 50 with Diamond() at 20 asks for 30.
    if (me->CheckCurrency(ECurrencyType::eCI_PayGem, price)) {
        SendData::SpeedUpDispatch(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup, m_DispatchData->ID());
        return;
    }
    Util::PayGuide(EPayGuide::ePG_Gem, price - me->Diamond());
}

void TourConcertDispatchUI::GiveUpDispatch() {
    ZY_HOTFIX("TourConcertDispatchUI.GiveUpDispatch");
    engine::Ref<TourConcertDispatchUI> self(this);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, Util::GetTextIndex(ETextIndex::eTI_8758_GiveUp),
                          MessageBoxAction(this, [self](const std::any&) {
                              // m_DispatchData is tested when the answer arrives, not when the box
                              // opens, because the IDs are read only at that point.
                              if (self && self->m_DispatchData)
                                  SendData::GiveUpDispatch(self->m_ConcertKey.RecommendID, self->m_ConcertKey.ConcertGroup,
                                                           self->m_DispatchData->ID());
                          }),
                          MessageBoxAction([](const std::any&) {}));
}
