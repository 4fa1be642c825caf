#pragma once
// Facts a phone would give about itself and its platform services, as text
// settings: what the platform stand-ins (the maker's SDK, the Android classes)
// answer. Tests set them; the desktop host fills them from its command line
// ("--device key=value"). Process-wide, like the device itself; thread-safe.
//
//   engine::DeviceSettings::Set("qmsdk.login", "cancel");
//   engine::DeviceSettings::Get("qmsdk.device_id", "zy1-desktop");
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class DeviceSettings {
public:
    static void Set(std::string_view key, std::string_view value);
    static void Remove(std::string_view key);
    static void Clear();
    static bool Has(std::string_view key);
    static std::string Get(std::string_view key, std::string_view defaultValue = "");
    // A whole number, or the default when missing or not a number.
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    // "1" or "true" (any case) is true, "0" or "false" false; otherwise the default.
    static bool GetBool(std::string_view key, bool defaultValue);
    // Parses "key=value"; false (nothing set) without "=" or with an empty key.
    static bool SetFromAssignment(std::string_view assignment);
    // Counts every change (set, remove, clear): readers that cache what they
    // derived from a setting compare it instead of reading the value each time.
    static uint64_t Version();
};

class SystemInfo {
public:
    // The graphics device's version text (setting "graphicsDeviceVersion").
    static std::string graphicsDeviceVersion();
};

}  // namespace engine
