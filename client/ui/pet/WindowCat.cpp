/*
 * Fills a window for one selected pet: its decorations, the list of foods and decorations, and the
 * shop goods that suit it. GetChilds() finds the elements the other methods write to, Init()
 * settles the pet and prepares the list, and SetData() fills both pages, again on each shop or cat
 * refresh. The selected goods are shared state: a tapped cell calls SelectShopItem(), which
 * redraws the cells and the detail panel, and BuyButton() passes the same goods on to the buy
 * window.
 */
#include "client/ui/pet/WindowCat.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/PetQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/pet/CatGraphic.h"
#include "client/ui/pet/WindowCatBuy.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {
// Has to agree with the size of m_Slots, which is indexed up to this count. SetPetData() also
// expects exactly this many decoration rows.
constexpr int32_t kDecorations = 3;
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
// A missing button is skipped. No connection is kept for the listener, so the actions passed in
// guard themselves against a window that is gone.
void Bind(engine::GameObject* root, const char* path, std::function<void()> action) {
    if (auto* b = UIElement::Get<engine::Button>(root, path)) b->onClick.AddListener(std::move(action));
}
const ZyItemQueryRow* ItemRow(uint32_t id) {
    const auto* items = QueryDB::Item();
    return items ? items->GetDataByID(static_cast<int32_t>(id)) : nullptr;
}
// Only the first price unit of the goods is looked at. The result is null when the table or the
// row is missing, so callers must check it.
const CurrencyQueryRow* CurrencyRow(const ShopInfoData& goods) {
    const auto* currencies = QueryDB::Currency();
    return currencies ? currencies->GetDataByID(static_cast<int32_t>(goods.m_nGoods_PriceUnit[0])) : nullptr;
}
// A store that is not ready and an item the player does not own both count as 0.
int32_t Held(int32_t itemID) {
    auto held = DB::IsValid() && DB::Item() ? DB::Item()->GetItem(itemID) : nullptr;
    return held ? held->Amount : 0;
}
}  // namespace

// --- shop cell ---

WindowCatShopItem::WindowCatShopItem(engine::GameObject* element) : m_GameObject(element) {
    if (!element) return;
    m_Select = engine::Ref<engine::GameObject>(UIElement::Find(element, "e0008"));
    m_CurrencyIcon = UIElement::Get<engine::Image>(element, "price/icon");
    m_PriceText = UIElement::Get<engine::UIText>(element, "price/txt_price");
    m_NameText = UIElement::Get<engine::UIText>(element, "txt_name");
    m_Picture.Find(element, "icon", "icon/mask", "rarity", "frame");
    if (auto* b = element->GetComponent<engine::Button>())
        m_Tap = b->onClick.Add([this] {
            if (!m_ShopInfoData) return;
            // The window is looked up at the time of the tap, so the cell needs no pointer back to
            // it. If it is not open the cast gives null and nothing is selected.
            if (auto* w = dynamic_cast<WindowCat*>(UIManager::GetWindowUI(UIName::EUI::window_cat))) w->SelectShopItem(m_ShopInfoData);
        });
}

void WindowCatShopItem::SetData(ILoadAdapter* loader, std::shared_ptr<ShopInfoData> goods, const ShopInfoData* selected) {
    // Stored before any check, even when null, so a cell without goods ignores taps instead of
    // selecting what it showed before.
    m_ShopInfoData = std::move(goods);
    engine::GameObject* go = m_GameObject.get();
    if (!go) return;
    if (!m_ShopInfoData) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    // Compares the goods' IDs and not the pointers, so the mark also holds when the same goods
    // arrive as a different object.
    UIElement::Show(m_Select, selected && selected->m_nGoods_id == m_ShopInfoData->m_nGoods_id);
    const ZyItemQueryRow* item = ItemRow(m_ShopInfoData->m_nGoods_itemid);
    const CurrencyQueryRow* currency = CurrencyRow(*m_ShopInfoData);
    // A price means nothing without its currency, so both rows must exist before anything below is
    // written.
    if (!item || !currency) return;
    if (m_CurrencyIcon && loader) loader->LoadIcon(currency->m_CurrencyIcon, m_CurrencyIcon.get(), false);
    if (m_PriceText) m_PriceText->SetText(std::to_string(m_ShopInfoData->m_nPrice));
    if (m_NameText) m_NameText->SetText(item->m_Name);
    m_Picture.Fill(loader, *item);
}

// --- window ---

void WindowCat::GetChilds() {
    engine::GameObject* root = gameObject();
    m_NameText = UIElement::Get<engine::UIText>(root, "window/txt_name");
    m_Status = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/status"));
    m_PrevPet = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/btn_prevpet"));
    m_NextPet = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/btn_nextpet"));
    m_CatGraphic = UIElement::Get<CatGraphic>(root, "window/cat");
    for (int i = 0; i < kDecorations; ++i) {
        const std::string slot = "window/slots/slot" + std::to_string(i);
        m_Slots[static_cast<size_t>(i)].icon = UIElement::Get<engine::Image>(root, slot + "/icon");
        m_Slots[static_cast<size_t>(i)].amount = UIElement::Get<engine::UIText>(root, slot + "/txt_amount");
    }
    m_ItemToggle = UIElement::Get<engine::Toggle>(root, "window/bottom/toggles/tab_item");
    m_ShopToggle = UIElement::Get<engine::Toggle>(root, "window/bottom/toggles/tab_shop");
    m_ScrollView = UIElement::Get<ScrollView>(root, "window/bottom/pages/item/list");
    m_ShopItemTemplate = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/bottom/pages/shop/goods/viewport/content/item"));
    engine::GameObject* detail = UIElement::Find(root, "window/bottom/pages/shop/detail");
    m_DetailPicture.Find(detail, "item/icon", "item/icon/mask", "item/rarity", "item/frame");
    m_DetailName = UIElement::Get<engine::UIText>(detail, "txt_name");
    m_DetailFood = UIElement::Get<engine::UIText>(detail, "txt_food");
    m_DetailInfo = UIElement::Get<engine::UIText>(detail, "txt_info");
    m_DetailHave = UIElement::Get<engine::UIText>(detail, "txt_have");
    m_DetailPrice = UIElement::Get<engine::UIText>(detail, "btn_buy/txt_price");
    m_DetailCurrency = UIElement::Get<engine::Image>(detail, "btn_buy/icon");
    // The toggle bar and the pages' height are set here; the shop cell is a template.
    if (auto* bar = UIElement::Get<engine::RectTransform>(root, "window/bottom/toggles")) bar->SetAnchoredPosition({0, 36});
    if (auto* pages = UIElement::Get<engine::RectTransform>(root, "window/bottom/pages"))
        pages->SetSizeDelta({pages->sizeDelta().x, 438});
    // The template only serves for copying. SetShopData() makes the cells from it, and
    // WindowCatShopItem::SetData() switches on those that have goods.
    if (m_ShopItemTemplate) m_ShopItemTemplate->SetActive(false);
    // There is no automatic feeding here: its switches stay hidden.
    UIElement::Show(root, "window/auto", false);
    // The button actions hold this reference instead of a bare this, and test it before calling
    // into the window.
    engine::Ref<WindowCat> self(this);
    Bind(detail, "btn_buy", [self] { if (self) self->BuyButton(); });
    Bind(root, "window/btn_close", [self] { if (self) self->CloseBtnClick(); });
}

void WindowCat::Init() {
    // A pet set by the opener is kept, and the main pet is only the fallback. It is still null if
    // the store has none, and the code below allows for that.
    if (!m_SelectedPetData && DB::IsValid() && DB::Cat()) m_SelectedPetData = DB::Cat()->MainPet();
    if (m_CatGraphic) m_CatGraphic->Init(m_SelectedPetData, true);
    // Init() can run again on the same window, so the flag keeps the cells and the data setter
    // from being set up twice.
    if (ScrollView* list = m_ScrollView.get(); list && !m_ListReady) {
        m_ListReady = true;
        list->Init<WindowCatPetItem>(0);
        engine::Ref<WindowCat> self(this);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<WindowCatPetItem*>(c);
            if (!self) return;
            // The rows are read through the window whenever a cell is filled, so SetPetData() can
            // replace them without registering a new setter.
            const auto& rows = self->m_PetItemQueryRows;
            // An index beyond the rows gives the cell null data, so it never reads outside the
            // vector.
            if (i >= 0 && i < static_cast<int>(rows.size()))
                cell->SetData(self->IALoader, rows[static_cast<size_t>(i)], self->m_SelectedPetData);
            else
                cell->SetData(self->IALoader, nullptr, nullptr);
            // Lets the cell ask at any later time whether an item is one of the tutorial's
            // samples. The answer comes from the current m_Samples, not from a copy.
            cell->IsSample = [self](int32_t id) { return self && self->m_Samples.Holds(id); };
        });
    }
    // Comes last because filling the list relies on the setter registered above.
    SetData();
}

void WindowCat::Refresh(ERefresh code, IRefreshData*) {
    // Purchases and pet changes can alter either page, so both codes refill everything. Other
    // codes are ignored.
    if (code == ERefresh::eER_Shop || code == ERefresh::eER_Cat) SetData();
}

void WindowCat::SetData() {
    SetPetData();
    SetShopData();
}

void WindowCat::SetPetData() {
    ZyDB::PetData* pet = m_SelectedPetData;
    if (m_NameText) m_NameText->SetText(pet ? pet->m_Name : std::string());
    UIElement::Show(m_Status, false);
    UIElement::Show(m_PrevPet, false);
    UIElement::Show(m_NextPet, false);
    if (m_CatGraphic) m_CatGraphic->Refresh();

    const auto* items = QueryDB::Item();
    const auto* decos = items ? items->GetItemsByType(EZyItemType::eIT_CatDeco) : nullptr;
    // The three slots and the table must match one to one. With any other number of decorations,
    // the slots and the list below are left as they are.
    if (!decos || decos->size() != kDecorations) return;
    for (int i = 0; i < kDecorations; ++i) {
        Slot& slot = m_Slots[static_cast<size_t>(i)];
        const ZyDB::PetEquipData* equip = nullptr;
        // Equipment is keyed by the slot number from 0, whereas m_Value2 of the decoration rows
        // counts from 1. Slot 0 therefore pairs key 0 with the row whose m_Value2 is 1, and slot 2
        // pairs key 2 with 3.
        if (pet)
            if (auto it = pet->m_Equips.find(i); it != pet->m_Equips.end()) equip = &it->second;
        const ZyItemQueryRow* row = nullptr;
        // The loop does not stop at a match, so the last row wins if two share a number.
        for (const auto* d : *decos)
            if (d->m_Value2 == i + 1) row = d;
        // An entry whose amount has dropped to 0 is treated like no entry. Hiding both parts also
        // clears what an earlier pet or refresh left there.
        if (!equip || equip->m_nAmount < 1 || !row) {
            UIElement::Show(slot.icon, false);
            UIElement::Show(slot.amount, false);
            continue;
        }
        if (slot.icon && IALoader) IALoader->LoadIcon(row->m_Icon, slot.icon.get(), false);
        if (slot.amount) slot.amount->SetText(engine::Format(Text(ETextIndex::eTI_3519_CatDecorationUsing), equip->m_nAmount, row->m_Value3));
        UIElement::Show(slot.icon, true);
        UIElement::Show(slot.amount, true);
    }
    // Emptied first because every refresh comes through here, and appending alone would double the
    // list. Foods come before decorations, and the entries point to rows owned by the table.
    m_PetItemQueryRows.clear();
    if (const auto* foods = items->GetItemsByType(EZyItemType::eIT_CatFood))
        m_PetItemQueryRows.insert(m_PetItemQueryRows.end(), foods->begin(), foods->end());
    m_PetItemQueryRows.insert(m_PetItemQueryRows.end(), decos->begin(), decos->end());
    if (ScrollView* list = m_ScrollView.get()) {
        // The list must know the new number of rows before its cells are filled again.
        list->ResizeContent(static_cast<int>(m_PetItemQueryRows.size()));
        list->SetData();
    }
}

// Collects the goods of both shop lists, drops those unfit for the pet, makes sure something is
// selected, then fills the cells and the detail panel. It works on a local vector, so erasing
// entries leaves the store's own lists untouched.
void WindowCat::SetShopData() {
    std::vector<std::shared_ptr<ShopInfoData>> goods;
    if (DB::IsValid() && DB::Itemmall())
        for (uint32_t value : {1u, 2u}) {
            const ItemmallDB::ShopList* list = nullptr;
            if (DB::Itemmall()->GetShopItems(EShopGoodsClass::eSGC_Cat, value, list) && list)
                goods.insert(goods.end(), list->begin(), list->end());
        }
    const auto* pets = QueryDB::Pet();
    const PetQueryRow* petRow = pets && m_SelectedPetData ? pets->GetDataByID(m_SelectedPetData->m_ID) : nullptr;
    // Without the pet's class the goods cannot be filtered, so the page stays as it was.
    if (!petRow) return;
    const int32_t petClass = static_cast<int32_t>(petRow->m_PetClass);
    // True removes the goods. They stay only if on sale, with a known item whose m_Value5 holds 0
    // or the pet's class. For class 2, the lists {0} and {1, 2} stay, while {1, 3} and an empty
    // list are removed.
    std::erase_if(goods, [petClass](const std::shared_ptr<ShopInfoData>& g) {
        if (!g || g->m_nSell == 0) return true;
        const ZyItemQueryRow* item = ItemRow(g->m_nGoods_itemid);
        if (!item) return true;
        const auto& classes = item->m_Value5;
        return std::find(classes.begin(), classes.end(), 0) == classes.end() &&
               std::find(classes.begin(), classes.end(), petClass) == classes.end();
    });
    // Only fills an empty selection, so a refresh does not throw away what the player picked.
    if (!m_SelectedShopInfoData && !goods.empty()) m_SelectedShopInfoData = goods.front();
    // Cells are added when needed and never removed here. After 8 goods, a list of 5 reuses the
    // first five cells, and the other three get null and hide.
    while (m_WindowCatShopItems.size() < goods.size() && m_ShopItemTemplate) {
        engine::GameObject* go = Util::NewElement(m_ShopItemTemplate.get());
        // Without this exit a failed copy would keep the loop running forever, since the number of
        // cells would not grow.
        if (!go) break;
        m_WindowCatShopItems.push_back(std::make_unique<WindowCatShopItem>(go));
    }
    for (size_t i = 0; i < m_WindowCatShopItems.size(); ++i)
        m_WindowCatShopItems[i]->SetData(IALoader, i < goods.size() ? goods[i] : nullptr, m_SelectedShopInfoData.get());
    SetShopItemData();
}

// Shows the current selection, so it must run after SetShopData() has settled it. With no
// selection the panel keeps its content.
void WindowCat::SetShopItemData() {
    if (!m_SelectedShopInfoData) return;
    const ShopInfoData& goods = *m_SelectedShopInfoData;
    const ZyItemQueryRow* item = ItemRow(goods.m_nGoods_itemid);
    if (!item) return;
    m_DetailPicture.Fill(IALoader, *item);
    if (m_DetailName) m_DetailName->SetText(item->m_Name);
    const bool food = item->m_Type == EZyItemType::eIT_CatFood;
    // Only food has a food value, so the line is hidden for decorations instead of keeping the
    // previous food's number.
    UIElement::Show(m_DetailFood, food);
    if (food && m_DetailFood) m_DetailFood->SetText(engine::Format(Text(ETextIndex::eTI_3508_FoodValue), item->m_Value2));
    if (m_DetailInfo) m_DetailInfo->SetText(item->m_Info);
    if (m_DetailHave) m_DetailHave->SetText(engine::Format(Text(ETextIndex::eTI_101_HaveNum), Held(item->m_Id)));
    Shows::Count(m_DetailHave.get(), Shows::ItemKey(item->m_Id));
    if (const CurrencyQueryRow* currency = CurrencyRow(goods)) {
        if (m_DetailPrice) m_DetailPrice->SetText(std::to_string(goods.m_nPrice));
        if (m_DetailCurrency && IALoader) IALoader->LoadIcon(currency->m_CurrencyIcon, m_DetailCurrency.get(), false);
    }
}

void WindowCat::SetToggleOn(bool isItemPage) {
    if (engine::Toggle* t = (isItemPage ? m_ItemToggle : m_ShopToggle).get()) t->SetIsOn(true);
}

// Choosing the same goods again changes nothing and is skipped. Otherwise the whole page is
// refilled, which also removes the mark from the cell selected before.
void WindowCat::SelectShopItem(const std::shared_ptr<ShopInfoData>& goods) {
    if (!goods || (m_SelectedShopInfoData && m_SelectedShopInfoData->m_nGoods_id == goods->m_nGoods_id)) return;
    m_SelectedShopInfoData = goods;
    SetShopData();
}

void WindowCat::BuyButton() {
    // Without goods there is nothing the buy window could show.
    if (!m_SelectedShopInfoData) return;
    // The callback owns a share of the goods, so they stay alive and unchanged as its choice even
    // if the selection moves on before it runs.
    auto goods = m_SelectedShopInfoData;
    UIManager::LoadWindowUI<WindowCatBuy>(UIName::EUI::window_cat_buy, [goods](WindowCatBuy* w) {
        // Init() of the buy window comes after this, so that it finds its goods in place.
        w->m_MainItemData = goods;
        w->Init();
    });
}
