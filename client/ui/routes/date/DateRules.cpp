/*
 * Answers the date screens' questions from the arguments alone, keeping no state. Slot positions
 * are compared by chapter first and by stage only within the same chapter; SlotTap and SlotLocked
 * must keep the same comparison, or a slot drawn as locked could be entered.
 */
#include "client/ui/routes/date/DateRules.h"

#include "client/store/player/StageDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"

namespace DateRules {

std::optional<size_t> DateKeyGoodsIndex(int32_t buyCount, size_t goodsCount) {
    if (goodsCount == 0) return std::nullopt;
    // Tested before the cast, which would turn a negative count into a huge index and pick the
    // last goods. With three goods, 0 purchases give index 0, and 2 or 5 purchases give index 2.
    if (buyCount < 0) return 0;
    const size_t n = static_cast<size_t>(buyCount);
    return n >= goodsCount ? goodsCount - 1 : n;
}

bool DateKeyFits(int32_t keys, int32_t amount, int32_t capacity) {
    // 64-bit sum: a large amount from the server must not wrap into a small one.
    return static_cast<int64_t>(keys) + amount <= capacity;
}

ESlotTap SlotTap(const OpenChapterStage& open, const ZyMainMapQueryRow& row) {
    if (open.m_Chapter < row.m_Chapter) return ESlotTap::FinishToOpen;
    if (open.m_Chapter == row.m_Chapter && open.m_Stage < row.m_Stage) return ESlotTap::CompletedToOpen;
    // Reached only for slots that are not locked. A type in neither list makes the tap do nothing.
    switch (static_cast<int32_t>(row.m_Type)) {
        case 1: case 3: case 9: case 15: case 21: return ESlotTap::EnterStory;
        case 2: case 4: case 10: case 16: case 22: return ESlotTap::OpenStageWindow;
        default: return ESlotTap::None;
    }
}

bool SlotLocked(const OpenChapterStage& open, const ZyMainMapQueryRow& row) {
    return open.m_Chapter < row.m_Chapter || (open.m_Chapter == row.m_Chapter && open.m_Stage < row.m_Stage);
}

bool SlotNewest(const OpenChapterStage& open, const ZyMainMapQueryRow& row) {
    return open.m_Chapter == row.m_Chapter && open.m_Stage == row.m_Stage;
}

bool SlotShowsNumber(int32_t stage) { return stage >= 2 && stage <= 6; }

float ChapterListPosition(size_t chapters, int32_t openChapter) {
    // Guards the division. With four chapters, open chapter 1 gives 1.0 and open chapter 4 gives
    // 0.25.
    if (chapters == 0) return 0;
    const float n = static_cast<float>(chapters);
    return (n + 1.0f - static_cast<float>(openChapter)) / n;
}

float ChapterRowPosition(const OpenChapterStage& open, int32_t chapter, size_t rows) {
    if (open.m_Chapter != chapter || rows == 0) return 0;
    return static_cast<float>(open.m_Stage) / static_cast<float>(rows);
}

int32_t GetDialogPlayType(EOutDoorEventType type) {
    switch (type) {
        case EOutDoorEventType::eODT_Normal: return 1;
        case EOutDoorEventType::eODT_Special: return 2;
        default: return 0;
    }
}

}  // namespace DateRules
