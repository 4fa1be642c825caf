#pragma once
// What the pet's treasure boxes, record rows, feeding cells and shop buy window
// decide: prices, visibility, record amounts and pages, and the requests and
// questions a tap leads to. The windows' elements call these; so do tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ZyDB {
class PetData;
class PetEventRecord;
class PetTreasureData;
}  // namespace ZyDB
class ZyItemQueryRow;
class SShelvesInfoData;
class ILoadAdapter;
namespace engine {
class Button;
class GameObject;
class Image;
class Tween;
class UIText;
}  // namespace engine

// A player-chosen pet name as shown in a rich text: angle brackets become their
// full-width forms, so a name can never open a tag.
std::string PetNameText(const std::string& name);

// One treasure box of the pet hub, over its element: the box is the button, with
// children "gift" (picture, ripe animation), "gift/default", "time" and "button_lock".
class CatTreasureItem {
public:
    CatTreasureItem(engine::GameObject* element, ILoadAdapter* loader, int32_t location);
    void SetData(ZyDB::PetTreasureData* data);
    void UpdateTime();
    engine::GameObject* gameObject() const { return m_GameObject.get(); }
    const ZyDB::PetTreasureData* Data() const { return m_PetTreasureData; }
    bool IsRipePlaying() const;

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

private:
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::Image> m_GiftImage;
    engine::Ref<engine::Tween> m_GiftAnimator;
    engine::Ref<engine::Image> m_GiftDefaultImage;
    engine::Ref<engine::UIText> m_TimeText;
    engine::Ref<engine::GameObject> m_ReadyMark;  // optional: stands in for the time once ripe
    engine::Ref<engine::Button> m_LockButton;
    ILoadAdapter* m_IALoader = nullptr;
    int32_t m_Location = 0;
    ZyDB::PetTreasureData* m_PetTreasureData = nullptr;
    bool m_RipeShown = false;
    engine::Connection m_Tap, m_LockTap;  // end with this object
};

// One row of the pet's event records, over its element (children "time", "content").
class CatRecordItem {
public:
    explicit CatRecordItem(engine::GameObject* element);
    void SetData(const ZyDB::PetEventRecord* record);
    engine::GameObject* gameObject() const { return m_GameObject.get(); }

    // The item amount of a record: value2 x p / 100 truncated, p = buff or 100 when 0.
    static int32_t RewardAmount(int32_t rewardValue2, int32_t buffPercentage);
    static std::string TimeText(const ZyDB::PetEventRecord& record);
    // The message followed by "\n" and the reward line; false when the event or
    // message row is missing (the row keeps its text).
    static bool ContentText(const ZyDB::PetEventRecord& record, std::string& out);

private:
    engine::Ref<engine::GameObject> m_GameObject;
    engine::Ref<engine::UIText> m_TimeText;
    engine::Ref<engine::UIText> m_ContentText;
    const ZyDB::PetEventRecord* m_PetEventRecord = nullptr;
};

// The record window's day pages.
struct PetRecordPage {
    engine::DateTime date;  // the day of its records
    std::vector<const ZyDB::PetEventRecord*> records;
};
std::vector<PetRecordPage> BuildPetRecordPages(const std::vector<std::vector<ZyDB::PetEventRecord>>* days,
                                               const engine::DateTime& today);

// A cell of the feeding window's pet page: amount, name, rarity frame, icon and a
// button over the whole cell.
class WindowCatPetItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void SetData(ILoadAdapter* loader, const ZyItemQueryRow* row, ZyDB::PetData* pet);

    ILoadAdapter* m_IALoader = nullptr;
    const ZyItemQueryRow* ItemQueryRow = nullptr;
    ZyDB::PetData* PetData = nullptr;
    // While set, the tap runs this instead of feeding (the tutorial's hint).
    std::function<void()> TapOverride;
    // Items whose held entry is a tutorial sample: their tap asks nothing.
    std::function<bool(int32_t)> IsSample;

    enum class EFeedResult { Nothing, OutBox, FullBox, Sent, AskOverLimit, RepeatEquipBox, AskEquip };
    // What the tap does (boxes and requests happen here too).
    static EFeedResult FeedOrEquipPet(ZyDB::PetData* pet, const ZyItemQueryRow* item);

private:
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_AmountText, m_NameText;
    engine::Ref<engine::Button> m_Button;
    engine::Connection m_Tap;
};

