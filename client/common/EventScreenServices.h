#pragma once
// Registration points of the timed-event screens, which their own subsystem
// builds later: the event openers (Util::OpenScoreActivityUI and its twins)
// load those screens by name and hand them the event here before pushing them.
// Until a slot is filled the call logs one warning and the screen opens bare.
#include <cstdint>
#include <memory>

#include "client/net/ServiceSlot.h"

class RecommendActivityQueryData;
class ZyItemQueryRow;
namespace ZyUI {
class UI;
}

// Filled by the timed-event screens.
struct EventScreenService {
    // A selection screen's m_Data (score, mission, complex and plot selection).
    static inline ServiceSlot<void(ZyUI::UI* ui, std::shared_ptr<RecommendActivityQueryData> data)> SetSelectData{
        "ActivitySelectUI.m_Data"};
    // An event screen's m_Data and, for the score, mission and complex screens, its
    // target type (m_ScoreTargetType, m_MissionTargetType, m_ComplexTargetType; 0 for plot).
    static inline ServiceSlot<void(ZyUI::UI* ui, std::shared_ptr<RecommendActivityQueryData> data, int32_t targetType)>
        SetActivityData{"ActivityUI.m_Data"};
};

// Windows of the common-window subsystem that the event windows open.
struct EventWindowService {
    // window_iteminfo (WindowItemInfo): LoadWindowUI, then m_Data = the lucky bag's row and Init.
    // Filled by the item information window.
    static inline ServiceSlot<void(const ZyItemQueryRow* item)> OpenWindowItemInfo{"WindowItemInfo.m_Data"};
};
