#pragma once
// The battery-level display of a screen template: the level of the Android
// object "com.tessora.plugin.Battery" shown as "{0}%". The template or the
// Android side calls SetBatteryLevel / UpdateBatteryLevel; no client code does.
#include <functional>
#include <optional>
#include <string>

#include "engine/android/AndroidJava.h"
#include "engine/core/Component.h"

class QmBatteryLevelPlugin : public engine::Behaviour {
public:
    // The text element that shows the level (its text setter), set by the template.
    std::function<void(const std::string&)> BatteryText;
    // Made when the component starts on Android.
    std::optional<engine::android::AndroidJavaObject> BatteryPlugin;

    void SetBatteryLevel(const std::string& level);
    void UpdateBatteryLevel();
    bool IsBatteryCharging();

protected:
    void Start() override;
    void OnDestroy() override;
};
