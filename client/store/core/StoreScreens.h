#pragma once
// What the core stores tell the screens: refresh broadcasts, notices and
// toasts, and the two screens the key countdowns redraw. One place, so the
// stores name the screen framework's operations in one file.
#include <cstdint>
#include <string>

#include "client/net/ServiceSlot.h"

class StoreScreens {
public:
    // UIManager.OnRefresh(code) with no payload.
    static void Refresh(int32_t code);
    // The same, only while the screen manager exists (the countdown pulses).
    static void RefreshIfManager(int32_t code);
    // MessageCenter.AddMessage(eMT_CrossDay) with no packet.
    static void AddCrossDayMessage();
    // MessageCenter.ShowSystemMessage(eSMT_SystemUnlock, text).
    static void ShowUnlockToast(const std::string& text);
    // MessageCenter.AddMessage(eMT_LevelUp) of a LevelUpMessagePacket with Type 2 and UnlockID.
    static void AddUnlockNotice(int32_t unlockID);
    // MainMenu.SetPlayerListData on ui_menu, when it exists.
    static void RefreshPlayerBar();
    // Refresh code 24 (eER_Player) on ui_date, when it exists.
    static void RefreshDateScreen();

    // The screen framework's side. Filled by the screen framework (RegisterFrameworkTypes),
    // SetPlayerListData by the home screen. Empty: nothing reaches a screen.
    static inline ServiceSlot<void(int32_t code)> OnRefresh{"UIManager.OnRefresh"};
    static inline ServiceSlot<bool()> HasManager{"UIManager.main"};
    static inline ServiceSlot<void(int32_t type, int32_t unlockID)> AddMessage{"MessageCenter.AddMessage"};
    static inline ServiceSlot<void(int32_t kind, const std::string& text)> ShowSystemMessage{
        "MessageCenter.ShowSystemMessage"};
    static inline ServiceSlot<void()> SetPlayerListData{"MainMenu.SetPlayerListData"};
    static inline ServiceSlot<void(int32_t code)> RefreshDateUI{"UIManager.GetUI(ui_date).Refresh"};
};
