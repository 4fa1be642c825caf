/*
 * Passes battery readings from the Android object to whatever text setter the template put in
 * BatteryText. Start makes the object, UpdateBatteryLevel and IsBatteryCharging give up early
 * until it exists, and OnDestroy lets it go. SetBatteryLevel needs no object: it formats a text
 * handed in from outside.
 */
#include "client/net/sdk/QmBatteryLevelPlugin.h"

#include "engine/core/Application.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using namespace engine::android;

namespace {
bool OnAndroid() { return engine::Application::platform() == "Android"; }
}  // namespace

void QmBatteryLevelPlugin::Start() {
    ZY_HOTFIX("QmBatteryLevelPlugin.Start");
    if (!OnAndroid()) return;
    AndroidJavaObject battery("com.tessora.plugin.Battery", {CurrentActivity().object()});
    if (!battery.valid()) {
        engine::Debug::LogWarning("QmBatteryLevelPlugin: no battery object: " + battery.error());
        return;
    }
    // Filled only with a valid object, so the other methods can take a set optional as ready to
    // call.
    BatteryPlugin.emplace(std::move(battery));
}

void QmBatteryLevelPlugin::OnDestroy() {
    ZY_HOTFIX("QmBatteryLevelPlugin.OnDestroy");
    if (!OnAndroid() || !BatteryPlugin) return;
    // The Java side is told first, since reset drops the handle needed for the call.
    BatteryPlugin->Call("onDestroy");
    BatteryPlugin.reset();
    engine::Debug::Log("QmBatteryLevelPlugin onDestroy");
}

void QmBatteryLevelPlugin::SetBatteryLevel(const std::string& level) {
    ZY_HOTFIX("QmBatteryLevelPlugin.SetBatteryLevel", level);
    if (BatteryText) BatteryText(engine::Format("{0}%", level));
}

void QmBatteryLevelPlugin::UpdateBatteryLevel() {
    ZY_HOTFIX("QmBatteryLevelPlugin.UpdateBatteryLevel");
    // Without the object (off Android, or not made) there is no level to show.
    if (!OnAndroid() || !BatteryText || !BatteryPlugin) return;
    JavaValue pct;
    if (!BatteryPlugin->Call("GetBatteryPct", {}, &pct)) return;
    const float* value = std::get_if<float>(&pct);
    if (!value) return;
    // The reading is a fraction: 0.5 becomes 50 before the percent sign is added.
    BatteryText(engine::Format("{0}%", *value * 100.0f));
}

bool QmBatteryLevelPlugin::IsBatteryCharging() {
    ZY_HOTFIX_R("QmBatteryLevelPlugin.IsBatteryCharging");
    if (!OnAndroid() || !BatteryPlugin) return false;
    JavaValue charging;
    if (!BatteryPlugin->Call("IsBatteryCharging", {}, &charging)) return false;
    const bool* b = std::get_if<bool>(&charging);
    return b && *b;
}
