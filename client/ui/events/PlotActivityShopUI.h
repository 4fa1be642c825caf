#pragma once
// The story event's shop: cards and card fragments for gems from the item mall's
// shop of class 7 named by the route's shop row. Limited-time goods come first and
// sold-out goods last in each part; six toggles filter by the four leads, the rest
// or none; a detail panel shows the selected goods; one purchase at a time, and
// at most three renewals of the goods for 30 gems each. Rebuilds on codes 80, 81.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/ui/shops/GoodsShop.h"

class RecommendActivityQueryData;

// A goods cell: the shop's design (GoodsShopCell) with this shop's card background and names.
class PlotActivityShopItem : public GoodsShopCell {
public:
    PlotActivityShopItem(engine::GameObject* cell, ILoadAdapter* loader) : GoodsShopCell(cell, loader) {}
    void SetData() override;
};

class PlotActivityShopUI : public GoodsShopUI {
public:
    static constexpr int32_t kRefreshLimit = 3;
    static constexpr int32_t kRefreshCost = 30;

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData(bool sortChange) override;
    void SetSelect() override;
    static bool IsSoldOut(const ShopInfoData& goods);
    void OnItemSelect(const std::shared_ptr<ShopInfoData>& goods) override;
    void RefreshShop() override;
    void BuyItem() override;

    // The shop's goods as listed for a filter at server time `now`.
    static GoodsList ListGoods(const GoodsList& goods, int32_t sortType, int64_t now);

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_PlotTargetType = 0;
    ShopCommon::ClonedCells<PlotActivityShopItem> m_Items;

private:
    void GetChilds();
};
