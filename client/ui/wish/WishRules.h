#pragma once
// The draw rules every wish screen shares: the ten-draw percentage and price,
// the purchase cap, free-draw readiness and the cool-down text.
#include <cstdint>
#include <string>
#include <vector>

class ILoadAdapter;
class SShelvesInfoData;
enum class ECurrencyType : int32_t;
namespace engine {
class Image;
class UIText;
}  // namespace engine

namespace WishRules {

inline constexpr int32_t kNoCap = 9999999;

// The ten-draw percentage of the goods: 100 without a discount record, past
// purchase count 4, or outside the discount window; else the on-sale entry of
// the purchase count (100 when that entry is 0).
int32_t GetGachaDiscountPrice(const SShelvesInfoData& offer);
// The ten-draw price in price currency i: list price x percentage / 100 in 32 bits.
int32_t TenDrawPrice(const SShelvesInfoData& offer, int32_t i);
int32_t OneDrawPrice(const SShelvesInfoData& offer, int32_t i);
int32_t Cap(const SShelvesInfoData& offer);
// The purchase count of the offer's pool (-1 when the store does not know it).
int32_t Purchases(const SShelvesInfoData& offer);
int32_t FreeCoolDownEnd(const SShelvesInfoData& offer);
// Free draw ready: the offer has one and its cool-down end is -1, 0 or passed.
bool FreeReady(const SShelvesInfoData& offer);
bool CanPay(ECurrencyType currency, int32_t price);
// What paying `price` in `currency` takes from the player, in the order it is spent: gems
// are one balance held in two kinds, paid gems (slot 2) spent before free ones (slot 3),
// whichever kind the price names; any other currency pays the whole price itself.
struct Spent {
    ECurrencyType currency;
    int32_t amount;
};
std::vector<Spent> SpentOf(ECurrencyType currency, int32_t price);
// The confirmation of a draw (text 4012) with what it spends: "60 paid gems" or, when the
// price takes both kinds of gem, "60 paid gems, 90 free gems".
std::string ConfirmText(ECurrencyType currency, int32_t price);
bool HasTwoCurrencies(const SShelvesInfoData& offer);
// "hh:mm:ss" with the hours not capped.
std::string GetTimeString(int64_t seconds);

// What the draw buttons of an offer show at server time `now`: the price; the free
// draw; or the price under a cool-down `left` seconds long. A cool-down just over
// shows the free draw again and reads one of one (`freeAgain`).
struct FreeDraw {
    bool price = true, free = false, coolDown = false, freeAgain = false;
    int64_t left = 0;
};
FreeDraw FreeDrawAt(const SShelvesInfoData& offer, int64_t now);
// The one and ten draw prices in the offer's price currency (the second one when it
// has two) with that currency's icon.
void ShowDrawPrices(ILoadAdapter* loader, const SShelvesInfoData& offer, engine::UIText* onePrice, engine::Image* oneIcon,
                    engine::UIText* tenPrice, engine::Image* tenIcon);

}  // namespace WishRules
