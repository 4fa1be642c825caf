// The notebook's training tab: the counter, the friends' slots with their
// count-downs and filter, the reward toasts, and the own card's choice panel.
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/social/StarTraining.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "client/ui/widgets/windows/WindowFilter.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {
// Root path of the training page; the lookups below add the widget names to it.
constexpr const char* kTP = "screen/page_training/";

StarTrainingDB* Training() { return DB::IsValid() ? DB::StarTraining() : nullptr; }
}  // namespace

void NotebookUI::FindTrainingPage() {
    engine::GameObject* root = gameObject();
    const std::string base = kTP;
    m_TrainingCount = UIElement::Get<engine::UIText>(root, base + "txt_count");
    m_TrainingList = UIElement::Get<ScrollView>(root, base + "list");
    m_NoTraining = UIElement::Find(root, base + "no_slot");
    // The own card's element is made only if its node exists, so later uses test m_TrainingPlayer
    // for null.
    if (engine::GameObject* own = UIElement::Find(root, base + "player")) {
        m_TrainingPlayer = std::make_unique<TrainingPlayerElement>(own);
        m_TrainingPlayer->IALoader = IALoader;
    }
    engine::Ref<NotebookUI> self(this);
    if (ScrollView* list = m_TrainingList.get()) {
        list->Init<TrainingFriendElemet>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            // The cast relies on the cell type given to Init above.
            auto* cell = static_cast<TrainingFriendElemet*>(c);
            if (!self) return;
            // Rows come from the filtered copy, so a change in the store shows only after
            // SetPageTrainingFriendData has run again.
            const auto& rows = self->m_TrainingDatas;
            cell->IALoader = self->IALoader;
            cell->m_Data = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
        });
    }
    if (auto* b = UIElement::Get<engine::Button>(root, base + "btn_filter"))
        b->onClick.AddListener([self] { if (self) self->OpenTrainingFilter(); });

    const std::string team = base + "window_team/";
    m_WindowTeam = UIElement::Find(root, base + "window_team");
    m_WindowTeamTween = UIElement::Get<engine::TweenAnchoredPosition>(root, base + "window_team");
    // The panel's tween runs forward to slide out, so its forward end is the moment to hide the
    // panel and restore the menu.
    if (engine::TweenAnchoredPosition* tw = m_WindowTeamTween.get())
        tw->onForwardEnd.AddListener([self] { if (self) self->CloseWindowTeam(); });
    m_WindowTeamList = UIElement::Get<ScrollView>(root, team + "window/list");
    if (ScrollView* list = m_WindowTeamList.get()) {
        list->Init<NotebookWindowTeamItem>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<NotebookWindowTeamItem*>(c);
            if (!self) return;
            // A recycled cell past the end drops its card, so it can't show one from an earlier,
            // longer list.
            if (i < 0 || i >= static_cast<int>(self->m_WindowTeamDatas.size())) {
                cell->CardData.reset();
                return;
            }
            cell->IALoader = self->IALoader;
            cell->CardData = self->m_WindowTeamDatas[static_cast<size_t>(i)];
            cell->Index = i;
            // Compared with the pending choice, not with the card in the store. A click therefore
            // moves the mark by changing m_TempID and redrawing, before anything is sent.
            const bool chosen = cell->CardData && cell->CardData->ID == self->m_TempID;
            cell->m_IsSelect = chosen;
            cell->m_IsUsing = chosen;
        });
    }
    for (int32_t k = 0; k < 5; ++k) {
        // The toggles are numbered from 1 in the prefab: k = 0 finds "toggle01" and k = 4 finds
        // "toggle05".
        m_WindowTeamSorts[k] = UIElement::Get<engine::Toggle>(root, engine::Format("{0}window/select01/toggle0{1}", team, k + 1));
        // The new value is ignored, because SetWindowTeamFilter reads the state of all the toggles
        // itself.
        if (engine::Toggle* t = m_WindowTeamSorts[k].get())
            t->onValueChanged.AddListener([self](bool) { if (self) self->SetWindowTeamFilter(); });
    }
    m_WindowTeamOrder = UIElement::Get<engine::Toggle>(root, team + "window/toggle_order");
    if (engine::Toggle* t = m_WindowTeamOrder.get())
        t->onValueChanged.AddListener([self](bool on) { if (self) self->ChangeWindowTeamSort(on); });
    if (auto* b = UIElement::Get<engine::Button>(root, team + "window/btn_ok"))
        b->onClick.AddListener([self] { if (self) self->ChangeMember(); });
    if (auto* b = UIElement::Get<engine::Button>(root, team + "window/btn_cancel"))
        b->onClick.AddListener([self] { if (self) self->CloseWindowTeamTweener(true); });
}

void NotebookUI::SetPageTraining() {
    ZY_HOTFIX("NotebookUI.SetPageTraining");
    StarTrainingDB* st = Training();
    if (!st) return;
    CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // The limit follows from the player's level and is written to the store before the counter
    // reads it back. Without player data, level 0 is used.
    st->m_MaxTrainingTimes = TrainingRules::LimitOfLevel(player ? player->LV() : 0);
    ShopCommon::SetText(m_TrainingCount.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_5555_TrainingAmount),
                                                               st->GetNowTrainging(), st->m_MaxTrainingTimes));
    // While registered, the countdown manager raises code 50 each tick.
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_Training, 0, nullptr);
    SetPageTrainingFriendData();
    SetPageTrainingPlayerData();
}

void NotebookUI::SetPageTrainingFriendData() {
    ZY_HOTFIX("NotebookUI.SetPageTrainingFriendData");
    StarTrainingDB* st = Training();
    // Without a store the rows are cleared, so the list empties and the "no slot" mark shows. A
    // filter that matches nothing looks the same.
    if (st) m_TrainingDatas = st->GetTrainingDataByFilter(m_TrainingFriendFilter);
    else m_TrainingDatas.clear();
    SetListRows(m_TrainingList.get(), m_TrainingDatas.size());
    UIElement::Show(m_NoTraining, m_TrainingDatas.empty());
}

void NotebookUI::SetPageTrainingPlayerData() {
    if (m_TrainingPlayer) m_TrainingPlayer->SetData();
}

void NotebookUI::UpdateCDTime() {
    // The slots on screen count down (a slot whose time ran out turns finished and
    // redraws), then every other running row whose time ran out turns finished too.
    if (ScrollView* list = m_TrainingList.get())
        for (int i = 0; i < list->liveCount(); ++i)
            if (auto* cell = dynamic_cast<TrainingFriendElemet*>(list->liveCell(i))) cell->UpdateTrainingTime();
    // Without the system store the time counts as 0, so a row with an end time above 0 keeps
    // running.
    const int64_t now = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    // Covers the rows that have no cell on screen at the moment. With an end time of 1000, a row
    // still runs at 999, where 1 second is left, and turns finished at 1000.
    for (const StarTrainingDataPtr& row : m_TrainingDatas)
        if (row && row->m_State == StarTrainingData::eRunning && int64_t{row->m_TrainingTime} - now < 1)
            row->m_State = StarTrainingData::eFinished;
}

void NotebookUI::SetRewardMessage() {
    ZY_HOTFIX("NotebookUI.SetRewardMessage");
    if (!DB::IsValid() || !DB::Item()) return;
    const ItemQueryTable* items = QueryDB::Item();
    // Shows one message per dropped item, in the order of the store's list.
    for (const auto& item : DB::Item()->GetComposeMultiDropItem()) {
        if (!item) continue;
        const ZyItemQueryRow* row = item->ItemQueryRow();
        // The item's own row comes first, then the table by item ID. If neither has one, the
        // message shows the amount with an empty name.
        if (!row && items) row = items->GetDataByID(item->ItemID());
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         engine::Format(Util::GetTextIndex(ETextIndex::eTI_5518_GetItemNum),
                                                        row ? row->m_Name : std::string(), item->Amount));
    }
}

void NotebookUI::OpenTrainingFilter() {
    ZY_HOTFIX("NotebookUI.OpenTrainingFilter");
    // The filter window edits m_TrainingFriendFilter and redraws the slots on OK.
    UIManager::LoadWindowUI<WindowFilter>(UIName::EUI::window_filter, [](WindowFilter* w) {
        w->m_Type = ZyType::EFT_StarTraining;
        w->Init();
    });
}

void NotebookUI::StartSelectMode() {
    ZY_HOTFIX("NotebookUI.StartSelectMode");
    // The opening steps run only while the panel is hidden. A call with the panel already active
    // goes straight to redrawing the card list.
    if (m_WindowTeam && !m_WindowTeam->activeSelf()) {
        IsSelectMode = true;
        m_WindowTeam->SetActive(true);
        if (engine::TweenAnchoredPosition* tw = m_WindowTeamTween.get()) {
            // Puts the tween at its forward end, the slid-out position, so that the reverse run
            // starts from outside instead of from wherever it last stopped.
            tw->SetNormalizedTime(1);
            tw->PlayReverse();  // slides in
        }
        SetMenuShow(false, false, true, false);
        MainMenu::SetMenuState();
        StarTrainingDB* st = Training();
        // The pending choice starts as the card now in training, or -1 for none. It has to be set
        // before the list is drawn, since the cells compare their card with it.
        m_TempID = st && st->m_PlayerTrainingCard ? st->m_PlayerTrainingCard->ID : -1;
    }
    SetWindowTeamData();
}

void NotebookUI::SelectWindowItem(int32_t cardID) {
    // Only the pending choice changes; the server hears of it when ChangeMember runs. The redraw
    // moves the mark to the new card.
    m_TempID = cardID;
    SetWindowTeamData();
}

void NotebookUI::ChangeMember() {
    ZY_HOTFIX("NotebookUI.ChangeMember");
    // Sent before closing, because closing resets m_TempID to -1.
    SendData::SetTrainingCard(m_TempID);
    CloseWindowTeamTweener(true);
}

void NotebookUI::CloseWindowTeamTweener(bool redraw) {
    ZY_HOTFIX("NotebookUI.CloseWindowTeamTweener", redraw);
    // Only the first close counts. A second press while the panel is still sliding out returns
    // here, so the tween is not started again.
    if (!IsSelectMode) return;
    IsSelectMode = false;
    m_TempID = -1;
    // Without a tween no forward end would arrive, so the panel is then closed directly.
    if (engine::TweenAnchoredPosition* tw = m_WindowTeamTween.get())
        tw->PlayForward();  // slides out; its end hides the panel
    else
        CloseWindowTeam();
    // Redraws the own card at once, while the panel may still be sliding out.
    if (redraw) SetPageTrainingPlayerData();
}

void NotebookUI::CloseWindowTeam() {
    UIElement::Show(m_WindowTeam, false);
    // Undoes the menu setting made by StartSelectMode. The flags are set first, then SetMenuState
    // applies them.
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void NotebookUI::SetWindowTeamData() {
    ZY_HOTFIX("NotebookUI.SetWindowTeamData");
    // Cleared first, so the list ends up empty when the card store is not available.
    m_WindowTeamDatas.clear();
    if (DB::IsValid() && DB::Card())
        m_WindowTeamDatas = DB::Card()->GetTraingingCardsAfterSort(static_cast<ZyType::EFilterTeamType>(m_WindowTeamSortType1),
                                                                   static_cast<ZyType::ESortSequenceType>(m_WindorTeamSortType2));
    if (ScrollView* list = m_WindowTeamList.get()) {
        // The content is resized to the new number of cards before the cells are filled from
        // m_WindowTeamDatas.
        list->ResizeContent(static_cast<int>(m_WindowTeamDatas.size()));
        list->SetData();
    }
}

void NotebookUI::SetWindowTeamFilter() {
    // If several toggles are on at once, the last one wins: with the second and fourth on, sort
    // ends as 3.
    int32_t sort = -1;
    for (int32_t k = 0; k < 5; ++k)
        if (m_WindowTeamSorts[k] && m_WindowTeamSorts[k]->isOn()) sort = k;
    if (sort >= 0) m_WindowTeamSortType1 = sort;  // all off keeps the last sort
    SetWindowTeamData();
}

void NotebookUI::ChangeWindowTeamSort(bool ascending) {
    // The order is stored as 0 for ascending and 1 otherwise. An unchanged order returns early and
    // saves fetching and sorting the cards again.
    const int32_t order = ascending ? 0 : 1;
    if (order == m_WindorTeamSortType2) return;
    m_WindorTeamSortType2 = order;
    SetWindowTeamData();
}
