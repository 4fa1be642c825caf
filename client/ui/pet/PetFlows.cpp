/*
 * Turns pet data, table rows and the server time into what the pet windows show, and turns taps
 * into requests, questions or messages. A treasure tap goes through Tap to unlocking, speeding up
 * or collecting, and the two paid paths ask first and check the currency only once the player
 * confirms. Record rows combine an event's message with its reward, and the day pages group those
 * records without copying them. Feeding checks the held item and the pet's state before it sends
 * or asks. The functions keep no state of their own: they read the stores at each call, and
 * confirmations carry captured values.
 */
#include "client/ui/pet/PetFlows.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "client/audio/AudioMgr.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/CatQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/NewsQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/text/Format.h"

namespace {
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
// Limits a 64-bit amount to 0..2147483647: a negative shortfall becomes 0 and a larger one stops
// at the maximum instead of wrapping.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
}  // namespace

// Going byte by byte is fine for UTF-8, because the bytes of '<' and '>' never occur inside a
// multi-byte character. Each bracket grows to three bytes, so "<b>" comes out as 7 bytes.
std::string PetNameText(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '<') out += "\xEF\xBC\x9C";       // U+FF1C
        else if (c == '>') out += "\xEF\xBC\x9E";  // U+FF1E
        else out += c;
    }
    return out;
}

int32_t CatTreasureItem::UnlockPrice(int32_t location) {
    // Only location 1 has its price in the parameter table; all others cost the constant.
    if (location != 1) return kUnlockPrice;
    const auto* table = QueryDB::Param();
    const auto* row = table ? table->GetDataByID(static_cast<int32_t>(EParamIndex::e1102_CatUnlockTreasure2Cost)) : nullptr;
    if (!row) return 0;
    int32_t v = 0;
    const auto* b = row->m_Text.data();
    const auto r = std::from_chars(b, b + row->m_Text.size(), v);
    // The whole text must be one number that fits 32 bits: "300" gives 300, while "300g", " 300"
    // and an empty text give 0.
    return r.ec == std::errc() && r.ptr == b + row->m_Text.size() ? v : 0;
}

// Each purchase moves to the next goods entry until the last. With 3 goods, 0, 1 and 2 purchases
// give index 0, 1 and 2, 5 purchases still give 2, and a negative count gives 0.
int32_t CatTreasureItem::SpeedUpIndex(int32_t boughtTimes, int32_t goodsCount) {
    if (goodsCount <= 0) return -1;
    return boughtTimes >= goodsCount ? goodsCount - 1 : std::max(boughtTimes, 0);
}

bool CatTreasureItem::IsShown(const ZyDB::PetTreasureData* data, int32_t now, bool treasureActivityOpen) {
    if (!data) return false;
    // An end equal to now still keeps box 2 visible, even when its event ID is 0.
    return data->m_Location != 2 || treasureActivityOpen || data->m_EventID != 0 || data->m_EventEndTime >= now;
}

std::string CatTreasureItem::TimeText(const ZyDB::PetTreasureData& data, int32_t now) {
    if (!data.m_IsUnlock || data.m_EventID == 0) return {};
    // Subtracting in 64 bits avoids overflow, and the floor of 0 keeps an expired event at zero.
    const int64_t remain = std::max<int64_t>(0, static_cast<int64_t>(data.m_EventEndTime) - now);
    // Hours don't roll over into days. 3725 seconds give 1, 2 and 5, shown as 01:02:05, and 90000
    // seconds give 25 hours.
    return engine::Format("{0:00}:{1:00}:{2:00}", remain / 3600, remain / 60 % 60, remain % 60);
}

// The lock is tested first, so a locked box asks for the unlock whatever its event. At exactly the
// end time the box is collected, not sped up.
void CatTreasureItem::Tap(const ZyDB::PetTreasureData& data) {
    const int32_t now = DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0;
    if (!data.m_IsUnlock) {
        Unlock(data.m_Location);
    } else if (data.m_EventID != 0 && now < data.m_EventEndTime) {
        SpeedUp(data.m_Location);
    } else if (data.m_EventID != 0) {
        SendData::RewardTreasure(data.m_Location);
    }
}

void CatTreasureItem::Unlock(int32_t location) {
    const int32_t price = UnlockPrice(location);
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Text(ETextIndex::eTI_3515_CatTreasureUnlock), price),
                          MessageBoxAction([location, price](const std::any&) {
                              // The player is looked up again on confirming, since the balance may
                              // have changed while the box was open. The captured price is the one
                              // the question named.
                              const CharData* p = Player();
                              if (p && p->CheckCurrency(ECurrencyType::eCI_PayGem, price))
                                  SendData::UnlockTreasure(location);
                              else
                                  Util::PayGuide(EPayGuide::ePG_Gem, Clamp32(static_cast<int64_t>(price) - (p ? p->Diamond() : 0)));
                          }));
}

void CatTreasureItem::SpeedUp(int32_t location) {
    if (!DB::IsValid() || !DB::Itemmall()) return;
    ItemmallDB::GoodsList goods;
    if (!DB::Itemmall()->GetShelvesItems(EShelvesGoodsClass::eSHC_Pay, 4, goods) || goods.empty()) return;
    // The shop order isn't relied on: SpeedUpIndex counts from the entry with the lowest goods
    // index. The stable sort keeps entries with equal indexes in their given order.
    std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) { return a->m_nGoods_index < b->m_nGoods_index; });
    const int32_t n = SpeedUpIndex(DB::Itemmall()->GetPayBuyTimes(EItemmallBuyType::eIB_CatTreasure),
                                   static_cast<int32_t>(goods.size()));
    // The index can't be -1 here, because an empty goods list has already returned.
    auto offer = goods[static_cast<size_t>(n)];
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Text(ETextIndex::eTI_3514_CatTreasureSpeedUp), offer->m_nPrice),
                          MessageBoxAction([location, offer](const std::any&) {
                              const CharData* p = Player();
                              const ECurrencyType unit = offer->m_nGoods_PriceUnit[0];
                              const int64_t price = offer->m_nPrice;
                              // The range test has to come before the cast, or a price above
                              // 2147483647 would be checked as a different number. Such a price
                              // takes the branch for a failed purchase.
                              if (p && price <= std::numeric_limits<int32_t>::max() &&
                                  p->CheckCurrency(unit, static_cast<int32_t>(price))) {
                                  SendData::BuyTreasureSpeedUp(location, static_cast<int32_t>(offer->m_nGoods_id), 1);
                              } else if (unit == ECurrencyType::eCI_PayGem || unit == ECurrencyType::eCI_FreeGem) {
                                  // Only a price in gems leads to the gem guide; with any other
                                  // unit a failed check ends without a message.
                                  Util::PayGuide(EPayGuide::ePG_Gem, Clamp32(price - (p ? p->Diamond() : 0)));
                              }
                          }));
}

int32_t CatRecordItem::RewardAmount(int32_t rewardValue2, int32_t buffPercentage) {
    const int64_t p = buffPercentage == 0 ? 100 : buffPercentage;
    // The product is formed in 64 bits so that it can't overflow before the division. 7 at 150
    // percent gives 1050 / 100 = 10, and a percentage of 0 leaves 7.
    const int64_t v = static_cast<int64_t>(rewardValue2) * p / 100;
    return static_cast<int32_t>(static_cast<uint32_t>(v));  // wraps as the 32-bit value does
}

std::string CatRecordItem::TimeText(const ZyDB::PetEventRecord& record) {
    return engine::Format("{0:d2} : {1:d2}", record.DateTime().hour, record.DateTime().minute);
}

// Nothing is written to out until both rows are found, so on false the caller's string is
// unchanged.
bool CatRecordItem::ContentText(const ZyDB::PetEventRecord& record, std::string& out) {
    const auto* cats = QueryDB::Cat();
    const auto* cat = cats ? cats->GetDataByID(record.m_EventID) : nullptr;
    const auto* texts = QueryDB::Text();
    const auto* msg = cat && texts ? texts->GetDataByID(cat->m_RewardMsgID) : nullptr;
    if (!cat || !msg) return false;
    out = msg->m_txt + "\n";
    std::string name;
    int32_t amount = 1;
    bool named = false;
    // The reward type chooses the table in which m_RewardValue1 is an ID. Only type 1 computes an
    // amount, so a value of 20 with a 150 percent buff shows 30; the others pass 1.
    switch (static_cast<int32_t>(cat->m_RewardType)) {
        case 1:
            if (const auto* t = QueryDB::Item(); t)
                if (const auto* r = t->GetDataByID(cat->m_RewardValue1)) {
                    name = r->m_Name;
                    amount = RewardAmount(cat->m_RewardValue2, record.m_BuffPercentage);
                    named = true;
                }
            break;
        case 2:
            if (const auto* t = QueryDB::Line(); t)
                if (const auto* r = t->GetDataByID(cat->m_RewardValue1)) name = r->m_Name, named = true;
            // The comma operator keeps both assignments under the if, so named is set only when
            // the row exists.
            break;
        case 3:
            if (const auto* t = QueryDB::FB(); t)
                if (const auto* r = t->GetDataByID(cat->m_RewardValue1)) name = r->m_FBTitle, named = true;
            break;
        case 4:
            if (const auto* t = QueryDB::News(); t)
                if (const auto* r = t->GetDataByID(cat->m_RewardValue1)) name = r->m_ShortTitle, named = true;
            break;
        default:
            break;
    }
    // An unknown type or a missing reward row leaves just the message and its line break, and the
    // function still succeeds.
    if (named) out += engine::Format(Text(ETextIndex::eTI_3658_CatTravelRewardItemRecord), name, amount);
    return true;
}

// Builds up to three pages, newest first: today, yesterday and the day before. A day without
// records gives no page, so records from today and two days ago make two pages. The pages point
// into days, which must outlive them and not be changed meanwhile.
std::vector<PetRecordPage> BuildPetRecordPages(const std::vector<std::vector<ZyDB::PetEventRecord>>* days,
                                               const engine::DateTime& today) {
    std::vector<PetRecordPage> pages;
    if (!days) return pages;
    const engine::DateTime day0 = today.Date();
    for (int d = 0; d < 3; ++d) {
        // Stepping back by whole dates carries the comparison across month and year ends.
        const engine::DateTime want = day0.AddDays(-d);
        for (const auto& list : *days) {
            if (list.empty()) continue;
            const auto& first = list.front().DateTime();
            // Only the first record is compared, so each list is expected to hold the records of a
            // single day.
            if (first.year != want.year || first.month != want.month || first.day != want.day) continue;
            PetRecordPage page;
            page.date = want;
            for (const auto& r : list) page.records.push_back(&r);
            pages.push_back(std::move(page));
            // One page per day: a second list with the same date would not be added.
            break;
        }
    }
    return pages;
}

// Checks run from general to specific: the held item, the pet being out, then the item type. The
// result names the branch taken; for the Ask results no request is sent until the player confirms.
WindowCatPetItem::EFeedResult WindowCatPetItem::FeedOrEquipPet(ZyDB::PetData* pet, const ZyItemQueryRow* item) {
    if (!pet || !item || !DB::IsValid() || !DB::Item()) return EFeedResult::Nothing;
    auto held = DB::Item()->GetItem(item->m_Id);
    if (!held || held->Amount <= 0) return EFeedResult::Nothing;
    if (pet->m_IsOut) {
        // The pet's name goes in as an argument only.
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, engine::Format(Text(ETextIndex::eTI_3503_CatIsOutSide), PetNameText(pet->m_Name)));
        return EFeedResult::OutBox;
    }
    // The IDs are copied because a confirmation runs later, when the pet and row pointers may no
    // longer be valid.
    const int32_t petID = pet->m_ID, itemID = item->m_Id;
    if (item->m_Type == EZyItemType::eIT_CatFood) {
        if (pet->m_Food >= 100) {
            Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_3518_CatLoveUpToLimit);
            return EFeedResult::FullBox;
        }
        const std::string toast = engine::Format(Text(ETextIndex::eTI_3563_FeedPetItem), item->m_Name, item->m_Value2);
        // Shared by the direct and the confirmed path. The toast appears right after sending,
        // without waiting for a reply.
        auto feed = [petID, itemID, toast] {
            SendData::FeedPet(petID, itemID);
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, toast);
        };
        // Reaching exactly 100 needs no question: food 90 plus 10 is sent at once, while 90 plus
        // 11 asks first because part would be lost.
        if (static_cast<int64_t>(pet->m_Food) + item->m_Value2 <= 100) {
            feed();
            return EFeedResult::Sent;
        }
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_3517_CatLoveWillUpToLimit,
                              MessageBoxAction([feed](const std::any&) { feed(); }));
        return EFeedResult::AskOverLimit;
    }
    if (item->m_Type == EZyItemType::eIT_CatDeco) {
        // The item counts equip slots from 1 and the map from 0, so an m_Value2 of 3 looks up key
        // 2. An entry with amount 0 counts as a free slot.
        auto it = pet->m_Equips.find(item->m_Value2 - 1);
        if (it != pet->m_Equips.end() && it->second.m_nAmount > 0) {
            Util::CheckMessageBox(ETextIndex::eTI_10201_System, engine::Format(Text(ETextIndex::eTI_3501_RepeatEquip), item->m_Name));
            return EFeedResult::RepeatEquipBox;
        }
        Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                              engine::Format(Text(ETextIndex::eTI_3506_CatUseDeco), item->m_Name, PetNameText(pet->m_Name)),
                              MessageBoxAction([petID, itemID](const std::any&) { SendData::EquipPet(petID, itemID); }));
        return EFeedResult::AskEquip;
    }
    // Items that are neither food nor decoration do nothing when tapped.
    return EFeedResult::Nothing;
}

