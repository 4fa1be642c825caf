#pragma once
// What the social screens read of the notification-dot store (RedPointDB), filled
// by the dot store when it registers; an empty slot logs one warning and gives the
// failure value noted.
#include <cstdint>

#include "client/net/ServiceSlot.h"
#include "client/tables/TableEnums.h"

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

namespace ZyUI {
class UI;
}  // namespace ZyUI
class WindowUI;

// Screens the fan window leads to, filled by their own screens. Empty: the field
// stays (the screen or window still opens when its template exists).
struct SocialScreenService {
    // WindowSelectChar.m_Type (1: change the route's main actor), set before its Init.
    static inline ServiceSlot<void(WindowUI* window, int32_t type)> SetSelectCharType{"WindowSelectChar.m_Type"};
    // StoryRoadUI.m_NowSelectChar, set before the screen is pushed.
    static inline ServiceSlot<void(ZyUI::UI* screen, int32_t actor)> SetStoryRoadChar{"StoryRoadUI.m_NowSelectChar"};
};
