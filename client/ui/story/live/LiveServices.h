#pragma once
// Registration points of what the live channel scene reaches in code built
// elsewhere. Until a slot is filled a call logs one warning and does nothing.
#include "client/net/ServiceSlot.h"

class WindowUI;
class ZyItemQueryRow;
class ChannelQueryRow;

struct LiveSceneService {
    // The gift window window_live (WindowLive): the loaded window gets the gift
    // item's row as its main item and the channel's row as its event data; the
    // scene then calls its Init. Filled by the gift window's code. Empty: the
    // window opens with its defaults.
    static inline ServiceSlot<void(WindowUI* window, const ZyItemQueryRow* item, const ChannelQueryRow* channel)>
        WindowLive_SetData{"WindowLive.m_MainItemData"};
};
