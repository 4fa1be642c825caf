#pragma once
// Registration points of what the home screen reaches in the event and feature
// screens (the dots and daily gifts it reads are the stores', in
// client/store/core/RedPointServices.h). Each slot names the service and who fills it;
// until it is filled a call logs one warning and gives the failure value noted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/net/ServiceSlot.h"
#include "client/store/core/RedPointServices.h"

namespace ZyUI {
class UI;
}  // namespace ZyUI
class WindowUI;
class ILoadAdapter;
class RecommendActivityQueryData;
class SShelvesInfoData;
namespace engine {
class GameObject;
}  // namespace engine

struct HomeScreenService {
    // AchievementUI.AchievementBack on the top screen. Filled by the achievement screen.
    static inline ServiceSlot<void(ZyUI::UI* screen)> AchievementBack{"AchievementUI.AchievementBack"};
    // The open window_map is a WindowMapInfo. Filled by the stage window. Empty: false.
    static inline ServiceSlot<bool(WindowUI* window)> IsWindowMapInfo{"WindowMapInfo"};
    // MapUI.SetMapMode (mode) and m_Newest on a story map loaded for set-up. Filled by the map.
    static inline ServiceSlot<void(ZyUI::UI* map, int32_t mode)> MapUI_SetMapMode{"MapUI.SetMapMode"};
    static inline ServiceSlot<void(ZyUI::UI* map)> MapUI_SetNewest{"MapUI.m_Newest"};
    // The event record as m_Data of a screen or window of a later subsystem loaded for
    // set-up (SquareupUI, NewVoiceUI, BookmarkUI, StepUI, ExchangeActivityUI,
    // OnlineRewardUI; WindowPsychoTest with m_IsDefault false, WindowPass,
    // WindowLuckyTree, WindowDailyDraw). Filled by each screen or window.
    static inline ServiceSlot<void(ZyUI::UI* screen, std::shared_ptr<RecommendActivityQueryData> record)>
        SetScreenData{"EventScreen.m_Data"};
    static inline ServiceSlot<void(WindowUI* window, std::shared_ptr<RecommendActivityQueryData> record)>
        SetWindowData{"EventWindow.m_Data"};
    // CalendarUI.m_CalendarPage. Filled by the calendar.
    static inline ServiceSlot<void(ZyUI::UI* calendar, int32_t page)> CalendarUI_SetPage{"CalendarUI.m_CalendarPage"};
    // CardUI.SetPage (ENP_Team) on the loaded card screen. Filled by the card screens.
    static inline ServiceSlot<void(ZyUI::UI* card)> CardUI_SetTeamPage{"CardUI.SetPage"};
    // TourConcertUI.m_ConcertKey from TourConcertDB.m_NowConcertKey. Filled by the tour concert.
    static inline ServiceSlot<void(ZyUI::UI* concert)> TourConcertUI_SetKey{"TourConcertUI.m_ConcertKey"};
    // WindowItemmall.m_Data. Filled by the item mall window.
    static inline ServiceSlot<void(WindowUI* window, std::shared_ptr<SShelvesInfoData> goods)> WindowItemmall_SetData{
        "WindowItemmall.m_Data"};
};
