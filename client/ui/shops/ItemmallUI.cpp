/*
 * Fills four shop tabs from the store's shelves and draws the goods through cloned cells. Init
 * finds the widgets once, fills the pages and then switches to the tab held in m_Page, so that
 * field must be set beforehand. Each page takes the same path: fetch a shelf, sort it, filter it
 * where needed, and hand the list to FillCells. When a shelf can't be fetched, the page keeps what
 * it showed before. Refresh repeats the fill for all pages or for the VIP page alone.
 */
#include "client/ui/shops/ItemmallUI.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/net/SetupText.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/tables/ItemQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/ui/Selectable.h"
#include "client/store/core/RedPointServices.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace {

using GoodsList = ItemmallDB::GoodsList;

// The sort is stable, so goods that compare equal keep the order the store gave them.
void SortByIndex(GoodsList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return SShelvesInfoData::LessByIndex(*a, *b); });
}

// Cell i takes goods i; cells past the goods are disabled.
template <class Cell>
void FillCells(ShopCommon::ClonedCells<Cell>& cells, const GoodsList& goods, ILoadAdapter* loader) {
    for (size_t i = 0; i < goods.size(); ++i) {
        Cell* cell = cells.At(i, [](engine::GameObject* go) { return std::make_unique<Cell>(go); });
        if (!cell) return;
        cell->m_Data = goods[i];
        cell->SetData(loader);
    }
    // Cells stay between fills: going from 8 goods to 5 refills cells 0 to 4 and disables 5 to 7,
    // which would otherwise still show old goods.
    for (size_t i = goods.size(); i < cells.size(); ++i) cells[i]->Disable();
}

// Returns false both without a store and when the lookup fails; callers then leave their cells
// untouched.
bool Shelf(EShelvesGoodsClass c, uint32_t value, GoodsList& list) {
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    return mall && mall->GetShelvesItems(c, value, list);
}

}  // namespace

int32_t ItemmallUI::GetDays(int64_t endTime, int64_t now) {
    const int64_t seconds = endTime - now;
    if (seconds < 1) return 0;
    // A rest of up to 3 seconds adds no day: 86403 seconds give 1 day, 86404 give 2, and 3 seconds
    // give 0.
    return static_cast<int32_t>(seconds / 86400 + (seconds % 86400 > 3 ? 1 : 0));
}

void ItemmallUI::OnPreLoad(IAsyncRequestLoad*) { ZY_HOTFIX("ItemmallUI.OnPreLoad"); }

void ItemmallUI::GetChilds() {
    // Should Init run again, this guard keeps the listeners below from being added twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    static constexpr const char* kTabs[] = {"screen/tabs/tab_recommend", "screen/tabs/tab_vip", "screen/tabs/tab_love",
                                            "screen/tabs/tab_gift"};
    for (int i = 0; i < 4; ++i) m_Tabs[i] = UIElement::Get<engine::Toggle>(root, kTabs[i]);
    m_VipDot = UIElement::Find(root, "screen/tabs/tab_vip/redpoint");
    m_RecommendCells.SetTemplate(UIElement::Find(root, "screen/page_recommend/list/viewport/content/item00"));
    m_VipCells.SetTemplate(UIElement::Find(root, "screen/page_vip/list/viewport/content/item00"));
    m_LoveCells.SetTemplate(UIElement::Find(root, "screen/page_love/list/viewport/content/item00"));
    m_GiftCells.SetTemplate(UIElement::Find(root, "screen/page_gift/list/viewport/content/item00"));
    m_VipImage = UIElement::Get<engine::Image>(root, "screen/page_vip/img_main");
    m_VipDays = UIElement::Get<engine::UIText>(root, "screen/page_vip/txt_days");
    m_BtnFree = UIElement::Find(root, "screen/page_vip/btn_free");
    engine::Ref<ItemmallUI> self(this);
    for (int i = 0; i < 5; ++i) {
        m_PageToggles[i] =
            UIElement::Get<engine::Toggle>(root, engine::Format("screen/page_recommend/toggles/toggle_page0{0}", i + 1));
        // Pages count from 1 and the array from 0, so toggle 0 reports page 1. The captured
        // reference is tested in case the screen is gone when the callback fires.
        if (engine::Toggle* t = m_PageToggles[i].get())
            t->onValueChanged.AddListener([self, i](bool on) { if (self) self->SetRecommendPage(on, i + 1); });
    }
    if (auto* b = m_BtnFree ? m_BtnFree->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([self] { if (self) self->VipFreeTicket(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_back"))
        b->onClick.AddListener([] { if (UIManager* m = UIManager::main.get()) m->OnDestroyTopUI(true, false); });
    Util::SetScreenSize("screen", transform());
    if (SetupText::review != 0) UIElement::Show(m_Tabs[1], false);
}

bool ItemmallUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ItemmallUI.Init");
    GetChilds();
    SetMenuShow(false, true, true, false);
    SetData();
    SetPage();
    return true;
}

void ItemmallUI::SetMenuState() {
    ZY_HOTFIX("ItemmallUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void ItemmallUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("ItemmallUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_CardRefresh: SetVipData(); break;
        case ERefresh::eER_Itemmall: SetData(); break;
        default: break;
    }
}

void ItemmallUI::SetPage(EItemmallUIPageType page) {
    ZY_HOTFIX("ItemmallUI.SetPage", page);
    m_Page = page;
}

void ItemmallUI::SetPage() {
    const int32_t page = static_cast<int32_t>(m_Page);
    // The other tabs go off before the chosen one goes on. A page outside 0 to 3 switches them all
    // off and none on.
    for (int i = 0; i < 4; ++i)
        if (engine::Toggle* t = m_Tabs[i].get(); t && i != page) t->SetIsOn(false);
    if (page >= 0 && page < 4)
        if (engine::Toggle* t = m_Tabs[page].get()) t->SetIsOn(true);
}

void ItemmallUI::SetData() {
    ZY_HOTFIX("ItemmallUI.SetData");
    SetRecommendData();
    SetVipData();
    SetLoveData();
    SetGiftData();
    SetHint();
}

void ItemmallUI::SetRecommendData() {
    ZY_HOTFIX("ItemmallUI.SetRecommendData");
    // While no sub-page is chosen, m_RecommendPage is 0 and the page is read from the toggles; if
    // several are on, the highest wins. With a valid page it works the other way round and the
    // page sets its toggle.
    if (m_RecommendPage < 1 || m_RecommendPage > 5) {
        for (int i = 0; i < 5; ++i)
            if (engine::Toggle* t = m_PageToggles[i].get(); t && t->isOn()) m_RecommendPage = i + 1;
    } else if (engine::Toggle* t = m_PageToggles[m_RecommendPage - 1].get()) {
        t->SetIsOn(true);
    }
    GoodsList shelf;
    if (!Shelf(EShelvesGoodsClass::eSHC_EVOL, 1, shelf)) return;
    GoodsList goods;
    // The second class value of a goods is its sub-page number, so sub-page 2 takes only goods
    // with the value 2.
    for (auto& g : shelf)
        if (static_cast<int32_t>(g->m_nGoods_Class_Value2) == m_RecommendPage) goods.push_back(g);
    SortByIndex(goods);
    FillCells(m_RecommendCells, goods, IALoader);
}

void ItemmallUI::SetVipData() {
    ZY_HOTFIX("ItemmallUI.SetVipData");
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    GoodsList pay;
    if (!mall || !Shelf(EShelvesGoodsClass::eSHC_Pay, 11, pay) || pay.empty()) return;
    std::shared_ptr<SShelvesInfoData> main = pay.front();
    // With a nonzero country group the first pay goods is replaced by the group's entry found by
    // country; without such an entry the page stays as it was.
    if (main->m_nCountry_group != 0) {
        std::shared_ptr<SShelvesInfoData> byCountry;
        if (!mall->GetShelveDataByGroupAndCountry(main->m_nCountry_group, byCountry) || !byCountry) return;
        main = byCountry;
    }
    m_VipMainData = main;
    GoodsList goods;
    if (!Shelf(EShelvesGoodsClass::eSHC_EVOL, 2, goods)) return;
    SortByIndex(goods);
    ShopCommon::LoadIcon(IALoader, m_VipImage.get(), main->m_kImage[0]);
    const int32_t expiry = mall->GetSubscriptionExpireTime(static_cast<int32_t>(main->m_nGoods_id));
    // An expiry of -1 counts as 0 days, which hides the text. With 100000 seconds left the text
    // gets 2: one full day and a rest of 13600 seconds.
    const int32_t days = expiry == -1 ? 0 : GetDays(expiry, ShopCommon::Now());
    UIElement::Show(m_VipDays, days != 0);
    if (days != 0)
        ShopCommon::SetText(m_VipDays.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_6006_LastDay), days));
    FillCells(m_VipCells, goods, IALoader);
}

void ItemmallUI::SetLoveData() {
    ZY_HOTFIX("ItemmallUI.SetLoveData");
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    GoodsList shelf;
    if (!mall || !Shelf(EShelvesGoodsClass::eSHC_EVOL, 3, shelf)) return;
    SortByIndex(shelf);
    GoodsList goods;
    // Goods without a country pass everywhere; others must match the store's country. Filtering
    // after the sort keeps the order.
    for (auto& g : shelf)
        if (g->m_kCountry.empty() || g->m_kCountry == mall->Country) goods.push_back(g);
    FillCells(m_LoveCells, goods, IALoader);
}

void ItemmallUI::SetGiftData() {
    ZY_HOTFIX("ItemmallUI.SetGiftData");
    GoodsList goods;
    if (!Shelf(EShelvesGoodsClass::eSHC_EVOL, 4, goods)) return;
    SortByIndex(goods);
    FillCells(m_GiftCells, goods, IALoader);
}

void ItemmallUI::SetHint() {
    ZY_HOTFIX("ItemmallUI.SetHint");
    const bool hint = ShopRedPointService::IsItemmallVIPHint.Call(false);
    UIElement::Show(m_BtnFree, hint);
    UIElement::Show(m_VipDot, hint);
}

void ItemmallUI::SetRecommendPage(bool isOn, int32_t page) {
    ZY_HOTFIX("ItemmallUI.SetRecommendPage", isOn, page);
    // Acting on a toggle going off would set m_RecommendPage back to the sub-page being left.
    if (!isOn) return;
    m_RecommendPage = page;
    SetRecommendData();
}

void ItemmallUI::VipFreeTicket() {
    ZY_HOTFIX("ItemmallUI.VipFreeTicket");
    ItemDB* items = DB::IsValid() ? DB::Item() : nullptr;
    int64_t total = 0;
    // Each entry adds its amount times the row's m_Value1: 2 of value 3 and 1 of value 7 give 13.
    // Entries without a table row are skipped. The amount is widened before the multiplication, so
    // the product is formed in 64 bits.
    if (items)
        for (const auto& entry : items->GetItems(EZyItemType::eIT_VIP))
            if (const ZyItemQueryRow* row = entry->ItemQueryRow())
                total += static_cast<int64_t>(entry->Amount) * row->m_Value1;
    if (total == 0) {
        UIElement::Show(m_BtnFree, false);
        return;
    }
    // The request goes out from the message box's action, not from the tap itself.
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_6021_ExchangeVIP), total),
                          MessageBoxAction([](const std::any&) { SendData::PrivilegeExperience(); }));
}
