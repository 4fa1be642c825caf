#pragma once
// Goods sold for the game's own currencies, as the fund and pass screens buy them.
class CurrencyQueryRow;
class SShelvesInfoData;

namespace ShopCommon {

// The currency row of goods bought with game currency: none for cash goods, gift packs or an unknown currency.
const CurrencyQueryRow* GameCurrencyRow(const SShelvesInfoData& goods);
// Buys one of the goods when the player holds its price; short of gems, the pay guide for what is missing.
void BuyWithCurrency(const SShelvesInfoData& goods);

}  // namespace ShopCommon
