// Flow 32 with 5,000 goods: the script table read into the item mall's goods
// map and its shelf, country and goods-group indexes (a clear, then the goods
// list), against a bare reference in the same run that reads the same fields of
// the same table into a plain vector with the raw Lua API.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "bench/StoreWorld.h"
#include "client/net/LuaHelper.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/UpdateItemmallData.h"

namespace {

constexpr int kGoods = 5000;

// Every field of a goods record, in the flow's reading order.
const char* const kUIntFields[] = {
    "GoodsID", "SellRecord1", "SellRecord2", "SellRecord3", "SellRecord4", "CountryGroup", "GoodsClass",
    "GoodsDetailType", "GoodsDetailType2", "ShowOrder", "Platform", "GoodsGroup", "GoodsType", "Index1", "Index2",
    "Index3", "Index4", "GoodsAmount", "CurrencyType1", "CurrencyType2", "Price", "OnSalePrice1", "OnSalePrice2",
    "OnSalePrice3", "OnSalePrice4", "OnSalePrice5", "OnSaleBeginTime", "OnSaleEndTime", "GachaCount1",
    "GachaPrice1_1", "GachaPrice1_2", "GachaCount2", "GachaPrice2_1", "GachaPrice2_2", "FreeGachaCD", "OnShelve",
    "ShelveBeginTime", "ShelveEndTime", "ShelveLimitType", "LimitAmount", "VIP", "ExistTime", "TagType", "EndMail",
    "PackageCondition", "PackageParam"};
const char* const kTextFields[] = {"GoodsName", "GoodsMsg", "GoodsIcon1", "GoodsIcon2", "GoodsIcon3",
                                   "GoodsIcon4", "GoodsIcon5", "Country", "MainMenuIcon"};

// The 5,000 goods as the scripts hold them: nine classes of five shelves, shuffled
// indexes, fifty goods groups, a fifth of them in country groups.
const char* kBuildTable = R"(
ItemmallInfo = {}
for i = 1, 5000 do
    local g = {}
    g.GoodsID = i
    g.SellRecord1, g.SellRecord2, g.SellRecord3, g.SellRecord4 = i, 0, 0, 0
    g.GoodsName, g.GoodsMsg = "商品" .. i, "商品說明文字" .. i
    g.GoodsIcon1, g.GoodsIcon2, g.GoodsIcon3, g.GoodsIcon4, g.GoodsIcon5 = "icon_" .. i, "", "", "", ""
    g.CountryGroup = (i % 5 == 0) and (i % 100) + 1 or 0
    g.Country = (i % 10 == 0) and "MY" or ""
    g.GoodsClass, g.GoodsDetailType, g.GoodsDetailType2 = i % 9 + 1, i % 5 + 1, 0
    g.ShowOrder = (i * 7919) % 10007
    g.Platform, g.GoodsGroup, g.GoodsType = i % 2, i % 50, i % 7 + 1
    g.Index1, g.Index2, g.Index3, g.Index4 = 9000 + i, 0, 0, 0
    g.GoodsAmount, g.CurrencyType1, g.CurrencyType2, g.Price = 1, 2, -1, 100 + i
    g.OnSalePrice1, g.OnSalePrice2, g.OnSalePrice3, g.OnSalePrice4, g.OnSalePrice5 = 0, 0, 0, 0, 0
    g.OnSaleBeginTime, g.OnSaleEndTime = 0, 0
    g.GachaCount1, g.GachaPrice1_1, g.GachaPrice1_2 = 1, 150, 0
    g.GachaCount2, g.GachaPrice2_1, g.GachaPrice2_2 = 10, 1500, 0
    g.FreeGachaCD, g.OnShelve, g.ShelveBeginTime, g.ShelveEndTime = 0, 1, 0, 0
    g.ShelveLimitType, g.LimitAmount, g.VIP, g.ExistTime, g.TagType, g.EndMail = 2, 3, 0, 0, 1, 0
    g.MainMenuIcon, g.PackageCondition, g.PackageParam = "", 0, 0
    ItemmallInfo[i] = g
end
)";

struct World : zybench::StoreWorld {
    engine::GameObject* root = nullptr;

    World() {
        root = engine::GameObject::Create("QueryDB");
        OpenStores(root, kBuildTable, kGoods);
    }
    void Flow(int32_t op) {
        lua_settop(L, 0);
        lua_pushinteger(L, 32);
        lua_pushinteger(L, op);
        UpdateItemmallData::OnUpdateItemmallData(L);
    }
};

World& TheWorld() {
    static World w;
    return w;
}

void BM_Flow32_5000Goods(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        w.Flow(3);  // the clear
        w.Flow(4);  // the goods list
        benchmark::DoNotOptimize(DB::Itemmall()->AllShelvesInfo.size());
    }
    if (DB::Itemmall()->AllShelvesInfo.size() != static_cast<size_t>(kGoods)) state.SkipWithError("goods missing");
    state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_Flow32_5000Goods)->Unit(benchmark::kMillisecond);

// The records alone: the flow's own reader over the same list, nothing filed.
void BM_ReadRecords_5000Goods(benchmark::State& state) {
    World& w = TheWorld();
    lua_State* L = w.L;
    for (auto _ : state) {
        lua_settop(L, 0);
        lua_getglobal(L, "ItemmallInfo");
        LuaHelper::GetListFields(L, [](lua_State* s) { benchmark::DoNotOptimize(UpdateItemmallData::ReadShelveData(s)); });
        lua_settop(L, 0);
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_ReadRecords_5000Goods)->Unit(benchmark::kMillisecond);

// The reference: the same fields of the same records, read with lua_getfield into plain records.
struct PlainGoods {
    uint32_t values[std::size(kUIntFields)];
    std::string texts[std::size(kTextFields)];
};

void BM_BareRead_5000Goods(benchmark::State& state) {
    World& w = TheWorld();
    lua_State* L = w.L;
    std::vector<PlainGoods> goods;
    for (auto _ : state) {
        goods.clear();
        goods.reserve(kGoods);
        lua_settop(L, 0);
        lua_getglobal(L, "ItemmallInfo");
        const int n = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            PlainGoods& g = goods.emplace_back();
            for (size_t f = 0; f < std::size(kUIntFields); ++f) {
                lua_getfield(L, -1, kUIntFields[f]);
                g.values[f] = static_cast<uint32_t>(static_cast<uint64_t>(lua_tointeger(L, -1)));
                lua_pop(L, 1);
            }
            for (size_t f = 0; f < std::size(kTextFields); ++f) {
                lua_getfield(L, -1, kTextFields[f]);
                size_t len = 0;
                const char* s = lua_tolstring(L, -1, &len);
                g.texts[f] = s ? std::string(s, len) : std::string();
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        lua_settop(L, 0);
        benchmark::DoNotOptimize(goods.data());
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_BareRead_5000Goods)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
