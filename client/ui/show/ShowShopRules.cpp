/*
 * Sorts shop goods by a tuple key that is built afresh for each comparison, with the sold state
 * asked from the caller's lookup.
 */
#include "client/ui/show/ShowShopRules.h"

#include <algorithm>
#include <tuple>

#include "client/store/items/ShopData.h"

namespace ShowShopRules {

bool SoldOnce(const SShopSoldOutData* record) { return record && record->m_nSoldItemCount == 1; }

void SortDatas(std::vector<GoodsPtr>& goods, const SoldLookup& sold) {
    auto key = [&sold](const GoodsPtr& g) {
        return std::make_tuple(SoldOnce(sold ? sold(g->m_nGoods_id) : nullptr), g->m_nGoods_index, g->m_nGoods_id);
    };
    // Nulls must go before the sort, because the key dereferences the pointers.
    std::erase(goods, nullptr);
    std::sort(goods.begin(), goods.end(), [&key](const GoodsPtr& a, const GoodsPtr& b) { return key(a) < key(b); });
}

}  // namespace ShowShopRules
