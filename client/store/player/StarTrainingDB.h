#pragma once
// The star-training store (reached as DB::StarTraining()): the card the player
// offers to friends with its salaries, each friend's offered card, the
// player's trainings with friends' cards (one per friend), and the derived
// list the notebook's training page shows. Flow 48 fills it.
//
// The derived list changes only when rebuilt: trainings first (running, or
// finished once the server time reached their end), then the idle friends'
// offered cards; each group in the order its friends first arrived.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

class CardData;

// One training as the server sent it.
class BaseStarTrainingData {
public:
    BaseStarTrainingData(int32_t friendID, std::string name, int32_t cardID, int32_t lv, int32_t star, bool isEvolve,
                         int32_t trainingTime, int32_t endTime);

    int32_t FriendID = 0;
    std::string Name;  // the friend's
    int32_t CardID = 0;
    int32_t Lv = 0;
    int32_t Star = 0;
    bool IsEvolve = false;
    int32_t TrainingTime = 0;  // kept, read by nothing
    int32_t EndTime = 0;       // server time the training ends
    std::shared_ptr<CardData> m_CardData;
};

// One row of the derived list.
class StarTrainingData {
public:
    enum EState : int32_t { eIdle = 1, eRunning = 2, eFinished = 3 };

    int32_t m_FriendID = 0;
    std::string m_Name;
    std::shared_ptr<CardData> m_FriendTraningCard;
    int32_t m_State = eIdle;
    int32_t m_TrainingTime = 0;  // end time for states 2 and 3, 0 when idle
};

using StarTrainingDataPtr = std::shared_ptr<StarTrainingData>;

class StarTrainingDB {
public:
    // Key 0 the sort toggles, 1 the attribute toggles, 2 the character toggles
    // (a missing key counts as all off).
    using TrainingFilter = std::map<int32_t, std::vector<bool>>;
    using CardMap = engine::OrderedMap<int32_t, std::shared_ptr<CardData>>;

    StarTrainingDB() = default;

    // Offers a card the player owns with its salaries; a card the card store
    // does not hold changes nothing, salaries included.
    void SetPlayerStarTrainingData(int32_t cardID, int32_t salary, int32_t receivedSalary);
    // Replaces the friends' offered cards, then rebuilds the list.
    void SetFriendStarTrainingData(CardMap friendCards);
    // Adds the training under its friend, replacing one already there.
    void SetStarTrainingData(std::shared_ptr<BaseStarTrainingData> training);
    void RemoveStarTrainingData(int32_t friendID);
    // Rebuilds the derived list against the server clock.
    void UpdateStarTrainingData();
    // Rows running or finished: what counts against m_MaxTrainingTimes.
    int32_t GetNowTrainging() const;
    // The rows whose card passes the attribute and character toggles, sorted by
    // the last sort toggle that is on (0 when none): kind 0 state, rarity, level,
    // star; kind 1 state, level, rarity, star; kind 2 state, star, rarity, level;
    // each descending, then card id and friend id ascending. Other kinds keep
    // the list order.
    std::vector<StarTrainingDataPtr> GetTrainingDataByFilter(const TrainingFilter& filter) const;

    std::shared_ptr<CardData> m_PlayerTrainingCard;
    int32_t m_SalaryNotGet = 0;
    int32_t m_SalaryGet = 0;
    int32_t m_MaxTrainingTimes = 1;  // set by the notebook from the level table
    std::vector<StarTrainingDataPtr> m_StarTrainingData;
    CardMap m_FriendStarTrainingData;
    engine::OrderedMap<int32_t, std::shared_ptr<BaseStarTrainingData>> m_BaseStarTrainingData;
};
