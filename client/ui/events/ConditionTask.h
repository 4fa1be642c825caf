#pragma once
// The task family shared by the bookmark rows, the step screen and the calendar's
// mission rows: the condition text of a kind, the layout of its one or two
// progress bars, the button choice, and the go-to with its feature-lock check.
// The three lists differ only in the data of ETaskCopy and in the mission's own
// action table; everything else is one implementation.
//
//   TaskVars vars{kind, v1, v2, v3};
//   std::string text = ConditionTask::GetText(ETaskCopy::Bookmark, vars, event.get());
//   ConditionTask::GoPage(ConditionTask::TargetOf(ETaskCopy::Bookmark, vars));
#include <cstdint>
#include <string>

#include "client/tables/MissionQueryTable.h"
#include "client/tables/TableEnums.h"
#include "client/ui/framework/UIName.h"
#include "engine/core/Ref.h"

class RecommendActivityQueryData;
class WelfareData;
namespace engine {
class GameObject;
class Slider;
class UIText;
}  // namespace engine

// Which list a task row belongs to.
enum class ETaskCopy : int32_t { Bookmark = 0, Step = 1 };

// A bookmark or step task: its condition kind and three variables.
struct TaskVars {
    int32_t kind = 0;
    int32_t v1 = 0, v2 = 0, v3 = 0;
};

// The kind and variables of a bookmark or step row.
template <class Row>
TaskVars TaskVarsOf(const Row& row) {
    return {static_cast<int32_t>(row.m_Condition), row.m_Variable1, row.m_Variable2, row.m_Variable3};
}

namespace ConditionTask {

// The card screen's pages the go-to opens on (CardUI.ECardUIPageType).
constexpr int32_t ENP_All = 1;
constexpr int32_t ENP_DeCompose = 3;

std::string GetMainActorName(int32_t actor);
std::string GetText(ETaskCopy copy, const TaskVars& vars, const RecommendActivityQueryData* event);

struct Bar {
    bool shown = false;
    std::string text;
    int32_t total = 0;
    int32_t current = 0;
};
struct Bars {
    Bar bar1, bar2;
};
// The two bars for a task with its record (or none) at server time `now`.
Bars Layout(ETaskCopy copy, const TaskVars& vars, const WelfareData* record, int32_t now, const std::string& text);

enum class EButton : int32_t { Claim, Claimed, Go, GoDisabled };
EButton ButtonOf(int32_t kind, const WelfareData* record);

// How a go-to opens its target.
enum class EGoShape : int32_t {
    None,       // nothing opens
    Plain,      // the screen, initialised by the manager
    Map,        // ui_map in mode `arg`
    Card,       // ui_card on page `arg`
    Notebook,   // ui_notebook on page `arg`
    Itemmall,   // ui_itemmall on page `arg`
    WishPool,   // ui_wish, then the pool of goods `arg`
    CatWindow,  // ui_cat, then window_cat on the pet toggle when `arg` is 1, the shop toggle when 0
    HomeDate,   // back home, then window_date
    DateScreen  // ui_date with m_DateClass `arg`
};

struct GoTarget {
    EGoShape shape = EGoShape::None;
    UIName::EUI ui = UIName::EUI::ui_menu;  // unused for None
    int32_t arg = 0;
    bool locked = false;  // a lock key applies
    ESystemLockType lockType = ESystemLockType::eSUT_None;
    int32_t lockTypeID = 0;
    bool operator==(const GoTarget&) const = default;
};

GoTarget TargetOf(ETaskCopy copy, const TaskVars& vars);
GoTarget MissionTargetOf(EMissionActionType action, int32_t actionValue01);
// True when the key's feature is open or has no unlock row; false after the toast.
bool CheckSystemUnlock(ESystemLockType type, int32_t typeID);
// The lock check, then the target; false when refused or nothing opens.
bool GoPage(const GoTarget& target);
// The target alone (no check).
void Open(const GoTarget& target);

}  // namespace ConditionTask

// One progress bar over a template element holding a condition text, a number
// text and a slider (BookmarkProgress on the bookmark rows, StepProgress on the
// step screen).
class TaskProgress {
public:
    explicit TaskProgress(engine::GameObject* go);
    void SetActive(bool on);
    void SetCondition(const std::string& text);
    void SetTotalTasks(int32_t total) { m_TotalTasks = total; }
    void SetCurrentTasks(int32_t current) { m_CurrentTasks = current; }
    void Update();
    // Shows or hides the bar and, when shown, draws it from the layout.
    void Apply(const ConditionTask::Bar& bar);

    engine::Ref<engine::GameObject> m_Go;
    engine::Ref<engine::UIText> m_ConditionText, m_NumText;
    engine::Ref<engine::Slider> m_Slider;
    int32_t m_TotalTasks = 1;
    int32_t m_CurrentTasks = 0;
};
using BookmarkProgress = TaskProgress;
using StepProgress = TaskProgress;
