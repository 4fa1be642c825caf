#pragma once
// What the tour concert screens decide, apart from drawing: how a stage button
// looks and what a tap on it does, the stage window's reward cells, the edits of
// the guard and team slots and the dispatch texts and bonuses.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class DropQueryRow;
class TourConcertData;
class TourConcertDB;
class ZyMainMapQueryRow;
struct ConcertKey;

namespace TourConcertRules {

// The look of stage s when the open stage is o.
struct StageLook {
    engine::Vector3 m_Scale{1.0f, 1.0f, 1.0f};
    float m_Alpha = 1.0f;
    bool m_Locked = false;     // lock picture
    bool m_ShowNumber = true;  // stage number
    bool m_RewardHint = false; // finished, reward not taken
};
StageLook GetStageLook(int32_t open, int32_t stage, const TourConcertData* record);

enum class EStageTap { NotOpen, TakeReward, OpenWindow };
EStageTap TapStage(int32_t open, int32_t stage, const TourConcertData* record);
// The stage window's cleared state: finished and reward taken.
bool IsCleared(const TourConcertData* record);

// Collect-all has something to send: a finished stage whose reward is not taken.
bool HasRewardToCollect(TourConcertDB& db, const ConcertKey& key);

// At most four reward cells: main drop entries, then extra ones; item id 0 skipped.
struct RewardCell {
    int32_t m_ID = 0;
    bool m_IsExtra = false;
};
std::vector<RewardCell> GetRewardCells(const DropQueryRow* drop);

// "{0}%" of 100 x current / total HP; empty when the badge is hidden (at 100).
std::string HpBadge(int32_t percent);

// Guard list: a list tap takes the card out (its slot becomes 0) or puts it in the
// first empty slot (nothing when there is none); a slot tap removes and packs.
void SelectGuard(std::vector<int32_t>& slots, int32_t cardID);
// Removes a card and moves every later slot forward; the last becomes 0.
void RemoveAndPack(std::vector<int32_t>& slots, int32_t cardID);

// The tour team: a row tap (tour HP in percent) and the Go check.
enum class ETeamTap { Added, Removed, HpOut, TeamFull };
// A member is removed and the team packed; a card at 0 % HP is refused (8704),
// a fourth card too (8711).
ETeamTap TapTeamRow(std::vector<int32_t>& team, int32_t cardID, int32_t hpPercent);
enum class ETeamGo { Go, MemberOutOfHp, NoMember };
// hpPercentOf gives a member's tour HP; members are the ids above 0.
template <class HpOf>
ETeamGo CheckGoTeam(const std::vector<int32_t>& team, HpOf hpPercentOf) {
    bool any = false;
    for (int32_t id : team) {
        if (id <= 0) continue;
        if (hpPercentOf(id) == 0) return ETeamGo::MemberOutOfHp;
        any = true;
    }
    return any ? ETeamGo::Go : ETeamGo::NoMember;
}

// Go accepted: the store's current team receives a copy of the working team (later
// edits on the screen cannot change what the playback scores), then the enter request.
// False without a stage row.
bool GoTeam(TourConcertDB& db, const ConcertKey& key, const ZyMainMapQueryRow* stage, const std::vector<int32_t>& team);

// The result: won only when the rival scored less (a tie is a loss).
bool IsWin(int32_t playerScore, int32_t enemyScore);
// The recover price: parameter 1013, 30 when the row is missing or not a number.
int32_t RecoverPrice();

// Dispatch: "{0:d2}:{1:d2}:{2:d2}", hours not wrapped; negative times show 00:00:00.
std::string FormatDispatchTime(int32_t seconds);
// Parameter 1009 for rarity 5, 1008 for 4, 1007 for 3, else 0.
int32_t RarityBonus(int32_t rareType);
// A target cell's percentage: rarity bonus + star x parameter 1006 (an unowned target at 1 star).
int32_t TargetCardBonus(int32_t rareType, int32_t star, bool owned);
struct DispatchAmount {
    int32_t m_Base = 0;
    int32_t m_Extra = 0;
};
// base = buff x count / 100 in integers; extra = bonus x base / 100 cut toward zero.
DispatchAmount GetDispatchAmount(int32_t buff, int32_t count, int32_t bonus);
std::string FormatDispatchAmount(const DispatchAmount& amount);

}  // namespace TourConcertRules
