/*
 * Runs two pop-up windows of the live feature, one for sending gifts and one for choosing whose
 * channels the phone hub lists. In both, GetChilds finds the widgets and attaches the listeners,
 * and Init then fills them through SetData. The gift window keeps the chosen count in m_Num and
 * the held item in m_item, and Buy compares the two before it sends. The choice window takes its
 * preset from the hub and hands the new choice back to it.
 */
#include "client/ui/story/phone/LiveWindows.h"

#include <string>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/tables/ChannelQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/story/phone/PhoneUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

void SetText(const engine::Ref<engine::UIText>& t, const std::string& value) {
    if (engine::UIText* text = t.get()) text->SetText(value);
}

// Looked up on each use; callers test for null, as the hub may not be open.
PhoneUI* Hub() { return UIManager::GetUI<PhoneUI>(UIName::EUI::ui_phone); }

}  // namespace

// --- window_live ---------------------------------------------------------------------------

void WindowLive::GetChilds() {
    ZY_HOTFIX("WindowLive.GetChilds");
    engine::GameObject* root = gameObject();
    m_MainItemImg = UIElement::Get<engine::Image>(root, "window/item/icon");
    m_MainItemName = UIElement::Get<engine::UIText>(root, "window/item/txt_name");
    m_MainItemAmount = UIElement::Get<engine::UIText>(root, "window/item/txt_amount");
    m_MainItemInfo = UIElement::Get<engine::UIText>(root, "window/item/txt_info");
    m_MianItemBuyBtn = UIElement::Get<engine::Button>(root, "window/btn_send");
    m_AddBtn = UIElement::Get<engine::Button>(root, "window/btn_add");
    m_SubBtn = UIElement::Get<engine::Button>(root, "window/btn_sub");
    m_BuyNum = UIElement::Get<engine::UIText>(root, "window/txt_num");
    // The listeners hold a Ref and test it on each click instead of relying on a bare this.
    engine::Ref<WindowLive> self(this);
    if (engine::Button* b = m_MianItemBuyBtn.get()) b->onClick.AddListener([self] { if (self) self->Buy(); });
    if (engine::Button* b = m_AddBtn.get()) b->onClick.AddListener([self] { if (self) self->BuyNum(1); });
    if (engine::Button* b = m_SubBtn.get()) b->onClick.AddListener([self] { if (self) self->BuyNum(-1); });
    if (engine::Button* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowLive::Init() {
    ZY_HOTFIX("WindowLive.Init");
    SetData();
}

void WindowLive::Refresh(ERefresh code, IRefreshData* data) { ZY_HOTFIX("WindowLive.Refresh", code, data); }

void WindowLive::SetData() {
    ZY_HOTFIX("WindowLive.SetData");
    // The item row has to be set before Init runs; without it the window's contents are left as
    // they are.
    const ZyItemQueryRow* row = m_MainItemData;
    if (!row) return;
    if (IALoader && m_MainItemImg && !row->m_Icon.empty()) IALoader->LoadIcon(row->m_Icon, m_MainItemImg.get(), false);
    SetText(m_MainItemName, row->m_Name);
    SetText(m_MainItemInfo, row->m_Info);
    // Stays null when the item store is missing; the amount then reads "0" and Buy refuses.
    m_item = DB::IsValid() && DB::Item() ? DB::Item()->GetItem(row->m_Id) : nullptr;
    SetText(m_MainItemAmount, m_item ? std::to_string(m_item->Amount) : std::string("0"));
    SetBuyData();
}

void WindowLive::SetBuyData() {
    ZY_HOTFIX("WindowLive.SetBuyData");
    SetText(m_BuyNum, std::to_string(m_Num));
}

void WindowLive::BuyNum(int32_t step) {
    ZY_HOTFIX("WindowLive.BuyNum", step);
    // At least one; no upper limit (kept below the 32-bit edge so it cannot wrap).
    const int64_t next = int64_t{m_Num} + step;
    // From 1, a step of -1 gives 0 and is put back to 1. From INT32_MAX, a step of 1 is still
    // exact in 64 bits and is cut back to INT32_MAX. The held amount plays no part here; Buy
    // checks it.
    m_Num = next < 1 ? 1 : (next > INT32_MAX ? INT32_MAX : static_cast<int32_t>(next));
    SetBuyData();
}

void WindowLive::Buy() {
    ZY_HOTFIX("WindowLive.Buy");
    // Holding 3, a count of 3 is sent and a count of 4 brings the notice. The pointer tests come
    // first because Amount is read through m_item. The window closes without waiting for a reply,
    // but stays open after the notice.
    if (m_item && m_EventData && m_item->Amount >= m_Num) {
        SendData::SendLiveGift(m_EventData->m_Id, m_Num);
        CloseBtnClick();
        return;
    }
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_2731_ItemNotEnough);
}

// --- window_live_change ----------------------------------------------------------------------

void WindowLiveChange::GetChilds() {
    ZY_HOTFIX("WindowLiveChange.GetChilds");
    engine::GameObject* root = gameObject();
    engine::Ref<WindowLiveChange> self(this);
    // Child names count from 1 and the array from 0: j = 3 finds "window/selects/select03" and
    // stores it in m_Toggles[2]. The listener passes on j, the number SelectToggle expects.
    for (int32_t j = 1; j <= kToggles; ++j) {
        m_Toggles[j - 1] = UIElement::Get<engine::Toggle>(root, engine::Format("window/selects/select0{0}", j));
        if (engine::Toggle* t = m_Toggles[j - 1].get())
            t->onValueChanged.AddListener([self, j](bool) {
                if (self) self->SelectToggle(j);
            });
    }
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowLiveChange::Init() {
    ZY_HOTFIX("WindowLiveChange.Init");
    SetData();
}

void WindowLiveChange::Refresh(ERefresh code, IRefreshData* data) { ZY_HOTFIX("WindowLiveChange.Refresh", code, data); }

void WindowLiveChange::SetData() {
    ZY_HOTFIX("WindowLiveChange.SetData");
    if (PhoneUI* hub = Hub()) {
        for (int32_t i = 0; i < kToggles; ++i) {
            // Character 0, the all-characters page, selects index 4, the fifth toggle; character 3
            // selects index 2.
            const bool on = (hub->m_NowCharType == 0 && i == 4) || hub->m_NowCharType == i + 1;
            if (engine::Toggle* t = m_Toggles[i].get()) t->SetIsOn(on);  // ignored while IsInit is false
        }
    }
    // Must come after the loop. If it were set earlier, a change raised by the preset would reach
    // SelectToggle, switch the hub's page and close the window before the player chose.
    IsInit = true;
}

void WindowLiveChange::SelectToggle(int32_t toggle) {
    ZY_HOTFIX("WindowLiveChange.SelectToggle", toggle);
    if (!IsInit) return;
    // Reverses the mapping in SetData: toggle 5 becomes character 0, and toggles 1 to 4 pass
    // unchanged. The window closes even when there is no hub.
    if (PhoneUI* hub = Hub()) hub->GoChaennelList(toggle == 5 ? 0 : toggle);
    ClickWindowOutSide();
}
