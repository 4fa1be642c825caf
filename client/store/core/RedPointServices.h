#pragma once
// What the notification-dot store (RedPointDB) and the daily dialogue gift store
// offer the screens: the slots they fill when they register. Screens read these;
// the stores include nothing of the screens. An empty slot logs one warning and
// gives the failure value noted.
#include <cstdint>

#include "client/net/ServiceSlot.h"
#include "client/tables/TableEnums.h"

class RecommendActivityQueryData;

// The home screen's dots: the properties of the notification-dot store.
enum class EMainMenuHint : int32_t {
    Company, Wish, Card, Phone, Achievement, Cat, Show, Star, Date, OutDoor, Calendar, Vemo, Itemmall, DailyStage,
};

struct HomeRedPointService {
    // RedPointDB.IsMainMenu...Hint. Empty: false.
    static inline ServiceSlot<bool(EMainMenuHint hint)> IsMainMenuHint{"RedPointDB.IsMainMenuHint"};
    // The event slot's dot by the record's type (IsSquareupActivityHint, ...,
    // IsCalenderRecommendSeenHint). Empty: false.
    static inline ServiceSlot<bool(const RecommendActivityQueryData& record)> IsActivityHint{
        "RedPointDB.IsActivityHint"};
    // RedPointDB.SeeCalenderRecommend (id). Empty: nothing.
    static inline ServiceSlot<void(int32_t id)> SeeCalenderRecommend{"RedPointDB.SeeCalenderRecommend"};
};

// RedPointDB.IsItemmallVIPHint: the privilege feature is unlocked and the player holds
// a VIP item. Empty: false (the VIP dot and the free-trial button stay hidden).
struct ShopRedPointService {
    static inline ServiceSlot<bool()> IsItemmallVIPHint{"RedPointDB.IsItemmallVIPHint"};
};

struct SocialRedPointService {
    // Whether the dot set of a type holds the value (RedPointDB.GetRedPointByType
    // contains data). Empty: false, so a mail opens without a dot removal.
    static inline ServiceSlot<bool(ERedPointType type, int32_t data)> HasRedPoint{"RedPointDB.GetRedPointByType"};
    // The notebook's dots. Empty: false (dot off).
    static inline ServiceSlot<bool()> IsVemoSendKeyHint{"RedPointDB.IsVemoSendKeyHint"};
    static inline ServiceSlot<bool()> IsVemoGetKeyHint{"RedPointDB.IsVemoGetKeyHint"};
    static inline ServiceSlot<bool()> IsVemoAcceptFriendHint{"RedPointDB.IsVemoAcceptFriendHint"};
    static inline ServiceSlot<bool()> IsVemoTrainingHint{"RedPointDB.IsVemoTrainingHint"};
    // The seen marks that feed the home screen's notebook dot. Empty: nothing.
    static inline ServiceSlot<void()> SetVemoSendKeyHintSeen{"RedPointDB.SetVemoSendKeyHintSeen"};
    static inline ServiceSlot<void()> SetVemoGetKeyHintSeen{"RedPointDB.SetVemoGetKeyHintSeen"};
    static inline ServiceSlot<void()> SetVemoAcceptFriendHintSeen{"RedPointDB.SetVemoAcceptFriendHintSeen"};
};

// IsWishBuyTenHint empty: false (the buy-ten hint mark stays hidden);
// SetWishBuyTenHintSeen empty: nothing is marked.
struct WishRedPointService {
    static inline ServiceSlot<bool()> IsWishBuyTenHint{"RedPointDB.IsWishBuyTenHint"};
    static inline ServiceSlot<void()> SetWishBuyTenHintSeen{"RedPointDB.SetWishBuyTenHint"};
};

// The player's daily dialogue gift of a group (DailyDialogGiftDB).
struct DailyDialogGiftState {
    int32_t m_Actor = 0;
    int32_t m_Stage = 0;
    bool m_HasReward = false;
};

struct HomeDailyDialogGiftService {
    // DailyDialogGiftDB.GetDailyDialogGiftData (group). Empty: false (none).
    static inline ServiceSlot<bool(int32_t group, DailyDialogGiftState& state)> GetDailyDialogGiftData{
        "DailyDialogGiftDB.GetDailyDialogGiftData"};
};
