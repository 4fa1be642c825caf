/*
 * Decides whether a notification dot is lit by asking from the outside in. A calendar query takes
 * the list of shown events and hands it to one list method per event type; that method picks out
 * its own events and asks a per-event method, which looks for something still waiting for the
 * player. Apart from the seen check, which asks about every shown event, the first hit ends the
 * search, so the answer tells that something waits, not what or how much. The object's own state
 * is two maps: the pushed id sets and the flags of calendar entries.
 */
#pragma once
// The notification dots: the id sets the server pushes per dot type, the feature
// gate of the computed dots, the device-stored seen flags with their daily reset
// and the calendar entries' seen state; and the computed dots themselves, read
// afresh on every call from the other stores, the tables and the server clock
// (RedPointHomeDots.cpp, RedPointEventDots.cpp).
//
//   if (DB::IsValid() && DB::RedPoint()->IsMainMenuPhoneHint()) ...   // never cached
//
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "client/tables/AchievementQueryTable.h"
#include "client/tables/TableEnums.h"

// Declared, not included: the class is used here just by reference, so a source file that reads
// its fields has to include the full definition itself.
class RecommendActivityQueryData;
class SShelvesInfoData;
// The underlying type has to stay the same as in the enum's definition, or the two declarations no
// longer compile together.
enum class EMainMenuHint : int32_t;

namespace ZyDB {

class RedPointDB {
public:
    using IdSet = std::set<int32_t>;
    using IdSetPtr = std::shared_ptr<IdSet>;
    using RedPointMapType = std::map<ERedPointType, IdSetPtr>;
    using GoodsPtr = std::shared_ptr<SShelvesInfoData>;

    static constexpr const char* WISH_BUY_TEN_HINT = "WISH_BUY_TEN_HINT";
    static constexpr const char* RECOMMEND_ACTIVITY_HAS_SEEN = "RECOMMEND_ACTIVITY_HAS_SEEN_";
    static constexpr const char* Vemo_SEND_KEY_HINT = "Vemo_SEND_KEY_HINT";
    static constexpr const char* Vemo_GET_KEY_HINT = "Vemo_GET_KEY_HINT";
    static constexpr const char* Vemo_ACCEPT_FRIEND_HINT = "Vemo_ACCEPT_FRIEND_HINT";

    // --- pushed sets ---
    // A type without a set keeps `ids` itself as its set.
    void AddRedPoint(ERedPointType type, IdSetPtr ids);
    // Nothing for a type without a set.
    void RemoveRedPoint(ERedPointType type, const IdSet& ids);
    // The type's set, or null when it is missing or empty.
    IdSetPtr GetRedPointByType(ERedPointType type) const;
    bool HasRedPoint(ERedPointType type, int32_t id) const;
    // The const covers the map and its pointers, not the sets behind them: a caller could still
    // insert ids through a set's pointer and so change the dots. It is a reference to the live
    // map, so later pushes show through it; copy it if a fixed state is needed.
    const RedPointMapType& RedPointMap() const { return m_Red_point_map; }

    // --- feature gate ---
    bool IsRedPointSystemUnlock(ERedPointSystem system) const;

    // --- seen flags ---
    bool IsWishBuyTenHint() const;
    void SetWishBuyTenHintSeen();
    bool IsVemoSendKeyHintSeen() const;
    bool IsVemoGetKeyHintSeen() const;
    bool IsVemoAcceptFriendHintSeen() const;
    void SetVemoSendKeyHintSeen();
    void SetVemoGetKeyHintSeen();
    void SetVemoAcceptFriendHintSeen();
    void SetVemoSendKeyHintNotSeen();
    void SetVemoGetKeyHintNotSeen();
    void SetVemoAcceptFriendHintNotSeen();
    void ResetDailyHint();
    void ResetWishBuyTenHint();
    void ResetBookmarkAllHint(const std::vector<int32_t>& ids);
    void ResetStepAllHint(const std::vector<int32_t>& ids);

    // --- calendar entries ---
    bool IsCalenderRecommendSeenHint(int32_t id);
    void SeeCalenderRecommend(int32_t id);
    // IsCalenderRecommendAllSeenHint calls this with the same id list after it has asked for the
    // seen state of each id.
    void CheckCalenderRecommend(const std::vector<int32_t>& ids);

    // --- home-screen buttons ---
    bool IsMainMenuHint(EMainMenuHint hint);
    bool IsMainMenuCompanyHint() const;
    bool IsMainMenuWishHint() const;
    // Constantly false, like the star and date buttons below: no store, table or gate is read for
    // it.
    bool IsMainMenuCardHint() const { return false; }
    bool IsMainMenuPhoneHint() const;
    bool IsMainMenuAchievementHint() const;
    bool IsMainMenuCatHint() const;
    bool IsMainMenuShowHint() const;
    bool IsMainMenuStarHint() const { return false; }
    bool IsMainMenuDateHint() const { return false; }
    bool IsMainMenuOutDoorHint() const;
    bool IsMainMenuCalendarHint();
    bool IsMainMenuVemoHint() const;
    bool IsMainMenuItemmallHint() const;
    bool IsMainMenuDailyStageHint() const;

    // --- profile, lessons, fans ---
    bool IsCompanyLessionHint() const;
    bool IsCompanyExpertHint() const;
    bool IsFansExpertHint() const;
    bool IsFansMainHint() const;
    bool IsFansManCharacterHint(int32_t charType) const;

    // --- phone ---
    bool IsPhoneMessageHint() const;
    bool IsPhoneFBHint() const;
    bool IsPhoneRecordHint() const;
    bool IsPhoneNewsHint() const;
    bool IsPhoneChannelHint() const;
    bool IsPhoneChannelLivingHint() const;

    // --- album ---
    bool IsAchievementRewardAllHint() const;
    bool IsAchievementRewardHint(EAchievementFlag flag) const;
    bool IsFrontAchievementComplete(int32_t group, int32_t groupID) const;
    bool IsAchievementMemoryHint() const;

    // --- pet, show, outing ---
    bool IsCatTravelHint() const;
    bool IsCatInnerRewardHint() const;
    bool IsShowHint() const;
    bool IsOutDoorHint() const;

    // --- wish ---
    bool IsWishAllHint() const;
    // The list is a copy of shared pointers, so the shelves in it stay alive for as long as the
    // caller keeps it.
    std::vector<GoodsPtr> GetOnSellGachaShelves() const;
    bool IsWishHint(const SShelvesInfoData& shelf) const;

    // --- item mall ---
    bool IsItemmallVIPHint() const;

    // --- notebook ---
    bool IsVemoMailHint() const;
    bool IsVemoFriendMainMenuHint() const;
    bool IsVemoSendKeyHint() const;
    bool IsVemoGetKeyHint() const;
    bool IsVemoAcceptFriendHint() const;
    bool IsVemoTrainingHint() const;
    bool IsVemoReceivedSalary() const;
    bool IsVemoRewardTraining() const;

    // --- daily stages ---
    bool IsDailyStageWeekDayOpen(const std::vector<int32_t>& weekDays) const;
    bool IsDailyStagePreviousStageOpen(int32_t stageType, int32_t stage) const;
    bool IsDailyStageTimePeriodOpen(const std::vector<int32_t>& timePeriods) const;

    // --- calendar ---
    bool IsCalendarDailyRewardHint() const;
    bool IsCalendarWeeklyRewardHint() const;
    // Not const, since it asks for calendar seen states on the way; the list methods it combines
    // after that are const.
    bool IsCalenderRecommendHint();
    bool IsCalenderRecommendAllSeenHint(const std::vector<int32_t>& ids);
    bool IsSquareupAllHint(const std::vector<int32_t>& ids) const;
    bool IsScoreActivityAllHint(const std::vector<int32_t>& ids) const;
    bool IsComplexActivityAllHint(const std::vector<int32_t>& ids) const;
    // Here the ids just tell whether a recharge event is shown at all. The dot itself comes from
    // the recharge tiers, not from a per-event method.
    bool IsCalendarRechargeRewardHint(const std::vector<int32_t>& ids) const;
    bool IsTourConcertAllHint(const std::vector<int32_t>& ids) const;
    bool IsNewVoiceAllHint(const std::vector<int32_t>& ids) const;
    bool IsPsychoTestAllHint(const std::vector<int32_t>& ids) const;
    bool IsBookmarkAllHint(const std::vector<int32_t>& ids) const;
    bool IsStepAllHint(const std::vector<int32_t>& ids) const;

    // --- events ---
    // The dot of an event slot or row by the event's type (the calendar seen
    // state for the kinds without a goal dot).
    bool IsActivityHint(const RecommendActivityQueryData& data);
    bool IsSquareupActivityHint(const RecommendActivityQueryData& data) const;
    bool IsScoreActivityHint(const RecommendActivityQueryData& data) const;
    // Does not check the event's type itself, so the caller has to pass a score event.
    // IsScoreActivityHint does that check and asks for targets 1 to 5.
    bool IsScoreActivitySelectHint(const RecommendActivityQueryData& data, int32_t target) const;
    bool IsComplexActivityHint(const RecommendActivityQueryData& data) const;
    bool IsComplexActivitySelectHint(const RecommendActivityQueryData& data, int32_t target) const;
    bool IsComplexFinishHint(const RecommendActivityQueryData& data, int32_t target) const;
    bool IsComplexEventHint(const RecommendActivityQueryData& data, int32_t target) const;
    bool IsComplexMailHint(const RecommendActivityQueryData& data, int32_t target) const;
    // Not part of IsComplexActivityHint, so an affordable exchange does not light the event's own
    // dot; a screen that wants it has to ask here.
    bool IsComplexExchangeHint(const RecommendActivityQueryData& data, int32_t target) const;
    bool IsTourConcertHint(const RecommendActivityQueryData& data) const;
    // The three stage, dispatch and card methods take the event id and its group apart, because
    // the pair forms the key of the concert store.
    bool IsTourConcertStageAllHint(int32_t recommendID, int32_t group) const;
    bool IsTourConcertDispatchAllHint(int32_t recommendID, int32_t group) const;
    bool IsTourConcertProtectCardHint(int32_t recommendID, int32_t group) const;
    bool IsTourConcertExchangeHint() const;
    bool IsNewVoiceHint(const RecommendActivityQueryData& data) const;
    bool IsNewVoiceStartHint(const RecommendActivityQueryData& data) const;
    bool IsNewVoiceExchangeHint() const;
    bool IsPsychoTestHint(const RecommendActivityQueryData& data) const;
    bool IsPsychoTestCompletedHint(const RecommendActivityQueryData& data) const;
    bool IsBookmarkHint(const RecommendActivityQueryData& data) const;
    bool IsBookmarkAllCompletedHint(const RecommendActivityQueryData& data) const;
    // With null rowIDs the rows are looked up by the bookmark number. Otherwise the given ids are
    // used as they are and the number is not read.
    bool IsBookmarkCompletedHint(const RecommendActivityQueryData& data, int32_t bookmark,
                                 const std::vector<int32_t>* rowIDs) const;
    bool IsStepHint(const RecommendActivityQueryData& data) const;
    bool IsStepAllCompletedHint(const RecommendActivityQueryData& data) const;
    bool IsStepCompletedHint(const RecommendActivityQueryData& data, int32_t stepID) const;

private:
    // Relies on GetRedPointByType giving null for an empty set too; a bare lookup in the map would
    // report a set whose last id was removed as lit.
    bool NonEmpty(ERedPointType type) const { return GetRedPointByType(type) != nullptr; }
    // The shared check behind the concert and new voice exchange dots. It has no feature gate of
    // its own, so a caller that needs one tests it first.
    bool IsExchangeShopHint(int32_t shopClass, ECurrencyType currency) const;

    RedPointMapType m_Red_point_map;
    // Not mutable, so a method that writes an entry cannot be const.
    std::map<int32_t, bool> m_RecommendSeenHints;
};

}  // namespace ZyDB
