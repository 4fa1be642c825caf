#pragma once
// The gem shop window window_itemmallcurrency: the goods of the item mall's gem
// shelf as goods cells (picture, name, price) and a close button. A cell's tap
// opens the item mall's buy window on its goods, which buys it; the window itself
// sends nothing. Opened by Util::GuideBuyGem (the player bar's gem "+", the Yes of
// a gem guide), which calls Init once it is loaded.
#include <memory>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "client/ui/shops/ItemmallCells.h"
#include "client/ui/shops/ShopCommon.h"

class SShelvesInfoData;

class WindowItemmallCurrency : public WindowUI {
public:
    void GetChilds() override;
    // Fills the cells from the gem shelf; cells past its goods are disabled.
    void Init() override;

    // Every class value of the gem shelf, a goods of a country group replaced by
    // its group's goods for the player's country (once a group), in ascending
    // goods index.
    static std::vector<std::shared_ptr<SShelvesInfoData>> GemGoods();

    ShopCommon::ClonedCells<ItemmallUIItemType1> m_Cells;
};
