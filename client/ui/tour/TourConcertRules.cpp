/*
 * Works out looks, slot edits, prices and bonuses from its arguments and the parameter table,
 * without touching a widget. The slot editors read 0 as an empty slot and change values only,
 * never the list's length, which lets the guard and team screens share them. GoTeam alone writes
 * to the store and sends a request.
 */
#include "client/ui/tour/TourConcertRules.h"

#include <algorithm>

#include "client/net/SendData.h"
#include "client/store/social/TourConcertDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/tour/TourBattleScore.h"
#include "engine/text/Format.h"

namespace TourConcertRules {
namespace {

int32_t Param(EParamIndex id) { return ParameterQueryTable::LoadedInt(id); }

// The stage hint, the stage tap and collect-all share this test, so they agree on when a reward is
// due. A null record has none.
bool RewardWaiting(const TourConcertData* record) { return record && record->m_IsFinish && !record->m_IsGetReward; }

// Multiplies as unsigned because signed overflow is undefined; the product wraps instead, so 65536
// x 65536 gives 0.
int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int32_t Div100(int32_t a) { return a / 100; }

}  // namespace

// With stage 3 open, stage 3 is full size, stage 2 is small and dimmed with its number, and stage
// 4 is small, dimmed and locked without one.
StageLook GetStageLook(int32_t open, int32_t stage, const TourConcertData* record) {
    StageLook look;
    if (stage != open) {
        look.m_Scale = engine::Vector3{0.75f, 0.75f, 1.0f};
        look.m_Alpha = 140.0f / 255.0f;
    }
    look.m_Locked = stage > open;
    look.m_ShowNumber = stage <= open;
    look.m_RewardHint = RewardWaiting(record);
    return look;
}

EStageTap TapStage(int32_t open, int32_t stage, const TourConcertData* record) {
    // Tested before the reward, so a stage beyond the open one is refused whatever its record
    // says.
    if (open < stage) return EStageTap::NotOpen;
    if (RewardWaiting(record)) return EStageTap::TakeReward;
    return EStageTap::OpenWindow;
}

bool IsCleared(const TourConcertData* record) { return record && record->m_IsFinish && record->m_IsGetReward; }

bool HasRewardToCollect(TourConcertDB& db, const ConcertKey& key) {
    const TourConcertDB::StageMap* stages = db.GetTourConcertDatas(key);
    if (!stages) return false;
    for (const auto& [id, record] : *stages)
        if (RewardWaiting(record.get())) return true;
    return false;
}

// Both loops share the limit of four: three main entries and two extra ones give three main cells
// and one extra. Entries with id 0 use up no place.
std::vector<RewardCell> GetRewardCells(const DropQueryRow* drop) {
    std::vector<RewardCell> cells;
    if (!drop) return cells;
    for (const DropData& d : drop->m_Scrop1Drop)
        if (d.m_ID != 0 && cells.size() < 4) cells.push_back({d.m_ID, false});
    for (const DropData& d : drop->m_ExtDrop)
        if (d.m_ID != 0 && cells.size() < 4) cells.push_back({d.m_ID, true});
    return cells;
}

std::string HpBadge(int32_t percent) {
    // Only exactly 100 hides the badge; 0 still gives "0%".
    if (percent == 100) return {};
    return std::to_string(percent) + "%";
}

void SelectGuard(std::vector<int32_t>& slots, int32_t cardID) {
    auto it = std::find(slots.begin(), slots.end(), cardID);
    // Without the test for 0, id 0 would match an empty slot as if it were a card.
    if (cardID != 0 && it != slots.end()) {
        *it = 0;
        return;
    }
    auto empty = std::find(slots.begin(), slots.end(), 0);
    if (empty != slots.end()) *empty = cardID;
}

void RemoveAndPack(std::vector<int32_t>& slots, int32_t cardID) {
    // Id 0 would match the first empty slot and shift the cards behind it.
    if (cardID == 0) return;
    auto it = std::find(slots.begin(), slots.end(), cardID);
    if (it == slots.end()) return;
    // {12, 30, 45} without 12 becomes {30, 45, 45} here, and clearing the last slot makes it {30,
    // 45, 0}.
    std::move(it + 1, slots.end(), it);
    slots.back() = 0;
}

ETeamTap TapTeamRow(std::vector<int32_t>& team, int32_t cardID, int32_t hpPercent) {
    // Comes before the member test, so at 0 % a member is refused too, not removed.
    if (hpPercent == 0) return ETeamTap::HpOut;
    if (cardID != 0 && std::find(team.begin(), team.end(), cardID) != team.end()) {
        RemoveAndPack(team, cardID);
        return ETeamTap::Removed;
    }
    auto empty = std::find(team.begin(), team.end(), 0);
    if (empty == team.end()) return ETeamTap::TeamFull;
    *empty = cardID;
    return ETeamTap::Added;
}

bool GoTeam(TourConcertDB& db, const ConcertKey& key, const ZyMainMapQueryRow* stage, const std::vector<int32_t>& team) {
    if (!stage) return false;
    db.m_NowTeamCards = team;
    // The stage number goes out counted from 0: stage 1 is sent as 0.
    SendData::EnterConcertTour(key.RecommendID, key.ConcertGroup, stage->m_Stage - 1, db.m_NowTeamCards);
    return true;
}

bool IsWin(int32_t playerScore, int32_t enemyScore) { return enemyScore < playerScore; }

int32_t RecoverPrice() {
    int32_t v = 0;
    const ParameterQueryTable* p = QueryDB::Param();
    if (!p || !p->GetIntValue(EParamIndex::e1013_ConcertGiveUpPrice, v)) return 30;
    return v;
}

std::string FormatDispatchTime(int32_t seconds) {
    const int32_t t = std::max(seconds, 0);
    // 3725 seconds give 01:02:05, and 360000 give 100:00:00.
    return engine::Format("{0:d2}:{1:d2}:{2:d2}", t / 3600, (t % 3600) / 60, t % 60);
}

int32_t RarityBonus(int32_t rareType) {
    switch (rareType) {
        case 5: return Param(EParamIndex::e1009_ConcertTCardSSRPcercent);
        case 4: return Param(EParamIndex::e1008_ConcertTCardSRPcercent);
        case 3: return Param(EParamIndex::e1007_ConcertTCardRPcercent);
        default: return 0;
    }
}

int32_t TargetCardBonus(int32_t rareType, int32_t star, bool owned) {
    // With a rarity bonus of 20 and 5 per star, an owned card at 3 stars gives 35 and an unowned
    // one 25.
    const int32_t s = owned ? star : 1;
    return static_cast<int32_t>(static_cast<uint32_t>(RarityBonus(rareType)) +
                                static_cast<uint32_t>(Mul(s, Param(EParamIndex::e1006_ConcertTargetStarPercent))));
}

DispatchAmount GetDispatchAmount(int32_t buff, int32_t count, int32_t bonus) {
    DispatchAmount a;
    a.m_Base = Div100(Mul(buff, count));
    const float product = static_cast<float>(bonus) * static_cast<float>(a.m_Base);
    // The extra is taken from the base already cut to an integer: buff 150, count 1 and bonus 200
    // give base 1 and extra 2, not 3.
    a.m_Extra = TourBattle::TruncToInt(product / 100.0f);
    return a;
}

std::string FormatDispatchAmount(const DispatchAmount& amount) {
    return engine::Format("{0}(<color=#5cff85ff>+{1}</color>)", amount.m_Base, amount.m_Extra);
}

}  // namespace TourConcertRules
