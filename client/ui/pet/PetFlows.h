#pragma once
// What the pet's treasure boxes, record rows, feeding cells and shop buy window
// decide: prices, visibility, record amounts and pages, and the requests and
// questions a tap leads to. The windows' elements call these; so do tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace ZyDB {
class PetData;
class PetEventRecord;
class PetTreasureData;
}  // namespace ZyDB
class ZyItemQueryRow;
class SShelvesInfoData;

// A player-chosen pet name as shown in a rich text: angle brackets become their
// full-width forms, so a name can never open a tag.
std::string PetNameText(const std::string& name);

// One treasure box of the pet hub.
class CatTreasureItem {
public:
    static constexpr int32_t kUnlockPrice = 500;
    // Gems to unlock a box: 500, the parameter e1102 for location 1 (0 when missing).
    static int32_t UnlockPrice(int32_t location);
    // The goods index the n-th speed-up costs (the last repeats); -1 for no goods.
    static int32_t SpeedUpIndex(int32_t boughtTimes, int32_t goodsCount);
    // Shown: box 2 only with an event, an open treasure activity or an end still ahead.
    static bool IsShown(const ZyDB::PetTreasureData* data, int32_t now, bool treasureActivityOpen);
    // Remaining time as "hh:mm:ss"; "" when the time text is hidden (locked or empty).
    static std::string TimeText(const ZyDB::PetTreasureData& data, int32_t now);

    // The box's tap: unlock, speed up, collect, or nothing for an empty box.
    static void Tap(const ZyDB::PetTreasureData& data);
    static void Unlock(int32_t location);
    static void SpeedUp(int32_t location);
};

// One row of the pet's event records.
class CatRecordItem {
public:
    // The item amount of a record: value2 x p / 100 truncated, p = buff or 100 when 0.
    static int32_t RewardAmount(int32_t rewardValue2, int32_t buffPercentage);
    static std::string TimeText(const ZyDB::PetEventRecord& record);
    // The message followed by "\n" and the reward line; false when the event or
    // message row is missing (the row keeps its text).
    static bool ContentText(const ZyDB::PetEventRecord& record, std::string& out);
};

// The record window's day pages.
struct PetRecordPage {
    engine::DateTime date;  // the day of its records
    std::vector<const ZyDB::PetEventRecord*> records;
};
std::vector<PetRecordPage> BuildPetRecordPages(const std::vector<std::vector<ZyDB::PetEventRecord>>* days,
                                               const engine::DateTime& today);

// A cell of the feeding window.
class WindowCatPetItem {
public:
    enum class EFeedResult { Nothing, OutBox, FullBox, Sent, AskOverLimit, RepeatEquipBox, AskEquip };
    // What the tap does (boxes and requests happen here too).
    static EFeedResult FeedOrEquipPet(ZyDB::PetData* pet, const ZyItemQueryRow* item);
};

