/*
 * Drives one shortcut on an existing scene object. The owner sets m_Data and IALoader, calls
 * SetData to draw the picture and name, then calls Update repeatedly to keep the countdown
 * current. Both hide the object when no goods are set, and a tap hands the goods to the package
 * window.
 */
#include "client/ui/shops/ItemmallMenuItem.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/shops/WindowItemmallPackage.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The click listener keeps a bare this, so the object must stay at its address for as long as the
// button can fire.
ItemmallMenuItem::ItemmallMenuItem(engine::GameObject* item) : m_Item(item) {
    m_Image = item ? item->GetComponent<engine::Image>() : nullptr;
    m_Name = UIElement::Get<engine::UIText>(item, "text");
    m_Time = UIElement::Get<engine::UIText>(item, "time");
    if (auto* b = item ? item->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([this] { OpenItemmallWindow(); });
}

void ItemmallMenuItem::SetData() {
    ZY_HOTFIX("ItemmallMenuItem.SetData");
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    ShopCommon::LoadIcon(IALoader, m_Image.get(), m_Data->m_kImage[0]);
    ShopCommon::SetText(m_Name.get(), m_Data->m_kGoodsName);
    UIElement::Show(m_Time, false);
}

bool ItemmallMenuItem::Update() {
    ZY_HOTFIX_R("ItemmallMenuItem.Update");
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return false;
    }
    // Goods with an exist time of 0 skip the buy check, so they show no countdown and ask for no
    // rebuild.
    if (m_Data->m_nExistTime == 0) return false;
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    if (!mall || !mall->CheckCanBuy(m_Data.get())) {
        UIElement::Show(m_Item, false);
        return true;
    }
    // An end time of 1000 and a clock of 940 print 60 seconds; a negative rest leaves the text as
    // it is.
    const int64_t left = static_cast<int64_t>(mall->GetBuyRightEndTime(m_Data->m_nGoods_id)) - ShopCommon::Now();
    if (m_Time && left >= 0) {
        UIElement::Show(m_Time, true);
        ShopCommon::SetText(m_Time.get(), Util::GetRemainTimeString(left));
    }
    return false;
}

void ItemmallMenuItem::OpenItemmallWindow() {
    ZY_HOTFIX("ItemmallMenuItem.OpenItemmallWindow");
    if (!m_Data) return;
    // The callback holds its own share of the goods, so a later change of m_Data doesn't alter
    // what the window receives.
    std::shared_ptr<SShelvesInfoData> goods = m_Data;
    UIManager::LoadWindowUI<WindowItemmallPackage>(UIName::EUI::window_itemmallpackage,
                                                   [goods](WindowItemmallPackage* w) {
                                                       w->m_Data = goods;
                                                       w->Init();
                                                   });
}
