/*
 * Plain functions on an array of card ids where 0 marks an empty slot; stores are reached only
 * through the callbacks passed in.
 */
#include "client/ui/show/ShowTeamRules.h"

#include <algorithm>

namespace ShowTeamRules {

// Level 14 gives 14 / 5 = 2 slots, level 0 still gives 1 and level 40 gives 6.
int32_t GetOpenSize(int32_t level) { return std::clamp(level / 5, 1, static_cast<int32_t>(kSlots)); }

int32_t OpenLv(size_t slot) { return 5 * static_cast<int32_t>(slot + 1); }

Team WorkingTeam(const Team& stored, int32_t openSize, const std::function<bool(int32_t)>& owned) {
    Team team{};
    for (size_t i = 0; i < kSlots && static_cast<int32_t>(i) < openSize; ++i)
        team[i] = stored[i] != 0 && owned && owned(stored[i]) ? stored[i] : 0;
    return team;
}

ESelect SelectWindowItem(Team& team, int32_t cardID, int32_t openSize) {
    for (int32_t& id : team)
        if (id == cardID && cardID != 0) {
            id = 0;
            return ESelect::Removed;
        }
    const auto filled = std::count_if(team.begin(), team.end(), [](int32_t id) { return id != 0; });
    if (filled >= openSize) return ESelect::Full;
    for (int32_t& id : team)
        if (id == 0) {
            id = cardID;
            return ESelect::Added;
        }
    return ESelect::Full;
}

int32_t ReputationValue(int32_t allCharValue, const Team& team, const std::function<int32_t(int32_t)>& reputationOf) {
    // Added as unsigned because signed overflow is undefined. The division comes first and drops
    // the remainder: 39 adds 1.
    uint32_t total = static_cast<uint32_t>(allCharValue / 20);
    for (int32_t id : team)
        if (id != 0 && reputationOf) total += static_cast<uint32_t>(reputationOf(id));
    return static_cast<int32_t>(total);
}

}  // namespace ShowTeamRules
