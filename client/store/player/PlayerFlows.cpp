/*
 * Passes refresh codes from the flow handlers to the screens and logs operations nobody handles.
 * RefreshIfManager tests for the screen manager first, while Refresh hands the call straight on.
 */
#include "client/store/player/PlayerFlows.h"

#include "client/store/core/StoreScreens.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace PlayerFlows {

void Refresh(ERefresh code, IRefreshData* data) { UIManager::OnRefresh(code, data); }

void RefreshIfManager(ERefresh code) {
    if (HasManager()) UIManager::OnRefresh(code, nullptr);
}

bool HasManager() { return static_cast<bool>(UIManager::main); }

void RefreshPlayerBar() {
    if (UIManager::GetUI(UIName::GetUIName(UIName::EUI::ui_menu))) StoreScreens::RefreshPlayerBar();
}

void LogUnmaintained(int32_t op, std::initializer_list<std::pair<int32_t, const char*>> names) {
    std::string name = std::to_string(op);
    // The number stays unless a pair has the same value; if several do, the last one names it.
    for (const auto& [value, member] : names)
        if (value == op) name = member;
    engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", name));
}

}  // namespace PlayerFlows
