/*
 * Draws the tour concert hub with its stage map, guard cards and dispatch buttons, and handles
 * their taps. The hub owns the cells: it gives each one the concert key and its row or card id,
 * then calls the cell's SetData, which reads the current state from the store and shows or hides
 * parts to match. Those fields must therefore be set before SetData, and GetChilds must run before
 * any drawing. Taps send a request, open another window or show a message, without editing the
 * store here. Refresh codes then redraw the part of the hub they concern.
 */
#include "client/ui/tour/TourConcertUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/TourBattleScore.h"
#include "client/ui/tour/TourConcertRules.h"
#include "client/ui/tour/TourScreens.h"
#include "client/ui/widgets/gestures/DragGestures.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

// Gives null while the DB is not valid, so callers need one null test to cover both a missing DB
// and a missing store.
TourConcertDB* Tours() { return DB::IsValid() ? DB::TourConcert() : nullptr; }

// An id of 0 means no text and skips the lookup. A missing table or row also gives an empty
// string, so the result can go straight to a label.
std::string StageText(int32_t id) {
    const StageTextQueryTable* texts = QueryDB::StageText();
    const ZyStageTextQueryRow* row = id != 0 && texts ? texts->GetDataByID(id) : nullptr;
    return row ? row->m_Content : std::string();
}

// Changes the alpha alone and keeps the graphic's own colour. Null is accepted, so cells can pass
// on whatever their child lookup returned.
void SetAlpha(engine::Graphic* g, float alpha) {
    if (!g) return;
    engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
}

}  // namespace

namespace ZyUI {

// --- stage cell -----------------------------------------------------------------------

TourConcertStage::TourConcertStage(engine::GameObject* item) : m_Item(item) {
    // With no item nothing is looked up and no listener is added, so the references keep their
    // defaults.
    if (!item) return;
    m_Btn = UIElement::Get<engine::Button>(item, "btn");
    m_BtnImg = UIElement::Get<engine::Image>(item, "btn");
    m_Name = UIElement::Get<engine::UIText>(item, "name");
    m_Num = UIElement::Get<engine::UIText>(item, "btn/num");
    m_Hint = UIElement::Find(item, "hint");
    m_LockImg = UIElement::Get<engine::Image>(item, "btn/lock");
    m_ParallaxBtn = item->AddComponent<ParallaxScrollButton>();
    // The listener captures this cell's address, so the cell must stay at one place in memory for
    // as long as the button can be tapped. The hub holds its cells by unique_ptr, which keeps the
    // address fixed when the list grows.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { ClickTourConcertStage(); });
}

// Needs m_Data and m_ConcertKey set beforehand; without a row or a store the whole cell is hidden.
// It never shows the item again itself, so the caller has to do that when a cell gets a row once
// more.
void TourConcertStage::SetData() {
    ZY_HOTFIX("TourConcertStage.SetData");
    TourConcertDB* tours = Tours();
    if (!m_Data || !tours) {
        UIElement::Show(m_Item.get(), false);
        return;
    }
    const int32_t open = tours->GetOpenStage(m_ConcertKey);
    m_ConcertData = tours->GetTourConcertData(m_ConcertKey, m_Data->ID());
    ShopCommon::SetText(m_Name.get(), StageText(m_Data->m_StageNameID));
    ShopCommon::SetText(m_Num.get(), engine::Format("{0}", m_Data->m_Stage));
    // The whole look follows from three inputs: the group's open stage, this cell's stage number
    // and its stored record. The rule lives in TourConcertRules, next to the one that decides
    // taps, so the two should be changed together.
    const TourConcertRules::StageLook look = TourConcertRules::GetStageLook(open, m_Data->m_Stage, m_ConcertData);
    // This sets the cell's final scale, replacing the 1,1,1 a fresh clone is given in
    // SetStageData.
    if (engine::GameObject* go = m_Item.get()) go->transform()->SetLocalScale(look.m_Scale);
    SetAlpha(m_Num.get(), look.m_Alpha);
    SetAlpha(m_Name.get(), look.m_Alpha);
    SetAlpha(m_BtnImg.get(), look.m_Alpha);
    SetAlpha(m_LockImg.get(), look.m_Alpha);
    UIElement::Show(m_LockImg.get(), look.m_Locked);
    UIElement::Show(m_Num.get(), look.m_ShowNumber);
    UIElement::Show(m_Hint.get(), look.m_RewardHint);
}

void TourConcertStage::SetStartPosition(float x, float y) {
    if (ParallaxScrollButton* p = m_ParallaxBtn.get()) p->SetStartPosition({x, y});
}

void TourConcertStage::SetParallax(float factor) {
    if (ParallaxScrollButton* p = m_ParallaxBtn.get()) p->SetParallax(factor);
}

// Reads the open stage and the record afresh instead of relying on the last draw, so the tap is
// judged by what the store holds at that moment.
void TourConcertStage::ClickTourConcertStage() {
    ZY_HOTFIX("TourConcertStage.ClickTourConcertStage");
    TourConcertDB* tours = Tours();
    if (!m_Data || !tours) return;
    const int32_t open = tours->GetOpenStage(m_ConcertKey);
    m_ConcertData = tours->GetTourConcertData(m_ConcertKey, m_Data->ID());
    switch (TourConcertRules::TapStage(open, m_Data->m_Stage, m_ConcertData)) {
        case TourConcertRules::EStageTap::NotOpen:
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                             Util::GetTextIndex(ETextIndex::eTI_8503_StageNotOpen));
            break;
        case TourConcertRules::EStageTap::TakeReward:
            // The request carries the stage number less one: a tap on the cell for stage 5 sends
            // 4.
            SendData::RewardConcertTour(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup, m_Data->m_Stage - 1);
            break;
        case TourConcertRules::EStageTap::OpenWindow:
            TourScreens::OpenStageWindow(m_ConcertKey, m_Data, TourConcertRules::IsCleared(m_ConcertData));
            break;
    }
}

// --- guard card cell ------------------------------------------------------------------

TourConcertProtectCard::TourConcertProtectCard(engine::GameObject* item) : m_Item(item) {
    if (!item) return;
    m_Btn = UIElement::Get<engine::Button>(item, "btn");
    m_Card = UIElement::Find(item, "card");
    m_CardImg = UIElement::Get<engine::Image>(item, "card/img_card");
    m_FrameImg = UIElement::Get<engine::Image>(item, "card/img_frame");
    m_BGImg = UIElement::Get<engine::Image>(item, "card/img_bg");
    m_AttrImg = UIElement::Get<engine::Image>(item, "card/img_attr");
    m_LvTxt = UIElement::Get<engine::UIText>(item, "card/txt_lv");
    m_Stars.Bind(UIElement::Find(item, "card/stars/star00"));
    // Both buttons open the same window. The one on "card" disappears with the picture when the
    // slot is empty, while "btn" lies outside that object and still takes the tap.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { ClickProtectCard(); });
    if (auto* b = UIElement::Get<engine::Button>(item, "card")) b->onClick.AddListener([this] { ClickProtectCard(); });
}

// Expects m_ID and IALoader to be set first, as the pictures are loaded through that loader.
void TourConcertProtectCard::SetData() {
    ZY_HOTFIX("TourConcertProtectCard.SetData");
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    // An id of 0 or less marks an empty slot. That case, an id the store does not know and a card
    // without its table row all end the same way: the picture part is hidden and the rest of the
    // cell stays.
    m_CardData = m_ID > 0 && cards ? cards->GetCardByID(m_ID) : nullptr;
    if (!m_CardData || !m_CardData->data) {
        UIElement::Show(m_Card.get(), false);
        return;
    }
    UIElement::Show(m_Card.get(), true);
    const ZyCardQueryRow* row = m_CardData->data;
    ShopCommon::LoadIcon(IALoader, m_CardImg.get(), TeamSetting::CardPicture(*m_CardData, "_1"));
    ShopCommon::LoadIcon(IALoader, m_FrameImg.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(IALoader, m_AttrImg.get(), Util::GetBaseAttrDataTypeIcon(row->m_MaxType));
    ShopCommon::LoadIcon(IALoader, m_BGImg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, m_CardData));
    ShopCommon::SetText(m_LvTxt.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), m_CardData->Lv));
    m_Stars.Show(m_CardData->Star);
}

void TourConcertProtectCard::ClickProtectCard() {
    ZY_HOTFIX("TourConcertProtectCard.ClickProtectCard");
    // Does nothing unless UIManager can find the hub by its name.
    if (!UIManager::GetUI(UIName::GetUIName(UIName::EUI::ui_tourconcert))) return;
    TourScreens::OpenProtect(m_ConcertKey);
}

}  // namespace ZyUI

// --- dispatch button ------------------------------------------------------------------

DisPatchButton::DisPatchButton(engine::GameObject* item) : m_Item(item) {
    if (!item) return;
    // The button sits on the item itself here, not on a "btn" child as in the stage and guard
    // cells.
    m_Btn = item->GetComponent<engine::Button>();
    m_Name = UIElement::Get<engine::UIText>(item, "name");
    m_Time = UIElement::Find(item, "time");
    m_TimeTxt = UIElement::Get<engine::UIText>(item, "time/txt");
    m_Finish = UIElement::Find(item, "finish");
    m_Lock = UIElement::Find(item, "lock");
    m_Reward = UIElement::Find(item, "reward");
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { OpenDisPatchWindow(); });
}

// Works down from the strongest state: no row hides the button, a closed stage shows the lock, a
// missing record shows a plain button, and a record decides the clock and the badges. Each early
// return first sets the parts it leaves unused, because the same button is drawn again and again
// and would keep old ones.
void DisPatchButton::SetData() {
    ZY_HOTFIX("DisPatchButton.SetData");
    TourConcertDB* tours = Tours();
    if (!m_Data || !tours) {
        UIElement::Show(m_Item.get(), false);
        return;
    }
    UIElement::Show(m_Item.get(), true);
    ShopCommon::SetText(m_Name.get(), m_Data->m_Name);
    const int32_t open = tours->GetOpenStage(m_ConcertKey);
    // The open stage must be past the limit, not merely equal to it. With a limit of 5, an open
    // stage of 5 is still locked and 6 unlocks the button.
    if (m_Data->m_Limit >= open) {
        UIElement::Show(m_Lock.get(), true);
        UIElement::Show(m_Time.get(), false);
        UIElement::Show(m_Reward.get(), false);
        UIElement::Show(m_Finish.get(), false);
        return;
    }
    UIElement::Show(m_Lock.get(), false);
    m_ExecuteData = tours->GetDispatchData(m_ConcertKey, m_Data->ID());
    // Unlocked but with no record for this dispatch: name only, with no clock and no badge.
    if (!m_ExecuteData) {
        UIElement::Show(m_Time.get(), false);
        UIElement::Show(m_Reward.get(), false);
        UIElement::Show(m_Finish.get(), false);
        return;
    }
    // Without a system store the time counts as 0, so any positive finish time is treated as still
    // ahead.
    const int32_t now = DB::System() ? DB::System()->CurrentServerTime() : 0;
    const EDispatchState state = m_ExecuteData->m_State;
    // A finish time of 1000 at server time 940 shows 60 left. From 1000 on this test fails, and
    // the clock stays, at zero, only while a reward is waiting; otherwise it is hidden.
    if (m_ExecuteData->m_FinishTime > 0 && now < m_ExecuteData->m_FinishTime) {
        UIElement::Show(m_Time.get(), true);
        ShopCommon::SetText(m_TimeTxt.get(), TourConcertRules::FormatDispatchTime(m_ExecuteData->m_FinishTime - now));
    } else if (state == EDispatchState::eDS_WaitReward) {
        UIElement::Show(m_Time.get(), true);
        ShopCommon::SetText(m_TimeTxt.get(), TourConcertRules::FormatDispatchTime(0));
    } else {
        UIElement::Show(m_Time.get(), false);
    }
    // Both badges follow the stored state alone, whatever the clock shows. No state lights both at
    // once.
    UIElement::Show(m_Reward.get(), state == EDispatchState::eDS_None || state == EDispatchState::eDS_WaitReward);
    UIElement::Show(m_Finish.get(), state == EDispatchState::eDS_AllFinish);
}

void DisPatchButton::OpenDisPatchWindow() {
    ZY_HOTFIX("DisPatchButton.OpenDisPatchWindow");
    if (!m_Data) return;
    const engine::GameObject* lock = m_Lock.get();
    // Uses the lock as last drawn by SetData instead of working out the limit again, so the answer
    // to a tap agrees with what the player sees.
    if (lock && lock->activeSelf()) {
        MessageCenter::ShowSystemMessage(
            ESystemMessageType::eSMT_None,
            engine::Format(Util::GetTextIndex(ETextIndex::eTI_8509_StageOpenLimit), m_Data->m_Limit));
        return;
    }
    TourScreens::OpenDispatch(m_ConcertKey, m_Data);
}

// --- the hub --------------------------------------------------------------------------

bool TourConcertUI::Init(IAsyncRequestLoad*) {
    // GetChilds has to come before SetData, which draws into the children and cells it finds.
    ZY_HOTFIX_R("TourConcertUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    SetData();
    return true;
}

// Repeats the flags from Init before the base class applies its own menu state.
void TourConcertUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void TourConcertUI::UpdateData() { SetData(); }

// Redraws as little as the code calls for; a return to this screen redraws everything. A reset
// leaves the hub for the home screen, and codes not listed are ignored.
void TourConcertUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("TourConcertUI.Refresh", code, data);
    switch (code) {
        case ERefresh::eER_BackRefresh: SetData(); break;
        case ERefresh::eER_UpdateTourConcertStage: SetStageData(); break;
        case ERefresh::eER_UpdateTourConcertDispatchCD: UpdateCDTime(); break;
        case ERefresh::eER_UpdateProtectCard: SetProtectCard(); break;
        case ERefresh::eER_TourConcertReset: MainMenu::HomeBtnClick(); break;
        case ERefresh::eER_TourConcertReward: ShowReward(data); break;
        default: break;
    }
}

void TourConcertUI::GetChilds() {
    // A second pass would add every button listener again, making one tap act twice, and would
    // replace the cells whose addresses are held by listeners.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Card01 = std::make_unique<ZyUI::TourConcertProtectCard>(UIElement::Find(root, "screen/protect/card01"));
    m_Card02 = std::make_unique<ZyUI::TourConcertProtectCard>(UIElement::Find(root, "screen/protect/card02"));
    m_ProtectPercent = UIElement::Get<engine::UIText>(root, "screen/protect/percent");
    m_ProtectHint = UIElement::Find(root, "screen/protect/hint");
    m_TourConcertStage00 = UIElement::Find(root, "screen/map/viewport/content/stage00");
    m_BgRectTs = UIElement::Get<engine::RectTransform>(root, "screen/map/viewport/content/bg");
    m_ShopBtn = UIElement::Get<engine::Button>(root, "screen/shop_btn");
    m_ShopHint = UIElement::Find(root, "screen/shop_btn/hint");
    m_GetRewardBtn = UIElement::Get<engine::Button>(root, "screen/reward_btn");
    m_FastPassBtn = UIElement::Get<engine::Button>(root, "screen/fastpass_btn");
    // Children are numbered from 1 while the array starts at 0, so index 0 binds "dispatch01". The
    // fixed "0" in the path suits single-digit numbers.
    for (size_t i = 0; i < m_DisPatchBtns.size(); ++i)
        m_DisPatchBtns[i] =
            std::make_unique<DisPatchButton>(UIElement::Find(root, engine::Format("screen/dispatch/dispatch0{0}", i + 1)));
    // The handlers hold this reference and test it at each tap, so a tap that arrives after the
    // screen is gone does nothing.
    engine::Ref<TourConcertUI> self(this);
    auto bind = [&](engine::Button* b, void (TourConcertUI::*f)()) {
        if (b) b->onClick.AddListener([self, f] { if (self) (self.get()->*f)(); });
    };
    bind(UIElement::Get<engine::Button>(root, "screen/btn_back"), &TourConcertUI::BackBtnClick);
    bind(m_ShopBtn.get(), &TourConcertUI::OpenShop);
    bind(m_GetRewardBtn.get(), &TourConcertUI::GetReward);
    bind(m_FastPassBtn.get(), &TourConcertUI::FastPass);
    Util::SetScreenSize("screen", transform());
}

void TourConcertUI::SetData() {
    ZY_HOTFIX("TourConcertUI.SetData");
    SetProtectCard();
    SetStageData();
    SetDisPatchData();
    // The shop's hint is updated only here, so the partial redraws in Refresh leave it as it was.
    const ZyDB::RedPointDB* dots = DB::IsValid() ? DB::RedPoint() : nullptr;
    UIElement::Show(m_ShopHint.get(), dots && dots->IsTourConcertExchangeHint());
}

void TourConcertUI::SetProtectCard() {
    ZY_HOTFIX("TourConcertUI.SetProtectCard");
    TourConcertDB* tours = Tours();
    if (!tours) return;
    const std::vector<int32_t>& members = tours->GetProtectMember(m_ConcertKey);
    ZyUI::TourConcertProtectCard* cells[2] = {m_Card01.get(), m_Card02.get()};
    for (size_t i = 0; i < 2; ++i) {
        if (!cells[i]) continue;
        // With fewer than two members the remaining slot gets 0, which the cell draws as empty.
        // This also clears a card that has been taken out since the last draw.
        cells[i]->m_ID = i < members.size() ? members[i] : 0;
        cells[i]->IALoader = IALoader;
        cells[i]->m_ConcertKey = m_ConcertKey;
        cells[i]->SetData();
    }
    const DispatchQueryTable* dispatch = QueryDB::Dispatch();
    const DispatchQueryRow* guardRow = dispatch ? dispatch->GetProtectCard(m_ConcertKey.ConcertGroup) : nullptr;
    ShopCommon::SetText(m_ProtectPercent.get(), engine::Format("{0}%", TourBattle::GetProtectPercent(members, guardRow)));
    // No validity test is needed here, since Tours() has already returned a store and does so only
    // when the DB is valid.
    const ZyDB::RedPointDB* dots = DB::RedPoint();
    UIElement::Show(m_ProtectHint.get(),
                    dots && dots->IsTourConcertProtectCardHint(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup));
}

// Takes the last row as the highest instead of searching, so it relies on the rows being ordered
// by rising y. No rows, or a null last row, gives 0.
float TourConcertUI::GetMapButtonMaxY(const std::vector<const ZyMainMapQueryRow*>& rows) {
    return rows.empty() || !rows.back() ? 0.0f : rows.back()->m_worldMapPos.y;
}

void TourConcertUI::SetStageData() {
    ZY_HOTFIX("TourConcertUI.SetStageData");
    const MainMapQueryTable* map = QueryDB::MainMap();
    const int32_t group = m_ConcertKey.ConcertGroup;
    const auto* rows = group != 0 && map ? map->m_TourConcertGroups.Find(group) : nullptr;
    // Without rows for the group the map is left exactly as it was last drawn.
    if (!rows) return;
    engine::GameObject* tpl = m_TourConcertStage00.get();
    const engine::RectTransform* tplRect = tpl ? tpl->GetComponent<engine::RectTransform>() : nullptr;
    const engine::RectTransform* bg = m_BgRectTs.get();
    // The content height is the last button's y plus one cell's height: a y of 3000 with a cell
    // 200 high gives 3200. The parallax factor is worked out from that and the background's
    // height, once for all cells.
    const float parallax = ParallaxScrollButton::GetParallax(GetMapButtonMaxY(*rows) + (tplRect ? tplRect->rect().height : 0.0f),
                                                             bg ? bg->rect().height : 0.0f);
    // Cells are reused by position. If 10 exist and the group has 8 rows, the last two are hidden
    // but kept for a longer group.
    for (size_t i = 0; i < m_StageList.size(); ++i) {
        ZyUI::TourConcertStage* cell = m_StageList[i].get();
        if (i >= rows->size()) {
            UIElement::Show(cell->m_Item.get(), false);
            continue;
        }
        // Shown before SetData, because SetData may hide the cell again and that decision must
        // stand.
        UIElement::Show(cell->m_Item.get(), true);
        cell->m_Data = (*rows)[i];
        cell->m_ConcertKey = m_ConcertKey;
        cell->SetData();
        if (cell->m_Data) cell->SetStartPosition(cell->m_Data->m_worldMapPos.x, cell->m_Data->m_worldMapPos.y);
        cell->SetParallax(parallax);
    }
    // Clones cells for just the rows that have none yet: with 8 cells and 10 rows it makes numbers
    // 8 and 9. Each pass adds one cell, and a failed clone ends the loop, so a cell's index always
    // equals its row's index.
    for (size_t i = m_StageList.size(); i < rows->size() && tpl; ++i) {
        engine::GameObject* go = ShopCommon::CloneCell(tpl);
        if (!go) break;
        go->transform()->SetLocalScale({1, 1, 1});
        auto cell = std::make_unique<ZyUI::TourConcertStage>(go);
        cell->m_Data = (*rows)[i];
        cell->m_ConcertKey = m_ConcertKey;
        cell->SetData();
        if (cell->m_Data) cell->SetStartPosition(cell->m_Data->m_worldMapPos.x, cell->m_Data->m_worldMapPos.y);
        cell->SetParallax(parallax);
        UIElement::Show(go, cell->m_Data != nullptr);
        m_StageList.push_back(std::move(cell));
    }
    // The template serves only as a source for clones and is kept out of sight itself.
    UIElement::Show(tpl, false);
}

void TourConcertUI::SetDisPatchData() {
    ZY_HOTFIX("TourConcertUI.SetDisPatchData");
    const DispatchQueryTable* dispatch = QueryDB::Dispatch();
    if (!dispatch || !dispatch->m_TourConcertGroups.Contains(m_ConcertKey.ConcertGroup)) return;
    const DispatchQueryTable::RowList rows = dispatch->GetDispatch(m_ConcertKey.ConcertGroup);
    // Stops at the shorter of the two lists; buttons beyond the last row are not touched.
    for (size_t i = 0; i < m_DisPatchBtns.size() && i < rows.size(); ++i) {
        DisPatchButton* b = m_DisPatchBtns[i].get();
        if (!b) continue;
        b->m_Data = rows[i];
        b->m_ConcertKey = m_ConcertKey;
        b->SetData();
    }
}

// The remaining time is computed inside each button's SetData, so a clock update is a full redraw
// of the dispatch buttons.
void TourConcertUI::UpdateCDTime() { SetDisPatchData(); }

void TourConcertUI::ShowReward(IRefreshData* data) {
    ZY_HOTFIX("TourConcertUI.ShowReward", data);
    // Data that is null or of another type gives a null cast and shows nothing.
    const auto* items = dynamic_cast<const ItemUpdateData*>(data);
    if (!items) return;
    const ItemQueryTable* table = QueryDB::Item();
    for (const auto& item : items->Items()) {
        if (!item) continue;
        const ZyItemQueryRow* row = item->ItemQueryRow();
        // The table is a fallback for items that carry no row of their own. If that fails too, the
        // message still appears with its amount and an empty name.
        if (!row && table) row = table->GetDataByID(item->ItemID());
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         engine::Format(Util::GetTextIndex(ETextIndex::eTI_5518_GetItemNum),
                                                        row ? row->m_Name : std::string(), item->Amount));
    }
}

void TourConcertUI::OpenShop() {
    ZY_HOTFIX("TourConcertUI.OpenShop");
    TourScreens::OpenShop();
}

void TourConcertUI::GetReward() {
    ZY_HOTFIX("TourConcertUI.GetReward");
    TourConcertDB* tours = Tours();
    // Asks the store first, so with nothing to collect the player gets a message and no request is
    // sent.
    if (tours && TourConcertRules::HasRewardToCollect(*tours, m_ConcertKey)) {
        SendData::RewardAllConcertTour(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup);
        return;
    }
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_8502_RewardAllGet));
}

void TourConcertUI::FastPass() {
    ZY_HOTFIX("TourConcertUI.FastPass");
    // Sent on each tap without a check against the store, unlike GetReward.
    SendData::FastPassTourConcert(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup);
}
