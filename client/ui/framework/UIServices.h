#pragma once
// Registration points of the services that the screen framework calls in
// subsystems built later. Each slot names the service and who fills it; until it
// is filled a call logs one warning and gives the failure value noted.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "client/net/ServiceSlot.h"

namespace engine {
class GameObject;
}  // namespace engine
class Locker;
namespace ZyUI {
class UI;
}  // namespace ZyUI
class RecordData;
class LineData;
class SShelvesInfoData;
class AchievementQueryRow;
class OutDoorQueryRow;

// The tutorial runner "NoviceTeachingUI" (script engine and tutorial). Filled by
// the runner when it is made. Empty: no runner (Exists false, IsPlaying false).
struct NoviceTeachingUIService {
    static inline ServiceSlot<bool()> Exists{"NoviceTeachingUI.Instance"};
    static inline ServiceSlot<bool()> IsPlaying{"NoviceTeachingUI.IsPlaying"};
};

// The back key in a running story scene (story scenes): true when that scene runs
// and has handled the key (DialogSystemUI.BackBtn, ...). Filled by each scene's
// screen. Empty: the scene is not running.
struct StorySceneService {
    static inline ServiceSlot<bool()> DialogSystemUI_BackBtn{"DialogSystemUI.BackBtn"};
    static inline ServiceSlot<bool()> LineSystemUI_BackBtn{"LineSystemUI.BackBtn"};
    static inline ServiceSlot<bool()> PhoneSystemUI_BackBtn{"PhoneSystemUI.BackBtn"};
    static inline ServiceSlot<bool()> LiveSystemUI_BackBtn{"LiveSystemUI.BackBtn"};
};

// The feature-lock gate of a window (common widgets): made for the window's root
// with the is-window flag, and its two passes. Filled by the gate's own code.
// Empty: no gate (the window runs without one).
struct LockerService {
    static inline ServiceSlot<std::shared_ptr<Locker>(engine::GameObject* root, bool isWindow)> Create{"Locker.Locker"};
    static inline ServiceSlot<void(Locker*)> UpdateNovice{"Locker.UpdateNovice"};
    static inline ServiceSlot<void(Locker*)> UpdateLock{"Locker.UpdateLock"};
};

// What the notice handlers reach in later subsystems.
struct NoticeServices {
    // StageDB.GetTargetStage(class, way, way end, chapter, stage): the map row id, 0
    // for none (player data). Filled by the stage store. Empty: 0.
    static inline ServiceSlot<int32_t(int32_t, int32_t, int32_t, int32_t, int32_t)> StageDB_GetTargetStage{
        "StageDB.GetTargetStage"};
    // MapUI.OpenStage(stage id) on the stacked story map (main stage). Filled by the map.
    static inline ServiceSlot<void(ZyUI::UI* map, int32_t stageID)> MapUI_OpenStage{"MapUI.OpenStage"};
    // Opens the calendar screen ui_calendar on its sign-in page (calendar): loads it
    // without the manager's own push, sets its page to eCP_SignIn, pushes it with
    // UIManager::SetUI, starts ShowSignInHint, then calls `shown`. Filled by the
    // calendar screen; until then the sign-in notice waits.
    static inline ServiceSlot<void(std::function<void()> shown)> CalendarUI_OpenSignIn{"CalendarUI.ShowSignInHint"};
    // The notice windows of later subsystems: each loads its window (typed, through
    // UIManager::LoadWindowUI), gives it the handler's own queue in its field, and
    // calls its Init. Filled by each window's code; until then its notices wait.
    static inline ServiceSlot<void(std::deque<std::shared_ptr<RecordData>>*)> WindowPhone_Open{"WindowPhone.PhoneQueue"};
    static inline ServiceSlot<void(std::deque<std::shared_ptr<LineData>>*)> WindowLine_Open{"WindowLine.LineQueue"};
    static inline ServiceSlot<void(std::deque<const AchievementQueryRow*>*)> WindowAchievement_Open{
        "WindowAchievement.AchievementQueue"};
    static inline ServiceSlot<void(std::deque<const OutDoorQueryRow*>*)> WindowOutDoor_Open{"WindowOutDoor.OutDoorQueue"};
    // The same with the shop entry as m_Data; `taken` runs once the window has it.
    static inline ServiceSlot<void(std::shared_ptr<SShelvesInfoData>, std::function<void()> taken)>
        WindowItemmallPackage_Open{"WindowItemmallPackage.m_Data"};
};

// The card of the open card detail screen ui_card_detail (card screens), as the
// level-up window shows a rise. Filled by the card detail screen. Empty: no such
// screen (false).
struct CardDetailService {
    // The four base attributes before and after a star-up; then marks the rise
    // shown (OldBaseAttr takes BaseAttr, OldStar takes Star).
    static inline ServiceSlot<bool(std::array<int32_t, 4>& from, std::array<int32_t, 4>& to)> TakeStarUp{
        "CardDetailUI.cardData.StarUp"};
    // The ability row id of the card's evolution (its row's m_EvolveID); then clears ShowEvolve.
    static inline ServiceSlot<bool(int32_t& evolveID)> TakeEvolve{"CardDetailUI.cardData.Evolve"};
};
