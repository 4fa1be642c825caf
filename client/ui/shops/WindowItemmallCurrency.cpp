/*
 * Builds the gem shop's list from one shelf of the item mall. GetChilds must run before Init,
 * because it hands m_Cells the template from which Init clones cells on demand. Cells stay in
 * m_Cells between calls, so another Init reuses them.
 */
#include "client/ui/shops/WindowItemmallCurrency.h"

#include <algorithm>
#include <set>

#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Selectable.h"

void WindowItemmallCurrency::GetChilds() {
    ZY_HOTFIX("WindowItemmallCurrency.GetChilds");
    engine::GameObject* root = gameObject();
    m_Cells.SetTemplate(UIElement::Find(root, "window/list/viewport/content/item00"));
    engine::Ref<WindowItemmallCurrency> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

std::vector<std::shared_ptr<SShelvesInfoData>> WindowItemmallCurrency::GemGoods() {
    std::vector<std::shared_ptr<SShelvesInfoData>> goods;
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    ItemmallDB::GoodsList shelf;
    if (!mall || !mall->GetTypeShelvesItems(EShelvesGoodsClass::eSHC_Diamond, shelf)) return goods;
    // The goods of a country group differ only by country: one of them is offered.
    std::set<uint32_t> groups;
    for (const auto& g : shelf) {
        if (!g) continue;
        if (g->m_nCountry_group == 0) {
            goods.push_back(g);
            continue;
        }
        // The group is marked as seen before the lookup, so a failed lookup is not repeated.
        // Groups 0, 7, 7, 0 give at most three goods.
        if (!groups.insert(g->m_nCountry_group).second) continue;
        std::shared_ptr<SShelvesInfoData> local;
        if (mall->GetShelveDataByGroupAndCountry(g->m_nCountry_group, local) && local) goods.push_back(local);
    }
    // Sorting comes last because a country's replacement brings its own index; equal indexes keep
    // shelf order.
    std::stable_sort(goods.begin(), goods.end(),
                     [](const auto& a, const auto& b) { return SShelvesInfoData::LessByIndex(*a, *b); });
    return goods;
}

void WindowItemmallCurrency::Init() {
    ZY_HOTFIX("WindowItemmallCurrency.Init");
    const std::vector<std::shared_ptr<SShelvesInfoData>> goods = GemGoods();
    for (size_t i = 0; i < goods.size(); ++i) {
        ItemmallUIItemType1* cell =
            m_Cells.At(i, [](engine::GameObject* go) { return std::make_unique<ItemmallUIItemType1>(go); });
        if (!cell) break;
        cell->m_Data = goods[i];
        cell->SetData(IALoader);
    }
    // With five cells and three goods, cells 3 and 4 are disabled instead of showing old goods.
    for (size_t i = goods.size(); i < m_Cells.size(); ++i) m_Cells[i]->Disable();
}
