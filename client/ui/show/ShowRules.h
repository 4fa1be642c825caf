#pragma once
// The show screen's decisions and arithmetic, apart from its drawing: the time
// texts, the rank name and picture, the experience within a rank, the drop cells
// of an offer, and what a search, refresh or enter tap does.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "client/store/player/ShowData.h"
#include "client/tables/EParamIndex.h"

class DropQueryRow;
class LevelQueryTable;

namespace ShowRules {

// A parameter as an integer, 0 when missing.
int32_t Param(EParamIndex id);

// "{0:d2}:{1:d2}:{2:d2}": hours (not wrapped), minutes, seconds; below 0 reads 00:00:00.
std::string FormatTime(int32_t seconds);

// The show rank capped at parameter 121.
int32_t CappedRank(int32_t rank, int32_t rankMax);
// The text id of a rank's name: min(rank, parameter 121) + parameter 120 - 1.
int32_t RankNameTextID(int32_t rank, int32_t rankMax, int32_t rankName);
// The rank picture, from the real rank (not capped).
std::string RankPicture(int32_t rank);

// The experience within the rank and the rank's span.
struct ShowExp {
    bool m_Found = false;  // false without the Level row of the rank
    int32_t m_Within = 0;
    int32_t m_Span = 0;
    float m_Progress = 0.0f;  // 0 when the span is 0
};
ShowExp GetShowExp(const LevelQueryTable* levels, int32_t rank, int32_t rankExp);

// "img_RankEasy" below the player's show rank, "img_RankNormal" equal, "img_RankHard" above.
std::string DifficultyPicture(int32_t stageRank, int32_t showRank);

// The five drop cells of an offer: the drop list's entries (item 0 for an entry of
// item 0), then the gold cell (item 1006 with the gold reward) at the index equal
// to the list's length, then item 0.
inline constexpr int32_t kGoldItem = 1006;
inline constexpr size_t kDropCells = 5;
using DropCell = std::pair<int32_t, int32_t>;  // item id, amount
std::array<DropCell, kDropCells> DropCells(const DropQueryRow& drop, int32_t goldReward);

// What a tap on search does: refused while the cool-down runs.
enum class ESearch { Refuse, Send };
ESearch TapSearch(int32_t showCDTime);

// A refresh goes only in the offers state once the refresh time is reached.
bool CanRefresh(ZyType::EShowState state, int32_t refreshTime, int32_t now);
// Seconds left before the offers may be refreshed (the refresh time minus now, in 64 bits).
int64_t RefreshLeft(int32_t refreshTime, int32_t now);

// Entering an offer: the daily coin limit asks first, then the reputation gate.
enum class EEnter { AskLimit, Enter };
EEnter TapEnter(int32_t todayCoin, int32_t dailyLimit);
enum class EGo { Refuse, Enter };
EGo GoStage(int32_t reputation, int32_t needed);

}  // namespace ShowRules
