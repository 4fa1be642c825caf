#pragma once
// Registration points of the windows the story map opens that later work builds:
// the stage window, the psychological test, the route window and the fans
// window. Until one is filled a call logs one warning and opens nothing.
#include <memory>

#include "client/net/ServiceSlot.h"

class ZyMainMapQueryRow;
class WayScore;
class CharStateQueryRow;

struct StageWindowService {
    // window_map (WindowMapInfo): LoadWindowUI, then SceneData = the row and Init. Filled by the stage window.
    static inline ServiceSlot<void(const ZyMainMapQueryRow* row)> OpenWindowMap{"WindowMapInfo.SceneData"};
    // window_mindtest (WindowPsychoTest) with m_IsDefault = true, then Init. Filled by the test window.
    static inline ServiceSlot<void()> OpenWindowPsychoTest{"WindowPsychoTest.m_IsDefault"};
    // window_selectend (WindowSelectWay): Init; with a score, m_PageType = 1 and m_Score first.
    // Filled by the route window.
    static inline ServiceSlot<void(std::shared_ptr<WayScore> score)> OpenWindowSelectWay{"WindowSelectWay.m_Score"};
    // window_fans (WindowFans): m_StateData = the row, m_PageType = 1, Init. Filled by the fans window.
    static inline ServiceSlot<void(const CharStateQueryRow* row)> OpenWindowFans{"WindowFans.m_StateData"};
};
