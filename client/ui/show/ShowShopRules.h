#pragma once
// The show shop's goods order: goods sold exactly once go after the others, then the
// lower display index first, then the lower goods id, so that the order is a strict
// weak ordering and a sort of it is the same on every run.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ShopInfoData;
struct SShopSoldOutData;

namespace ShowShopRules {

using GoodsPtr = std::shared_ptr<ShopInfoData>;
using SoldLookup = std::function<const SShopSoldOutData*(uint32_t goodsID)>;

// Whether a goods of the show shop is bought: its sold record counts exactly 1.
bool SoldOnce(const SShopSoldOutData* record);
void SortDatas(std::vector<GoodsPtr>& goods, const SoldLookup& sold);

}  // namespace ShowShopRules
