// The buy guides and holding limits: offering the next energy or gold purchase
// when the player runs short, pointing to the gem shop, and warning before a
// purchase or a claim would pass the key or currency ceilings.
#include <algorithm>
#include <memory>

#include "client/common/CommonServices.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

constexpr int64_t kKeyCeiling = 65536;  // keys held plus added must stay below it

// Gives the player's data or null. IsValid is asked before DB::Char, and each caller has to handle
// null, because the data may be absent even when the store is there.
const CharData* Player() {
    if (!DB::IsValid() || !DB::Char()) return nullptr;
    return DB::Char()->GetCharData();
}

// Used only for the error line of CheckCurrencyReachMaxNum. A value outside the enum gives null,
// and the caller prints the number in its place.
const char* CurrencyName(ECurrencyType type) {
    switch (type) {
        case ECurrencyType::eCI_None: return "eCI_None";
        case ECurrencyType::eCI_Cash: return "eCI_Cash";
        case ECurrencyType::eCI_Gold: return "eCI_Gold";
        case ECurrencyType::eCI_PayGem: return "eCI_PayGem";
        case ECurrencyType::eCI_FreeGem: return "eCI_FreeGem";
        case ECurrencyType::eCI_Date: return "eCI_Date";
        case ECurrencyType::eCI_CardPay: return "eCI_CardPay";
        case ECurrencyType::eCI_CardFree: return "eCI_CardFree";
        case ECurrencyType::eCI_CardExchange: return "eCI_CardExchange";
        case ECurrencyType::eCI_Star: return "eCI_Star";
        case ECurrencyType::eCI_ExchangeTicket: return "eCI_ExchangeTicket";
        case ECurrencyType::eCI_Show: return "eCI_Show";
        case ECurrencyType::eCI_TourConcert: return "eCI_TourConcert";
        case ECurrencyType::eCI_NewVoice: return "eCI_NewVoice";
        case ECurrencyType::eCI_Coin13: return "eCI_Coin13";
        case ECurrencyType::eCI_PuzzleGacha: return "eCI_PuzzleGacha";
        case ECurrencyType::eCI_Max: return "eCI_Max";
        case ECurrencyType::eCI_CardExchangeMax: return "eCI_CardExchangeMax";
    }
    return nullptr;
}

// The warning of a ceiling: Yes runs what the caller would have run, No only closes.
void Warn(const std::string& content, const MessageBoxAction& onYes) {
    CheckMessageArg arg;
    arg.BtnType = 1;
    arg.Title = ETextIndex::eTI_10201_System;
    arg.Content = content;
    arg.OnYesDelegate = onYes;
    Util::CheckMessageBox(arg);
}

// Callers may hand over an unset action, which is skipped. A set one receives an empty std::any,
// since there is no argument to pass on.
void Run(const MessageBoxAction& action) {
    if (action.IsSet()) action(std::any{});
}

}  // namespace

// Gems lead straight to the gem shop offer; energy and gold pick today's shelf and offer to buy
// it. The amount is shown only in the gem text, as the other two show the shelf's price and what
// it gives.
void Util::PayGuide(EPayGuide kind, int32_t amount) {
    ZY_HOTFIX_S("Util.PayGuide", kind, amount);
    if (kind == EPayGuide::ePG_Gem) {
        CheckMessageBox(ETextIndex::eTI_10201_System, engine::Format(GetTextIndex(ETextIndex::eTI_283_DiamondNotEnough), amount),
                        MessageBoxAction([](const std::any&) { GuideBuyGem(); }));
        return;
    }
    // Any other value ends here, so below this line a kind that is not energy can only be gold.
    if (kind != EPayGuide::ePG_Hp && kind != EPayGuide::ePG_Gold) return;
    if (!DB::IsValid() || !DB::Itemmall()) return;
    ItemmallDB& mall = *DB::Itemmall();
    const bool hp = kind == EPayGuide::ePG_Hp;
    ItemmallDB::GoodsList shelves;
    // Shelf type 1 is asked for energy, 2 for gold. The empty check is also what keeps size() - 1
    // below from wrapping around.
    if (!mall.GetShelvesItems(EShelvesGoodsClass::eSHC_Pay, hp ? 1 : 2, shelves) || shelves.empty()) return;
    // The purchase count is used as a position further down, so the shelves must be in index order
    // first. The stable sort keeps shelves of equal index in the order they came.
    std::stable_sort(shelves.begin(), shelves.end(),
                     [](const ItemmallDB::GoodsPtr& a, const ItemmallDB::GoodsPtr& b) {
                         return SShelvesInfoData::LessByIndex(*a, *b);
                     });
    // Today's purchases pick the shelf; from the last shelf on, the last one stays on offer.
    const int32_t bought = mall.GetPayBuyTimes(hp ? EItemmallBuyType::eIB_HP : EItemmallBuyType::eIB_Gold);
    // With three shelves, 0, 1 and 2 purchases pick positions 0, 1 and 2, and 5 purchases still
    // pick 2. A negative count is caught first, because cast to size_t it would become huge and
    // select the last shelf.
    const size_t at = bought < 0 ? 0 : std::min(static_cast<size_t>(bought), shelves.size() - 1);
    // The list is local to this call, while the Yes action may run after it has ended, so the
    // shelf is held through its own pointer and captured by value.
    ItemmallDB::GoodsPtr shelf = shelves[at];
    const ItemmallDB::GachaList* group = nullptr;
    // The group pointer is read only if the lookup succeeded and the list has an entry; otherwise
    // the text shows 0 as the amount given, and the offer still appears.
    const uint32_t given =
        mall.GetGachaGroupDataList(shelf->GetGoodsTypeValue(), 1, group) && !group->empty() ? group->front().m_DropAmount : 0;
    const std::string content =
        GetTextIndexFormat(hp ? ETextIndex::eTI_1535_HpNotEnough : ETextIndex::eTI_1536_GoldNotEnough, shelf->m_nPrice, given);
    MessageBoxAction buy([hp, shelf](const std::any&) {
        if (hp)
            GuideBuyHp(shelf);
        else
            GuideBuyGold(shelf);
    });
    CheckMessageBox(ETextIndex::eTI_10201_System, content, std::move(buy), {}, shelf);
}

// Forwards everything, so the price check and the gem shop fallback of GuideBuyGold hold for
// energy as well.
void Util::GuideBuyHp(const std::shared_ptr<SShelvesInfoData>& shelf) {
    ZY_HOTFIX_S("Util.GuideBuyHp", shelf.get());
    GuideBuyGold(shelf);  // the same purchase, of another shelf
}

// Buys one unit of the shelf if the player can pay, and otherwise states the shortfall and offers
// the gem shop. Nothing happens without a shelf or player data.
void Util::GuideBuyGold(const std::shared_ptr<SShelvesInfoData>& shelf) {
    ZY_HOTFIX_S("Util.GuideBuyGold", shelf.get());
    const CharData* player = Player();
    if (!shelf || !player) return;
    const int32_t price = static_cast<int32_t>(shelf->m_nPrice);
    if (player->CheckCurrency(shelf->m_nGoods_PriceUnit[0], price)) {
        SendData::ItemmallPurchase(static_cast<int32_t>(shelf->m_nGoods_id), 1);
        return;
    }
    // A price of 50 with 30 held gives 20 missing. The subtraction is done unsigned because signed
    // overflow would be undefined behaviour.
    const int32_t missing = static_cast<int32_t>(static_cast<uint32_t>(price) - static_cast<uint32_t>(player->Diamond()));
    CheckMessageBox(ETextIndex::eTI_10201_System, engine::Format(GetTextIndex(ETextIndex::eTI_283_DiamondNotEnough), missing),
                    MessageBoxAction([](const std::any&) { GuideBuyGem(); }));
}

// Where the gem offers of PayGuide and GuideBuyGold end after a Yes. The window is initialised in
// the callback, once it has loaded.
void Util::GuideBuyGem() {
    ZY_HOTFIX_S("Util.GuideBuyGem");
    UIManager::LoadWindowUI<WindowUI>(UIName::EUI::window_itemmallcurrency,
                            [](WindowUI* w) { GuideWindowService::WindowItemmallCurrency_Init.Call(w); });
}

// Returns true when the warning was raised; the action then belongs to the Yes button, and the
// caller must not run it too. On false the action has run only if runWhenFine was set.
bool Util::CheckAPReachMaxNum(EKeyType key, int32_t amount, const MessageBoxAction& action, bool runWhenFine) {
    ZY_HOTFIX_SR("Util.CheckAPReachMaxNum", key, amount, runWhenFine);
    // Kept in 64 bits so that adding the amount cannot overflow. Without a player, or for another
    // key kind, it stays 0 and only the added amount is measured.
    int64_t held = 0;
    if (const CharData* player = Player()) {
        if (key == EKeyType::eKT_MainKey) held = player->MainKey().Keys();
        if (key == EKeyType::eKT_DateKey) held = player->DateKey().Keys();
    }
    // With 65000 keys held, adding 535 makes 65535 and passes, while adding 536 makes 65536 and
    // warns.
    if (held + amount < kKeyCeiling) {
        if (runWhenFine) Run(action);
        return false;
    }
    Warn(GetTextIndex(ETextIndex::eTI_774_APFullWarn), action);
    return true;
}

// Same contract as CheckAPReachMaxNum, with the limit taken from the currency's table row instead
// of a constant.
bool Util::CheckCurrencyReachMaxNum(ECurrencyType type, int32_t amount, const MessageBoxAction& action, bool runWhenFine) {
    ZY_HOTFIX_SR("Util.CheckCurrencyReachMaxNum", type, amount, runWhenFine);
    const CurrencyQueryTable* table = QueryDB::Currency();
    const CurrencyQueryRow* row = table ? table->GetDataByID(static_cast<int32_t>(type)) : nullptr;
    // Without a row there is no limit to compare with: the type is logged and counts as not
    // warned, so CheckItemReachMaxNum goes on to its next currency.
    if (!row) {
        const char* name = CurrencyName(type);
        // The null test is needed because building a std::string from a null pointer is undefined.
        engine::Debug::LogError(engine::Format("CheckCurrencyReachMaxNum currency_type({0}) cannot find",
                                               name ? std::string(name) : std::to_string(static_cast<int32_t>(type))));
        return false;
    }
    int64_t held = 0;
    const CharData* player = Player();
    const int32_t slot = static_cast<int32_t>(type);
    // The type's number is the index into Currency, so it is bounded at both ends before use; a
    // type without a slot counts as 0 held.
    if (player && slot >= 0 && slot < static_cast<int32_t>(player->Currency.size()))
        held = player->Currency[static_cast<size_t>(slot)];
    // Reaching the limit exactly is allowed here, unlike the key ceiling. With a limit of 1000 and
    // 900 held, adding 100 passes and adding 101 warns.
    if (int64_t{row->m_CurrencyLimit} >= held + amount) {
        if (runWhenFine) Run(action);
        return false;
    }
    Warn(engine::Format(GetTextIndex(ETextIndex::eTI_773_CurrencyFullWarn), row->m_CurrencyTextID), action);
    return true;
}

// Adds up what all the items give before checking, because two items of one currency can each stay
// under the limit and still pass it together.
bool Util::CheckItemReachMaxNum(const engine::OrderedMap<int32_t, int32_t>& items, const MessageBoxAction& action) {
    ZY_HOTFIX_SR("Util.CheckItemReachMaxNum", items.size());
    // What the items give, summed in the order first met.
    engine::OrderedMap<int32_t, int32_t> keys, currencies;
    const ItemQueryTable* table = QueryDB::Item();
    for (const auto& [itemID, count] : items) {
        const ZyItemQueryRow* row = table ? table->GetDataByID(itemID) : nullptr;
        // Items without a row, like those of other types, add nothing to either sum and so cannot
        // raise a warning.
        if (!row) continue;
        if (row->m_Type == EZyItemType::eIT_Currency) {
            int32_t& sum = currencies[row->m_Value1];
            // An item gives m_Value2 units of the currency numbered m_Value1: three items worth
            // 100 each add 300.
            sum = static_cast<int32_t>(static_cast<uint32_t>(sum) +
                                       static_cast<uint32_t>(count) * static_cast<uint32_t>(row->m_Value2));
        } else if (row->m_Type == EZyItemType::eIT_Hp) {
            int32_t& sum = keys[row->m_Value1];
            // An energy item adds its count alone, with m_Value2 playing no part.
            sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(count));
        }
    }
    // At most one warning: its Yes runs the action instead.
    for (const auto& [key, total] : keys)
        if (CheckAPReachMaxNum(static_cast<EKeyType>(key), total, action, false)) return true;
    // Reached only if no key kind warned, so a claim that passes both kinds of ceiling warns about
    // the keys alone.
    for (const auto& [currency, total] : currencies)
        if (CheckCurrencyReachMaxNum(static_cast<ECurrencyType>(currency), total, action, false)) return true;
    // The checks above were called with runWhenFine off, so the action has not run yet, however
    // many of them passed. This is its single run.
    Run(action);
    return false;
}

// Expands the shelf into the items it gives for num purchases and leaves the verdict to
// CheckItemReachMaxNum. If the store is not available the list stays empty, which raises no
// warning, and the action runs.
bool Util::CheckShelveReachMaxNum(const SShelvesInfoData* shelf, int32_t num, const MessageBoxAction& action) {
    ZY_HOTFIX_SR("Util.CheckShelveReachMaxNum", shelf, num);
    ItemmallDB::ItemAmountDict items;
    if (DB::IsValid() && DB::Itemmall()) DB::Itemmall()->ShelvesItemExtract(shelf, num, items);
    return CheckItemReachMaxNum(items, action);
}

int32_t Util::GetHeldAmount(const ZyItemQueryRow& row) {
    if (row.m_Type == EZyItemType::eIT_Currency) {
        const CharData* player = Player();
        if (!player) return 0;
        const int32_t slot = row.m_Value1;
        // Both gem kinds answer with the same Diamond() figure and not with their own Currency
        // slots, so adding the two results would count gems twice.
        if (slot == static_cast<int32_t>(ECurrencyType::eCI_PayGem) || slot == static_cast<int32_t>(ECurrencyType::eCI_FreeGem))
            return player->Diamond();
        if (slot < 0 || slot >= static_cast<int32_t>(player->Currency.size())) return 0;
        return player->Currency[static_cast<size_t>(slot)];
    }
    // Anything that is not a currency is looked up by the row's own id; an item the player does
    // not have counts as 0.
    const auto held = DB::IsValid() && DB::Item() ? DB::Item()->GetItem(row.m_Id) : nullptr;
    return held ? held->Amount : 0;
}

// An id without a table row also gives 0, so the result does not tell an unknown item from one
// that is not held.
int32_t Util::GetHeldAmount(int32_t itemID) {
    const ItemQueryTable* table = QueryDB::Item();
    const ZyItemQueryRow* row = table ? table->GetDataByID(itemID) : nullptr;
    return row ? GetHeldAmount(*row) : 0;
}

// The window works with item ids, so the currency is first translated to the item row that stands
// for it; a currency without such an item opens nothing.
void Util::OpenWindowGetWay(ECurrencyType type) {
    ZY_HOTFIX_S("Util.OpenWindowGetWay", type);
    const ItemQueryTable* table = QueryDB::Item();
    const ZyItemQueryRow* row = table ? table->GetItemsByTypeValue(EZyItemType::eIT_Currency, static_cast<int32_t>(type)) : nullptr;
    if (!row) return;
    const int32_t itemID = row->m_Id;
    UIManager::LoadWindowUI<WindowUI>(UIName::EUI::window_getway_item,
                            [itemID](WindowUI* w) { GuideWindowService::WindowGetWayItem_Init.Call(w, itemID); });
}

// True means that the card is known and the window load was requested, not that the window is
// already showing. False leaves everything untouched, and the action does not run.
bool Util::OpenWindowGetCard(std::shared_ptr<CardUpdateData> card, const MessageBoxAction& action, bool showFrame) {
    ZY_HOTFIX_SR("Util.OpenWindowGetCard", card.get(), showFrame);
    const CardQueryTable* table = QueryDB::Card();
    if (!card || !table || !table->GetDataByID(card->ID)) return false;
    // Recorded before the load, because the window's init call is given only showFrame and not the
    // card.
    if (DB::IsValid() && DB::Misc()) DB::Misc()->AddGetCard(card);
    UIManager::LoadWindowUI<WindowUI>(UIName::EUI::window_getcard, [action, showFrame](WindowUI* w) {
        GuideWindowService::WindowGetCard_Init.Call(w, showFrame);
        // Runs as soon as the window is initialised, not when the player closes it.
        Run(action);
    });
    return true;
}
