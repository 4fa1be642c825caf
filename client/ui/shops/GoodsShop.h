#pragma once
// The goods shop design that the story event shop (PlotActivityShopUI) and the
// exchange-shop family (ExchangeShopUI) share: a goods cell (card or item view,
// price, selection, sold-out and time-limit marks), the screen's elements, the six
// category toggles and the selection of one goods. What each shop lists, how it
// words its texts and when it refuses stay in its own class.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/store/items/ShopData.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"

class ILoadAdapter;
class ShopInfoData;
class ZyCardQueryRow;

class ZyItemQueryRow;
enum class EBackgroundFromType : int32_t;
enum class ECurrencyType : int32_t;
enum class ETextIndex : int32_t;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

namespace GoodsShop {
// The item row of a goods, or none.
const ZyItemQueryRow* ItemOf(const ShopInfoData& goods);
// Cards and card fragments draw as cards.
bool IsCardItem(const ZyItemQueryRow& item);
// The card row a card item names by m_Value1, or none.
const ZyCardQueryRow* CardOf(const ZyItemQueryRow* item);
// The icon of the goods' first price unit ("" without one).
std::string CurrencyIconOf(const ShopInfoData& goods);
// The price held to an int.
int32_t Price(const ShopInfoData& goods);

using GoodsPtr = std::shared_ptr<ShopInfoData>;
// The sold record of a goods id, or none.
using SoldLookup = std::function<const SShopSoldOutData*(uint32_t goodsID)>;
// m_nSell 1 and either no sale window or begin < now < end (both strict).
bool IsOnSale(const ShopInfoData& goods, uint32_t now);
// A record with a limit kind and nothing left of the limit.
bool IsSoldOut(const ShopInfoData& goods, const SShopSoldOutData* record);
// After a shop's own filter: index order (stable, equal indexes keep the store's
// order), the goods on sale, then four runs: time-limited not sold out, time-limited
// sold out, unlimited not sold out, unlimited sold out.
std::vector<GoodsPtr> OrderGoods(const std::vector<GoodsPtr>& goods, uint32_t now, const SoldLookup& sold);
// The item mall store's sold record of a goods into `record`, or none.
const SShopSoldOutData* SoldRecord(uint32_t goodsID, SShopSoldOutData& record);
// OrderGoods and IsSoldOut by the store's sold records.
std::vector<GoodsPtr> OrderStoreGoods(const std::vector<GoodsPtr>& goods, uint32_t now);
bool IsSoldOutInStore(const ShopInfoData& goods);
}  // namespace GoodsShop

class GoodsShopCell {
public:
    // Binds the cell's elements, hides the star template and makes the cell's button select it.
    GoodsShopCell(engine::GameObject* cell, ILoadAdapter* loader);
    virtual ~GoodsShopCell() = default;
    virtual void SetData() = 0;

    // The item view with the item's icon.
    void ShowItem(const ZyItemQueryRow& item);
    // The card view with its fragment mark; then ShowCard draws the card.
    void ShowCardView(const ZyItemQueryRow& item);
    // The card picture, rarity frame, attribute icon and one star mark per star the
    // card can reach, the first lit (the background is the shop's own). `art` names the
    // picture by its suffix: "_1" the figure on its own ground, "_2" the figure alone.
    void ShowCard(const ZyCardQueryRow& card, const char* art = "_1");
    // The name in `nameText` ({0} item name, {1} amount), the price and its icon, the
    // cell shown, and its selection and sold-out marks.
    void ShowPrice(const ZyItemQueryRow& item, ETextIndex nameText, bool soldOut);

    engine::Ref<engine::GameObject> m_Item;
    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<ShopInfoData> m_Data;
    std::function<void(const std::shared_ptr<ShopInfoData>&)> OnSelect;
    std::function<bool(uint32_t goodsID)> IsSelected;
    engine::Ref<engine::GameObject> m_CardType, m_ItemType, m_Use, m_SoldOut, m_TimeLimit, m_Clip, m_StarItem;
    engine::Ref<engine::UIText> m_Price, m_Name;
    engine::Ref<engine::Image> m_PriceIcon, m_MainImg, m_FrameImg, m_AttrImg, m_ImgBG, m_ItemImg;
    std::vector<engine::Ref<engine::Toggle>> m_Stars;

protected:
    void Click();
};

class GoodsShopUI : public MainMenu {
public:
    using GoodsList = std::vector<std::shared_ptr<ShopInfoData>>;

    void ChangeSort(int32_t k);
    bool IsItemSelected(uint32_t goodsID) const;
    virtual void SetData(bool sortChange) = 0;
    virtual void SetSelect() = 0;
    virtual void OnItemSelect(const std::shared_ptr<ShopInfoData>& goods) = 0;
    virtual void RefreshShop() = 0;
    virtual void BuyItem() = 0;

    int32_t m_SortType = 0;
    std::shared_ptr<ShopInfoData> m_NowInfoData;
    const ZyCardQueryRow* m_NowSelectCard = nullptr;
    engine::Ref<engine::Toggle> m_Toggles[6];
    engine::Ref<engine::UIText> m_CurrencyText, m_TitleText, m_HaveText, m_InfoText, m_ItemNumText, m_OffTime, m_BuyText;
    engine::Ref<engine::UIText> m_Attrs[4];
    engine::Ref<engine::Image> m_CurrencyIcon, m_CardImage, m_CardBG, m_CardFrame, m_ItemImage, m_BuyIcon;
    engine::Ref<engine::GameObject> m_TopItem, m_TopCard;
    engine::Ref<engine::Button> m_GetWayButton, m_RefreshButton, m_BuyButton;

protected:
    // Finds the elements once; binds the where-to-get button to `currency`, the renew and
    // buy buttons and the toggles. Returns the goods cell template (none when found before).
    engine::GameObject* FindElements(ECurrencyType currency);
    // The panel's variant and goods: the item's pieces in `amountText` and its icon, or the
    // card's four base values, its "_6" picture, the background of kind `background` and
    // the shop's rarity frame.
    void ShowPanelGoods(const ShopInfoData& goods, const ZyItemQueryRow& item, ETextIndex amountText,
                        EBackgroundFromType background);
    // The price on the buy button ({0}) with its currency icon and the time left on sale
    // ({0} days, {1} hours, {2} minutes; empty when not limited or over).
    void ShowPanelPrice(const ShopInfoData& goods, ETextIndex exchangeText, ETextIndex offTimeText, int64_t now);

    // Fills the cells with `list`, selecting its first goods (and noting its card by
    // `cardOf`) when no card was noted yet or the sort changed; hides the cells left over
    // and the template, then draws the panel.
    using CardLookup = const ZyCardQueryRow* (*)(const ZyItemQueryRow* item);
    template <class Cell>
    void FillCells(ShopCommon::ClonedCells<Cell>& cells, const GoodsList& list, bool sortChange,
                   const std::function<std::unique_ptr<Cell>(engine::GameObject*)>& make,
                   CardLookup cardOf = &GoodsShop::CardOf);
    // The tapped goods becomes the selection; the cells of the old and new selection and
    // the panel are drawn again.
    template <class Cell>
    void Select(ShopCommon::ClonedCells<Cell>& cells, const std::shared_ptr<ShopInfoData>& goods);
    // Wires a new cell to this screen's selection.
    void Wire(GoodsShopCell& cell);

private:
    bool m_Found = false;
};

template <class Cell>
void GoodsShopUI::FillCells(ShopCommon::ClonedCells<Cell>& cells, const GoodsList& list, bool sortChange,
                            const std::function<std::unique_ptr<Cell>(engine::GameObject*)>& make, CardLookup cardOf) {
    if (!m_NowInfoData && !list.empty()) m_NowInfoData = list.front();
    for (size_t i = 0; i < list.size(); ++i) {
        Cell* cell = cells.At(i, [this, &make](engine::GameObject* go) {
            auto c = make(go);
            Wire(*c);
            return c;
        });
        if (!cell) break;
        cell->m_Data = list[i];
        if (i == 0 && (!m_NowSelectCard || sortChange)) {
            if (const ZyItemQueryRow* item = GoodsShop::ItemOf(*list[0])) {
                if (const ZyCardQueryRow* card = cardOf(item)) m_NowSelectCard = card;
                m_NowInfoData = list[0];
            }
        }
        cell->SetData();
    }
    for (size_t i = list.size(); i < cells.size(); ++i) {
        cells[i]->m_Data = nullptr;
        cells[i]->SetData();
    }
    UIElement::Show(cells.Template(), false);
    SetSelect();
}

template <class Cell>
void GoodsShopUI::Select(ShopCommon::ClonedCells<Cell>& cells, const std::shared_ptr<ShopInfoData>& goods) {
    if (!goods || goods == m_NowInfoData) return;
    Cell* previous = nullptr;
    Cell* tapped = nullptr;
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell* cell = cells[i];
        if (!cell->m_Data) continue;
        if (m_NowInfoData && !previous && cell->m_Data->m_nGoods_id == m_NowInfoData->m_nGoods_id) previous = cell;
        if (!tapped && cell->m_Data->m_nGoods_id == goods->m_nGoods_id) tapped = cell;
    }
    m_NowInfoData = goods;
    if (previous) previous->SetData();
    if (tapped) tapped->SetData();
    SetSelect();
}
