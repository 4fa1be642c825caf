#pragma once
// The story event's rules that its screens share: the score gate of the next
// dialogue stage, the branch requirements, the route's stage kinds and what the
// dialogue button does for a route record and a score record.
#include <cstdint>

#include "client/tables/MainMapQueryTable.h"
#include "client/tables/TableEnums.h"

class ActivityScoreQueryTable;
class ActivityScoreQueryRow;
class MainMapQueryTable;
class PlotActivityData;
class PlotActivityStageData;
class ZyMainMapQueryRow;

namespace PlotActivityRules {

// The gate row for a count: the smaller of the table's highest id and the count;
// nothing for a count below 1 or a missing row.
const ActivityScoreQueryRow* GateRow(const ActivityScoreQueryTable* table, int32_t count);

struct GateCheck {
    bool pass = false;
    bool message = false;  // a failure that tells how much is missing
    int32_t missingPersonal = 0, missingPartner = 0;
};
// The n-th gate (n = the record's check count) against both scores; limits are inclusive.
GateCheck CheckScore(const ActivityScoreQueryTable* table, const PlotActivityData& score);

// The route's base stage type (30, 33, 36, 39, 42) and stage class (2 to 6); false outside 1 to 5.
bool RouteStages(int32_t route, EStageType& baseType, EStageClass& stageClass);

enum class EEntry {
    Branch,     // open the branch window
    ScoreFail,  // the gate failed (see the check)
    Stop,       // nothing to do
    Reset,      // the chapter is done: offer the reset
    Enter,      // enter `stage`
};
struct Entry {
    EEntry kind = EEntry::Stop;
    GateCheck gate;
    const ZyMainMapQueryRow* stage = nullptr;
};
// What the dialogue button does for the route record and the score record.
Entry NextEntry(const PlotActivityStageData& route, const PlotActivityData& score, const ActivityScoreQueryTable* gates,
                const MainMapQueryTable* map);

struct BranchOpen {
    bool drawn = false;  // false: no values row for the count
    bool wayA = false, wayB = false;
};
// Both ways against the row of the reset count.
BranchOpen CheckBranch(const ActivityScoreQueryTable* table, const PlotActivityData& score);

}  // namespace PlotActivityRules
