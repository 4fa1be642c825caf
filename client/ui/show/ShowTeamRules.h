#pragma once
// The show team screen's working team: how many of its six slots are open by the
// player level, the level each closed slot opens at, a tap that removes a member in
// place or adds a card to the first empty open slot, and the team's reputation.
#include <array>
#include <cstdint>
#include <functional>

namespace ShowTeamRules {

inline constexpr size_t kSlots = 6;
using Team = std::array<int32_t, kSlots>;

// clamp(level / 5, 1, 6), integer division.
int32_t GetOpenSize(int32_t level);
// The level a closed slot i opens at: 5 x (i + 1).
int32_t OpenLv(size_t slot);

// The working team from the stored one: open slots keep an owned member's id (0 for
// none or a card not owned), closed slots hold 0.
Team WorkingTeam(const Team& stored, int32_t openSize, const std::function<bool(int32_t)>& owned);

enum class ESelect { Removed, Added, Full };
// A tap on card c: a member leaves its slot (the others stay); else, while fewer than
// openSize slots are filled, c takes the first empty one; else nothing changes.
ESelect SelectWindowItem(Team& team, int32_t cardID, int32_t openSize);

// AllCharValue / 20 plus the members' reputations, in 32-bit integers that wrap.
int32_t ReputationValue(int32_t allCharValue, const Team& team, const std::function<int32_t(int32_t)>& reputationOf);

}  // namespace ShowTeamRules
