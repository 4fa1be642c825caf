#pragma once
// Fills the registration points that the social stores serve: the handlers of
// their flows, the main pet's name for the shared text helpers and the
// recommendation cool-down for the countdowns. The store root runs it when it
// registers; idempotent.
#include "client/net/ServiceSlot.h"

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
