#pragma once
// The dating and outing screens' decisions, apart from their widgets: which date-key
// goods is offered, what a tapped slot does, what a slot shows, where the lists
// scroll to, and the dialogue play type of an outing kind.
#include <cstddef>
#include <cstdint>
#include <optional>

class OpenChapterStage;
class ZyMainMapQueryRow;
enum class EOutDoorEventType : int32_t;

namespace DateRules {

// The goods at index = purchases so far, the last one once the purchases reach
// the number of goods; nothing without goods.
std::optional<size_t> DateKeyGoodsIndex(int32_t buyCount, size_t goodsCount);

// Keys + amount may reach the capacity, not pass it.
bool DateKeyFits(int32_t keys, int32_t amount, int32_t capacity);

enum class ESlotTap : int32_t {
    None = 0,
    FinishToOpen,     // a later chapter: text 7503 with the previous chapter's name
    CompletedToOpen,  // later in the open chapter: text 7505 with the stage before
    EnterStory,       // a story slot: the enter request
    OpenStageWindow,  // a date stage: the stage window
};
ESlotTap SlotTap(const OpenChapterStage& open, const ZyMainMapQueryRow& row);

// The lock: a chapter after the open one, or the open chapter past the open stage.
bool SlotLocked(const OpenChapterStage& open, const ZyMainMapQueryRow& row);
// The newest marker: exactly the open position.
bool SlotNewest(const OpenChapterStage& open, const ZyMainMapQueryRow& row);
// The number label is written for stages 2 to 6 only.
bool SlotShowsNumber(int32_t stage);

// The chapter list's bar: (chapters + 1 - open chapter) / chapters.
float ChapterListPosition(size_t chapters, int32_t openChapter);
// A chapter row's bar: open stage / rows for the open chapter, else 0.
float ChapterRowPosition(const OpenChapterStage& open, int32_t chapter, size_t rows);

// Outing kind to dialogue play type: normal 1, special 2, anything else 0.
int32_t GetDialogPlayType(EOutDoorEventType type);

}  // namespace DateRules
