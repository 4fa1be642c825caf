/*
 * Declares the tour records and the store that owns them. TourConcertDB has one map per kind of
 * record, and a tour uses the same ConcertKey in each. Records are held by shared pointer, while
 * the getters lend raw pointers or references into the maps, which end when the entry is replaced
 * or erased. The m_Now members select what SetPerformanceData copies into m_TourConcertNowData, so
 * they must be set before it runs.
 */
#pragma once
// The tour concerts: per tour (event, stage group) the stage states, the open
// stage, the rivals with their cards' HP, the dispatch missions, the guard cards
// and the player's card HP; and the tour, stage, team and performance being
// played. Flow 49 writes it, the card flow rebases HP on card growth.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/store/social/FriendData.h"
#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

class CardData;

// Names one tour and serves as the key of the store's maps; a default key is (0, 0), the value
// ClearConcertTour puts back.
struct ConcertKey {
    ConcertKey() = default;
    ConcertKey(int32_t recommendID, int32_t concertGroup) : RecommendID(recommendID), ConcertGroup(concertGroup) {}
    int32_t RecommendID = 0;
    int32_t ConcertGroup = 0;
    // Gives std::map its order: RecommendID first, then ConcertGroup, so (1, 9) comes before (2,
    // 1). Adding or moving a member changes that order.
    auto operator<=>(const ConcertKey&) const = default;
};

class TourConcertData {
public:
    TourConcertData(int32_t stageID, bool isFinish, bool isGetReward)
        : m_StageID(stageID), m_IsFinish(isFinish), m_IsGetReward(isGetReward) {}
    int32_t m_StageID = 0;
    bool m_IsFinish = false;
    bool m_IsGetReward = false;
};
using TourConcertDataPtr = std::shared_ptr<TourConcertData>;

// The HP of one card, split by attribute. The two vectors run in parallel, with attribute value k
// + 1 at index k in both.
class TourConcertHPData {
public:
    TourConcertHPData();
    explicit TourConcertHPData(const CardData& card);
    // Copies the vectors themselves, which lets a performance work on HP apart from the stored
    // record.
    TourConcertHPData(const TourConcertHPData& other) = default;

    // Current HP = total minus the wear lost so far (not a new loss).
    void UpdateNowHP(const std::vector<int32_t>& wearout);
    // Keeps the HP already lost and adds the growth to the current HP.
    void UpdateCard(const CardData& card);
    // 100 x current sum / total sum, truncated; 0 when the totals are 0.
    int32_t GetCardHpPercent() const;
    // Gives 0 for an attribute outside the stored range.
    int32_t GetCardNowHp(EBaseAttrDataType attr) const;

    int32_t m_CardID = 0;
    // Changed only by UpdateCard after construction; wear never touches it, since UpdateNowHP
    // subtracts from it anew each time.
    std::vector<int32_t> m_TotalHp;
    std::vector<int32_t> m_NowHp;
};
using TourConcertHPDataPtr = std::shared_ptr<TourConcertHPData>;

// One rival of a tour. Assign m_CardDatas before calling InitHP, which derives m_Hps from it;
// until then the HP lookups find nothing.
class TourConcertEnemyData {
public:
    explicit TourConcertEnemyData(int32_t loc);

    void SetEnemyBaseInfo(int32_t id, std::string name, int16_t level, int32_t icon, bool iconEvolve,
                          int32_t avatarFrame, int32_t lastLoginTime);
    void SetEnemyBaseAttr(int32_t a1, int32_t a2, int32_t a3, int32_t a4);
    void InitHP();
    // Null if the rival has no such card, whereas GetCardHp turns that case into 0.
    TourConcertHPData* GetCardHpData(int32_t cardID) const;
    int32_t GetCardHp(int32_t cardID, EBaseAttrDataType attr) const;

    // Set by the constructor. GetTourConcertEnemyData searches by the map's key, not by this
    // value.
    int32_t m_Loc = 0;
    FriendData m_EnemyData;
    // In itself, as a card's attributes are: a long list of rivals takes no allocation per entry.
    engine::OrderedMap<EBaseAttrDataType, int32_t, std::hash<EBaseAttrDataType>, 4> m_BaseAttr;
    // Null until assigned, and it may hold null cards, which InitHP skips.
    std::shared_ptr<std::vector<std::shared_ptr<CardData>>> m_CardDatas;
    std::vector<TourConcertHPDataPtr> m_Hps;
    std::shared_ptr<std::vector<int32_t>> m_ProtectCard;
};
using TourConcertEnemyDataPtr = std::shared_ptr<TourConcertEnemyData>;

class TourConcertProtectCard {
public:
    // Sets the initial size of m_Members, where 0 stands for a slot not yet filled.
    static constexpr int32_t TEAM_TOURCONCERT_COUNT = 2;
    void ChangeMember(int32_t slot, int32_t cardID);
    // Lends the list itself, so writes through it change the stored guard without the slot check
    // of ChangeMember.
    std::vector<int32_t>& Members() { return m_Members; }
    std::vector<int32_t> m_Members = std::vector<int32_t>(TEAM_TOURCONCERT_COUNT, 0);
};

// A snapshot of both sides for the performance being played. The HP records are copies made by
// SetPerformanceData, so wear has to be stored separately through the Update methods.
class TourConcertPerformanceData {
public:
    void Clear();
    TourConcertHPData* GetPlayerCardHp(int32_t cardID) const;
    TourConcertHPData* GetEnemyCardHp(int32_t cardID) const;
    int32_t GetPlayerCardHp(int32_t cardID, EBaseAttrDataType attr) const;
    int32_t GetEnemyCardHp(int32_t cardID, EBaseAttrDataType attr) const;

    std::vector<TourConcertHPDataPtr> m_PlayerHpData;
    std::vector<TourConcertHPDataPtr> m_EnemyHpData;
    int32_t m_PlayerScore = 0;
    int32_t m_EnemyScore = 0;
    int32_t m_StageID = 0;
};

enum class EDispatchState : int32_t {
    eDS_None = 0,
    eDS_Executing = 1,
    eDS_WaitReward = 2,
    eDS_AllFinish = 3,
};

class DisPatchData {
public:
    int32_t m_ID = 0;
    EDispatchState m_State = EDispatchState::eDS_None;
    int32_t m_FinishTime = 0;
    std::vector<int32_t> m_ExecuteTeamID;
};
using DisPatchDataPtr = std::shared_ptr<DisPatchData>;

class TourConcertDB {
public:
    using StageMap = engine::OrderedMap<int32_t, TourConcertDataPtr>;
    using EnemyMap = engine::OrderedMap<int32_t, TourConcertEnemyDataPtr>;
    using DispatchMap = engine::OrderedMap<int32_t, DisPatchDataPtr>;
    using HPMap = engine::OrderedMap<int32_t, TourConcertHPDataPtr>;

    TourConcertData* GetTourConcertData(const ConcertKey& key, int32_t stageID);
    // Null for an unknown tour; otherwise it points into the store and is valid until
    // ClearConcertTour erases the entry.
    StageMap* GetTourConcertDatas(const ConcertKey& key);
    void AddTourConcertStageData(const ConcertKey& key, int32_t stageID, TourConcertDataPtr record);
    // Not a pure read: the first call for a tour stores stage 1.
    int32_t GetOpenStage(const ConcertKey& key);
    void AddOpenStage(const ConcertKey& key, int32_t stage);
    // The position counts from 0, one less than the stage number.
    TourConcertEnemyData* GetTourConcertEnemyData(const ConcertKey& key, int32_t position);
    void AddTourConcertEnemyData(const ConcertKey& key, EnemyMap rivals);
    void UpdateEnemyCardHP(const ConcertKey& key, int32_t position, int32_t cardID, const std::vector<int32_t>& wearout);
    // Merges into the missions already held, unlike AddTourConcertEnemyData, which replaces the
    // whole set.
    void AddDispatchData(const ConcertKey& key, DispatchMap dispatches);
    DispatchMap* GetDispatchDatas(const ConcertKey& key);
    DisPatchData* GetDispatchData(const ConcertKey& key, int32_t id);
    // No record for a card the card store does not hold.
    TourConcertHPData* GetOrNewSelfCardHP(const ConcertKey& key, int32_t cardID);
    void UpdateSelfCardHP(const ConcertKey& key, int32_t cardID, const std::vector<int32_t>& wearout);
    // Call it after a card's attributes have changed, with the updated card; it reaches the HP
    // records of all tours.
    void UpdateSelfCard(const CardData& card);
    TourConcertHPData* GetNowTourConcertCardHpData(int32_t cardID);
    int32_t GetNowTourConcertCardHpPercent(int32_t cardID);
    bool SetPerformanceData();
    TourConcertProtectCard& GetOrNewProtectCard(const ConcertKey& key);
    std::vector<int32_t>& GetProtectMember(const ConcertKey& key);
    // Changes only as many slots as the list has entries; it does not clear the rest.
    void ChangeProtectMember(const ConcertKey& key, const std::vector<int32_t>& cardIDs);
    void ChangeProtectMember(const ConcertKey& key, int32_t slot, int32_t cardID);
    void ClearConcertTour(const ConcertKey& key);

    std::map<ConcertKey, StageMap> m_StageDatas;
    std::map<ConcertKey, int32_t> m_OpenStages;
    std::map<ConcertKey, EnemyMap> m_EnemyDic;
    std::map<ConcertKey, DispatchMap> m_DispatchDataDic;
    std::map<ConcertKey, TourConcertProtectCard> m_ProtectCards;
    // HP is kept per tour, so a card worn down in one can still be full in another.
    std::map<ConcertKey, HPMap> m_CardHP;
    int32_t m_HistoryPass = 0;
    int32_t m_NowDispath = 0;
    ConcertKey m_NowConcertKey;
    int32_t m_NowStageID = 0;
    // Card IDs of the team, where 0 is an empty slot that SetPerformanceData skips.
    std::vector<int32_t> m_NowTeamCards;
    TourConcertPerformanceData m_TourConcertNowData;
};
