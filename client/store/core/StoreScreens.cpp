/*
 * Passes store events on to the screen slots, supplying the fixed message and refresh codes where
 * needed. RefreshIfManager broadcasts only once HasManager answers true; false is its fallback
 * while that slot is empty.
 */
#include "client/store/core/StoreScreens.h"

#include "engine/core/HotPatch.h"

void StoreScreens::Refresh(int32_t code) {
    OnRefresh.Call(code);
}

void StoreScreens::RefreshIfManager(int32_t code) {
    if (HasManager.Call(false)) OnRefresh.Call(code);
}

void StoreScreens::AddCrossDayMessage() {
    AddMessage.Call(3, 0);
}

void StoreScreens::ShowUnlockToast(const std::string& text) {
    ShowSystemMessage.Call(1, text);
}

void StoreScreens::AddUnlockNotice(int32_t unlockID) {
    AddMessage.Call(5, unlockID);
}

void StoreScreens::RefreshPlayerBar() {
    SetPlayerListData.Call();
}

void StoreScreens::RefreshDateScreen() {
    RefreshDateUI.Call(24);
}
