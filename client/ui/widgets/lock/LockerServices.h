#pragma once
// Registration points of what the feature-lock gate's tutorial pass reaches in
// subsystems built later. Until a slot is filled a call logs one warning and
// gives the failure value noted.
#include "client/net/ServiceSlot.h"

namespace engine {
class GameObject;
}  // namespace engine
class SystemUnlockQueryRow;

struct LockerNoviceService {
    // A story scene (DialogSystemUI, LineSystemUI, LiveSystemUI, PhoneSystemUI) exists and
    // its m_Leave flag is clear. Filled by the story scenes. Empty: false.
    static inline ServiceSlot<bool()> StorySceneRunning{"DialogSystemUI.m_Leave"};
    // NoviceCheck.SetData (row) on the element, the starter added when missing. Filled by
    // the tutorial. Empty: nothing.
    static inline ServiceSlot<void(engine::GameObject* element, const SystemUnlockQueryRow* row)> NoviceCheck_SetData{
        "NoviceCheck.SetData"};
    // NoviceTeachingUI.PlayNovice (row): true when it started the row's tutorial. Filled by
    // the tutorial runner. Empty: false.
    static inline ServiceSlot<bool(const SystemUnlockQueryRow* row)> PlayNovice{"NoviceTeachingUI.PlayNovice"};
};
