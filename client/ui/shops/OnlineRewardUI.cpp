/*
 * Shows rewards earned by time online and lets the player claim them. SetData copies and sorts the
 * reward rows, has UpdateCountDown pick the next reward to reach, then redraws the list, whose
 * data setter hands each cell its row, the welfare data and that reward's ID; the cells depend on
 * this order. m_Data must be set before Init, or SetData does nothing. The remaining seconds live
 * in the store's OnlineRewardCountDown, which a cell reads when drawn, so a tick needs only a
 * redraw.
 */
#include "client/ui/shops/OnlineRewardUI.h"

#include <algorithm>
#include <cstdint>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

std::string OnlineRewardItem::TimeText(int32_t seconds) {
    // 3725 seconds give 01:02:05. Hours aren't wrapped into days, so 90000 seconds give 25:00:00.
    return engine::Format("{0:d2}:{1:d2}:{2:d2}", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

void OnlineRewardItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Icon = UIElement::Get<engine::Image>(go, "icon");
    m_TakenMask = UIElement::Find(go, "icon/mask");
    m_Frame = UIElement::Get<engine::Image>(go, "rarity_frame");
    m_Taken = UIElement::Find(go, "taken");
    m_Amount = UIElement::Get<engine::UIText>(go, "txt_amount");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_TimeGroup = UIElement::Find(go, "time");
    m_Time = UIElement::Get<engine::UIText>(go, "time/text");
    m_Claim = UIElement::Find(go, "claim");
    m_Wait = UIElement::Find(go, "wait");
    // The listener holds a bare this, so the cell must live for as long as the button can fire.
    if (auto* b = go ? go->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { OnClick(); });
}

void OnlineRewardItem::SetView() {
    ZY_HOTFIX("OnlineRewardItem.SetView");
    // A cell whose data the setter cleared, or whose welfare record has the ID 0, goes to sleep
    // instead of drawing.
    if (!m_Data || !m_WelfareData || m_WelfareData->m_RecommendID == 0) {
        Sleep();
        return;
    }
    Wakeup();
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(m_Data->m_ItemID) : nullptr;
    if (!item) return;
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    const OnlineRewardData* found = welfare ? welfare->GetOnlineRewardData(m_WelfareData->m_RecommendID, m_Data->ID()) : nullptr;
    // Kept as a copy, so OnClick judges by the state last drawn. A reward without a record in the
    // store gets a default one.
    m_OnlineRewardData = found ? *found : OnlineRewardData();
    const bool taken = m_OnlineRewardData.m_HasGet;
    ShopCommon::LoadIcon(IALoader, m_Icon.get(), item->m_Icon);
    Shows::Item(m_Icon.get(), Shows::ItemKey(item->m_Id));
    UIElement::Show(m_TakenMask, taken);
    static constexpr const char* kFrames[] = {"N", "NH", "R", "SR", "SSR"};
    const int32_t quality = static_cast<int32_t>(item->m_Quality);
    // Child images named after the rarities supply the frame's sprite: quality 4 takes the one of
    // SR. Outside 1 to 5 the frame stays as it is.
    if (engine::Image* frame = m_Frame.get(); frame && quality >= 1 && quality <= 5)
        if (auto* from = UIElement::Get<engine::Image>(frame, kFrames[quality - 1])) frame->SetSprite(from->sprite());
    UIElement::Show(m_Taken, taken);
    ShopCommon::SetText(m_Amount.get(), std::to_string(m_Data->m_ItemAmount));
    ShopCommon::SetText(m_Name.get(), item->m_Name);
    // A reward after the one counting down waits its turn, and says so.
    UIElement::Show(m_Wait, m_Data->ID() != CountDownID && !m_OnlineRewardData.m_IsUnlock && !taken);
    if (m_Data->ID() == CountDownID) {
        UIElement::Show(m_TimeGroup, true);
        // The text sits inside the time group, but the last branch hides both, so both must be
        // shown again when the cell is reused.
        UIElement::Show(m_Time, true);
        UIElement::Show(m_Claim, false);
        ShopCommon::SetText(m_Time.get(), TimeText(welfare ? welfare->OnlineRewardCountDown : 0));
    } else if (m_OnlineRewardData.m_IsUnlock && !taken) {
        UIElement::Show(m_TimeGroup, false);
        UIElement::Show(m_Claim, true);
    } else {
        UIElement::Show(m_TimeGroup, false);
        UIElement::Show(m_Time, false);
        UIElement::Show(m_Claim, false);
    }
}

void OnlineRewardItem::OnClick() {
    ZY_HOTFIX("OnlineRewardItem.OnClick");
    // The button is the whole cell, so taps arrive in every state; only an unlocked reward not yet
    // taken sends a claim.
    if (m_Data && m_WelfareData && m_OnlineRewardData.m_IsUnlock && !m_OnlineRewardData.m_HasGet)
        SendData::GetOnlineReward(m_WelfareData->m_RecommendID, m_Data->ID());
}

void OnlineRewardUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "screen/banner/txt_title");
    m_Time = UIElement::Get<engine::UIText>(root, "screen/banner/txt_time");
    m_Content = UIElement::Get<engine::UIText>(root, "screen/banner/txt_content");
    m_List = UIElement::Get<ScrollView>(root, "screen/list");
    Util::SetScreenSize("screen", transform());
}

bool OnlineRewardUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("OnlineRewardUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    if (ScrollView* list = m_List.get()) {
        list->Init<OnlineRewardItem>(0);
        engine::Ref<OnlineRewardUI> self(this);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<OnlineRewardItem*>(c);
            // An index past the rows, or a screen already gone, leaves the cell without data so
            // that SetView doesn't draw it.
            if (!self || i < 0 || static_cast<size_t>(i) >= self->m_OnlineRewardQueryDatas.size()) {
                cell->m_Data = nullptr;
                cell->m_WelfareData = nullptr;
                return;
            }
            cell->IALoader = self->IALoader;
            cell->m_Data = self->m_OnlineRewardQueryDatas[static_cast<size_t>(i)];
            cell->m_WelfareData = self->m_RecommendWelfareData;
            cell->CountDownID = self->m_CountDownID;
        });
    }
    SetData();
    return true;
}

void OnlineRewardUI::SetMenuState() {
    ZY_HOTFIX("OnlineRewardUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void OnlineRewardUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("OnlineRewardUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_UpdateOnlineReward: SetData(); break;
        case ERefresh::eER_UpdateWelfare:
            // The countdown is restarted from the stored online time first. The unforced update
            // inside SetData then leaves it running.
            UpdateCountDown(true);
            SetData();
            break;
        case ERefresh::eER_UpdateOnlineRewardTime: UpdateTime(); break;
        default: break;
    }
}

void OnlineRewardUI::SetData() {
    ZY_HOTFIX("OnlineRewardUI.SetData");
    if (!m_Data || !DB::IsValid() || !DB::Welfare()) return;
    ShopCommon::SetText(m_Title.get(), m_Data->m_Title);
    ShopCommon::SetText(m_Time.get(), m_Data->m_Time);
    ShopCommon::SetText(m_Content.get(), m_Data->m_Content);
    // Cleared first, so a group without rows gives an empty list. The list of pointers is copied,
    // so sorting it doesn't reorder the store's own.
    m_OnlineRewardQueryDatas.clear();
    if (auto* rows = DB::Welfare()->GetOnlineRewardQueryDataByGroup(m_Data->m_TypeValue)) m_OnlineRewardQueryDatas = *rows;
    std::stable_sort(m_OnlineRewardQueryDatas.begin(), m_OnlineRewardQueryDatas.end(),
                     [](const auto& a, const auto& b) { return a->m_OnlineTime < b->m_OnlineTime; });
    // A bare pointer to data the store owns, fetched anew on each SetData.
    m_RecommendWelfareData = &DB::Welfare()->GetOrNewWelfareData(m_Data->ID());
    UpdateCountDown(false);
    if (ScrollView* list = m_List.get()) {
        list->ResizeContent(static_cast<int>(m_OnlineRewardQueryDatas.size()));
        list->SetData();
    }
}

void OnlineRewardUI::UpdateCountDown(bool force) {
    ZY_HOTFIX("OnlineRewardUI.UpdateCountDown", force);
    if (!m_Data || !DB::IsValid() || !DB::Welfare()) return;
    WelfareDB* welfare = DB::Welfare();
    const int64_t online = welfare->GetOrNewWelfareData(m_Data->ID()).m_OnlineTime;
    // Rows hold minutes and the online time is in seconds. Rewards at 10 and 30 minutes have the
    // limits 600 and 1800: 700 seconds online picks the second, and so does exactly 600, since the
    // first is then reached. The search relies on ascending rows.
    auto limit = [&](size_t i) { return int64_t{m_OnlineRewardQueryDatas[i]->m_OnlineTime} * 60; };
    const OnlineRewardQueryData* target = nullptr;
    if (!m_OnlineRewardQueryDatas.empty() && online < limit(0)) {
        target = m_OnlineRewardQueryDatas[0].get();
    } else {
        for (size_t i = 1; i < m_OnlineRewardQueryDatas.size() && !target; ++i)
            if (online >= limit(i - 1) && online < limit(i)) target = m_OnlineRewardQueryDatas[i].get();
    }
    // No target means there are no rows or the last limit is reached; the ID 0 then stands for no
    // countdown.
    if (!target) {
        m_CountDownID = 0;
        return;
    }
    // Without force only a run-out countdown is started again, so a redraw doesn't set a running
    // one back to the stored online time. A limit of 1800 with 700 seconds online starts it at
    // 1100.
    if (force || welfare->OnlineRewardCountDown < 1) {
        const int64_t left = int64_t{target->m_OnlineTime} * 60 - online;
        CountdownManager::Sync(ZyType::ECountDownType::eCDT_OnlineReward, static_cast<double>(left), nullptr);
        // The cell reads the time left now, not the run-out 0 of the last countdown until the next tick.
        welfare->OnlineRewardCountDown = static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
    }
    // Set even when the countdown was left running, because the cells find the counting reward by
    // this ID.
    m_CountDownID = target->ID();
}

void OnlineRewardUI::UpdateTime() {
    ZY_HOTFIX("OnlineRewardUI.UpdateTime");
    if (ScrollView* list = m_List.get()) list->SetData();
}
