#pragma once
// Screens the social screens lead to, filled by those screens; an empty slot logs one
// warning and gives the failure value noted. (The dots they read are the dot store's,
// SocialRedPointService in client/store/core/RedPointServices.h.)
#include <cstdint>

#include "client/net/ServiceSlot.h"
#include "client/store/core/RedPointServices.h"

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
