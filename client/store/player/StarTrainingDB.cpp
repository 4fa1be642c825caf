/*
 * Keeps the trainings and the friends' offered cards in two maps keyed by friend id and flattens
 * them into one list of rows, which the count and the filter read. SetFriendStarTrainingData
 * rebuilds that list itself, while SetStarTrainingData and RemoveStarTrainingData leave it as it
 * was until UpdateStarTrainingData runs. A row's state is therefore as old as the last rebuild.
 * Rows share their card objects with the maps instead of copying them.
 */
#include "client/store/player/StarTrainingDB.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/FriendDB.h"
#include "client/tables/CardQueryTable.h"
#include "engine/core/HotPatch.h"

// Builds a card object of its own from the sent id, level, star and evolve flag, so a friend's
// card can be shown although the player's card store is not consulted.
BaseStarTrainingData::BaseStarTrainingData(int32_t friendID, std::string name, int32_t cardID, int32_t lv, int32_t star,
                                           bool isEvolve, int32_t trainingTime, int32_t endTime)
    : FriendID(friendID), Name(std::move(name)), CardID(cardID), Lv(lv), Star(star), IsEvolve(isEvolve),
      TrainingTime(trainingTime), EndTime(endTime),
      m_CardData(std::make_shared<CardData>(cardID, lv, star, isEvolve)) {}

void StarTrainingDB::SetPlayerStarTrainingData(int32_t cardID, int32_t salary, int32_t receivedSalary) {
    ZY_HOTFIX("StarTrainingDB.SetPlayerStarTrainingData", cardID, salary, receivedSalary);
    const CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    const CardDB::CardPtr* card = cards ? cards->Cards().Find(cardID) : nullptr;
    // Find yields a pointer to a stored pointer, so both the missing key and a null entry are
    // tested. Leaving before the first assignment keeps the card and its two salaries from the
    // same call.
    if (!card || !*card) return;
    m_PlayerTrainingCard = *card;
    m_SalaryNotGet = salary;
    m_SalaryGet = receivedSalary;
}

void StarTrainingDB::SetFriendStarTrainingData(CardMap friendCards) {
    ZY_HOTFIX("StarTrainingDB.SetFriendStarTrainingData");
    m_FriendStarTrainingData = std::move(friendCards);
    UpdateStarTrainingData();
}

void StarTrainingDB::SetStarTrainingData(std::shared_ptr<BaseStarTrainingData> training) {
    ZY_HOTFIX("StarTrainingDB.SetStarTrainingData", training.get());
    if (!training) return;
    // Taken out before the call because argument order is unspecified: the pointer could otherwise
    // be moved away before its FriendID is read.
    const int32_t friendID = training->FriendID;
    m_BaseStarTrainingData.Set(friendID, std::move(training));
}

void StarTrainingDB::RemoveStarTrainingData(int32_t friendID) {
    ZY_HOTFIX("StarTrainingDB.RemoveStarTrainingData", friendID);
    m_BaseStarTrainingData.Remove(friendID);
}

void StarTrainingDB::UpdateStarTrainingData() {
    ZY_HOTFIX("StarTrainingDB.UpdateStarTrainingData");
    m_StarTrainingData.clear();
    // Without the stores the clock counts as 0, so a training with a positive end time is listed
    // as running.
    const int32_t now = DB::IsValid() ? DB::System()->CurrentServerTime() : 0;
    for (const auto& [friendID, training] : m_BaseStarTrainingData) {
        auto row = std::make_shared<StarTrainingData>();
        row->m_FriendID = friendID;
        row->m_Name = training->Name;
        row->m_FriendTraningCard = training->m_CardData;
        // The end second itself counts as finished: with EndTime 1000, a clock of 999 gives
        // running and 1000 gives finished.
        row->m_State = now >= training->EndTime ? StarTrainingData::eFinished : StarTrainingData::eRunning;
        row->m_TrainingTime = training->EndTime;
        m_StarTrainingData.push_back(std::move(row));
    }
    const FriendDB* friends = DB::IsValid() ? DB::Friend() : nullptr;
    for (const auto& [friendID, card] : m_FriendStarTrainingData) {
        // A friend in training already has a row above; skipping the offer here keeps one row per
        // friend.
        if (m_BaseStarTrainingData.Contains(friendID)) continue;
        auto row = std::make_shared<StarTrainingData>();
        row->m_FriendID = friendID;
        // A friend the friend store does not find still gets a row, with an empty name. State and
        // time keep their defaults, idle and 0.
        if (FriendDataPtr f = friends ? friends->GetDataByID(friendID) : nullptr) row->m_Name = f->Name;
        row->m_FriendTraningCard = card;
        m_StarTrainingData.push_back(std::move(row));
    }
}

int32_t StarTrainingDB::GetNowTrainging() const {
    ZY_HOTFIX_R("StarTrainingDB.GetNowTrainging");
    // Finished trainings still count until they are removed and the list rebuilt: rows running,
    // finished and idle give 2.
    return static_cast<int32_t>(std::count_if(m_StarTrainingData.begin(), m_StarTrainingData.end(), [](const auto& r) {
        return r->m_State == StarTrainingData::eRunning || r->m_State == StarTrainingData::eFinished;
    }));
}

std::vector<StarTrainingDataPtr> StarTrainingDB::GetTrainingDataByFilter(const TrainingFilter& filter) const {
    ZY_HOTFIX_R("StarTrainingDB.GetTrainingDataByFilter", &filter);
    std::vector<StarTrainingDataPtr> rows;
    for (const StarTrainingDataPtr& row : m_StarTrainingData) {
        const ZyCardQueryRow* card = row->m_FriendTraningCard ? row->m_FriendTraningCard->data : nullptr;
        if (CardDB::CheckFilter2(filter, card) && CardDB::CheckFilter3(filter, card)) rows.push_back(row);
    }
    const int32_t kind = CardDB::GetSortIndex(filter);
    if (kind < 0 || kind > 2) return rows;
    // The descending keys of the kind, then card id and friend id ascending; each row's
    // keys are read once, not per comparison.
    auto key = [kind](const StarTrainingData& r) {
        const CardData& c = *r.m_FriendTraningCard;
        const auto rare = static_cast<int32_t>(c.GetRareType());
        std::array<int32_t, 4> desc{};
        switch (kind) {
            case 0: desc = {r.m_State, rare, c.Lv, c.Star}; break;
            case 1: desc = {r.m_State, c.Lv, rare, c.Star}; break;
            default: desc = {r.m_State, c.Star, rare, c.Lv}; break;
        }
        // Negated values turn the ascending tuple comparison into a descending one: levels 50 and
        // 40 become -50 and -40, so 50 comes first. Widening to 64 bits before the minus keeps the
        // lowest 32-bit value from overflowing.
        return std::make_tuple(-int64_t{desc[0]}, -int64_t{desc[1]}, -int64_t{desc[2]}, -int64_t{desc[3]}, c.ID,
                               r.m_FriendID);
    };
    using Keyed = std::pair<decltype(key(*rows.front())), StarTrainingDataPtr>;
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    // std::move is only a cast here; the pointer leaves the row when the pair is built, after the
    // key was computed from it. The emptied slots of rows are refilled in sorted order below.
    for (StarTrainingDataPtr& row : rows) keyed.emplace_back(key(*row), std::move(row));
    // The friend id ends the key and differs between rows, so no two keys tie and the unstable
    // sort still gives one fixed order.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) rows[i] = std::move(keyed[i].second);
    return rows;
}
