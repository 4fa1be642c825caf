#pragma once
// Fills the registration points that the social stores serve: the handlers of
// their flows, the main pet's name for the shared text helpers and the
// recommendation cool-down for the countdowns. The store root runs it when it
// registers; idempotent.
#include <memory>

#include "client/net/ServiceSlot.h"

namespace ZyUI {
class UI;
}
namespace ZyDB {
class PvPRankingData;
}

class SocialStoreServices {
public:
    static void Register();
};

// The friend dots' "not seen" flags (notification dots). Filled by the dot store.
// Empty: the friend store writes the flag itself, 0 under "Vemo_ACCEPT_FRIEND_HINT",
// "Vemo_SEND_KEY_HINT" or "Vemo_GET_KEY_HINT" in the stored settings, which is
// where the dot store reads it.
struct VemoHintService {
    static inline ServiceSlot<void()> SetVemoAcceptFriendHintNotSeen{"RedPointDB.SetVemoAcceptFriendHintNotSeen"};
    static inline ServiceSlot<void()> SetVemoSendKeyHintNotSeen{"RedPointDB.SetVemoSendKeyHintNotSeen"};
    static inline ServiceSlot<void()> SetVemoGetKeyHintNotSeen{"RedPointDB.SetVemoGetKeyHintNotSeen"};
};

// The arena performance screen ui_star_performance (show and star arena).
// Filled by that screen.
struct StarPerformanceService {
    // StarPerformanceUI.m_EnemyRankingData: the opponent the loaded screen plays
    // against, set before the arena flow pushes it. Empty: the screen opens bare.
    static inline ServiceSlot<void(ZyUI::UI* ui, std::shared_ptr<ZyDB::PvPRankingData> enemy)> SetEnemyRankingData{
        "StarPerformanceUI.m_EnemyRankingData"};
};
