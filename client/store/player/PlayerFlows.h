#pragma once
// What the player flow handlers share: telling the screens and logging an
// operation the handler does not know.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "client/common/Refresh.h"

namespace PlayerFlows {

// UIManager.OnRefresh(code, payload): nothing without a screen manager.
void Refresh(ERefresh code, IRefreshData* data = nullptr);
// The same, only while the screen manager exists.
void RefreshIfManager(ERefresh code);
bool HasManager();
// The home screen's player bar, when the home screen is loaded.
void RefreshPlayerBar();
// "Unmaintained operator: {0}" with the member's name for a defined value, else the number.
void LogUnmaintained(int32_t op, std::initializer_list<std::pair<int32_t, const char*>> names);

}  // namespace PlayerFlows
