/*
 * Shows one item-mall offer on the home page and opens the mall on it. SetData either hides the
 * item, when there is no offer, or fills it in and starts the sale's countdown. UpdateTime works
 * out the time left from the server clock and hides the item once the sale is over. The countdown
 * and the label both follow m_nSellTimeEnd, where 0 means a sale without an end.
 */
#include "client/ui/framework/home/MainMenuShelveItem.h"

#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "engine/text/Format.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace ZyUI {

namespace {
constexpr auto kShelve = ZyType::ECountDownType::eCDT_MainMenuShelve;
int64_t ServerNow() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }
}  // namespace

MainMenuShelveItem::MainMenuShelveItem(engine::GameObject* item, ILoadAdapter* loader)
    : m_ItemObject(item), m_IALoader(loader) {
    if (!item) return;
    m_Image = item->GetComponent<engine::Image>();
    m_Button = item->GetComponent<engine::Button>();
    m_NameText = UIElement::Get<engine::UIText>(item, "name/text");
    m_Time = UIElement::Find(item, "time");
    m_TimeText = UIElement::Get<engine::UIText>(item, "time/text");
    m_Hint = UIElement::Find(item, "Hints");
    if (m_Button) m_Button->onClick.AddListener([this] { OpenItemmallWindow(); });
    UIElement::Show(m_Hint, false);
}

void MainMenuShelveItem::SetData(std::shared_ptr<SShelvesInfoData> data) {
    ZY_HOTFIX("MainMenuShelveItem.SetData", data.get());
    m_ShelvesInfoData = std::move(data);
    if (!m_ShelvesInfoData) {
        // A countdown left from an earlier offer must not outlive it.
        CountdownManager::RemoveSync(kShelve);
        UIElement::Show(m_ItemObject, false);
        return;
    }
    UIElement::Show(m_ItemObject, true);
    LoadRecordIcon(m_IALoader, m_ShelvesInfoData->m_kMainMenuIcon, m_Image.get(), false);
    if (m_NameText) m_NameText->SetText(m_ShelvesInfoData->m_kGoodsName);
    const int64_t end = m_ShelvesInfoData->m_nSellTimeEnd;
    const int64_t now = ServerNow();
    // An offer without an end, or one already past it, shows no time label and keeps no countdown.
    if (end != 0 && now < end) {
        UIElement::Show(m_Time, true);
        // The countdown gets no callback, so its end changes nothing on the item; hiding an ended
        // offer is left to UpdateTime.
        CountdownManager::Sync(kShelve, static_cast<double>(end - now), nullptr);
        UpdateTime();
    } else {
        CountdownManager::RemoveSync(kShelve);
        UIElement::Show(m_Time, false);
    }
}

void MainMenuShelveItem::UpdateTime() {
    ZY_HOTFIX("MainMenuShelveItem.UpdateTime");
    if (!m_ShelvesInfoData) return;
    const int64_t s = static_cast<int64_t>(m_ShelvesInfoData->m_nSellTimeEnd) - ServerNow();
    // Less than one second left counts as over. The item stays hidden until SetData brings an
    // offer again.
    if (s < 1) {
        CountdownManager::RemoveSync(kShelve);
        UIElement::Show(m_ItemObject, false);
    }
    // Hours and minutes, with seconds dropped and hours not turned into days: 93784 s left gives
    // 26 hours and 184 s over, shown as "26:03".
    if (m_TimeText) m_TimeText->SetText(engine::Format("{0:d2}:{1:d2}", s / 3600, (s % 3600) / 60));
}

void MainMenuShelveItem::OpenItemmallWindow() {
    ZY_HOTFIX("MainMenuShelveItem.OpenItemmallWindow");
    // The callback holds its own share of the offer, so a window that arrives late still opens on
    // the tapped goods even if SetData has replaced them.
    auto goods = m_ShelvesInfoData;
    UIManager::LoadWindowUI<WindowUI>(UIName::EUI::window_itemmall, [goods](WindowUI* w) {
        // The window gets its goods before Init runs.
        HomeScreenService::WindowItemmall_SetData.Call(w, goods);
        w->Init();
    });
}

}  // namespace ZyUI
