/*
 * Holds process-wide text settings in one mutex-guarded map and turns them into numbers or
 * booleans when read. The typed getters go through Get, which copies the value out under the lock,
 * and they parse that copy after the lock is released. Set, Remove and Clear raise a version
 * counter inside the lock, so a reader that caches a parsed value can poll the counter without
 * taking the mutex.
 */
#include "engine/core/DeviceSettings.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/text/Text.h"

namespace engine {
namespace {

struct Store {
    std::mutex mutex;
    // The transparent std::less<> lets find take a string_view without building a std::string key.
    std::map<std::string, std::string, std::less<>> values;
    std::atomic<uint64_t> version{0};
};

Store& TheStore() {
    // Never deleted, so no destructor at exit can pull it from under a late reader; the local
    // static also makes the first call thread-safe.
    static Store* s = new Store();  // read by stand-ins until the process ends
    return *s;
}

}  // namespace

void DeviceSettings::Set(std::string_view key, std::string_view value) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.values.insert_or_assign(std::string(key), std::string(value));
    ++s.version;
}

void DeviceSettings::Remove(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
    // Counts even when the key was absent, so a new version means "may have changed".
    ++s.version;
}

void DeviceSettings::Clear() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    ++s.version;
}

bool DeviceSettings::Has(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

std::string DeviceSettings::Get(std::string_view key, std::string_view defaultValue) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it == s.values.end() ? std::string(defaultValue) : it->second;
}

int DeviceSettings::GetInt(std::string_view key, int defaultValue) {
    int32_t v = 0;
    return Text::TryParseInt(Get(key), v) ? v : defaultValue;
}

float DeviceSettings::GetFloat(std::string_view key, float defaultValue) {
    float v = 0;
    return Text::TryParseFloat(Get(key), v) ? v : defaultValue;
}

bool DeviceSettings::GetBool(std::string_view key, bool defaultValue) {
    const std::string v = Text::Trim(Get(key));
    // Trimmed first, so " 1 " is true as well.
    if (v == "1") return true;
    if (v == "0") return false;
    bool b = false;
    return Text::TryParseBool(v, b) ? b : defaultValue;
}

uint64_t DeviceSettings::Version() { return TheStore().version.load(); }

bool DeviceSettings::SetFromAssignment(std::string_view assignment) {
    // Splits at the first '=': "a=b=c" stores "b=c" under "a", and "a=" stores an empty value.
    const size_t eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    Set(assignment.substr(0, eq), assignment.substr(eq + 1));
    return true;
}

std::string SystemInfo::graphicsDeviceVersion() {
    return DeviceSettings::Get("graphicsDeviceVersion", "Headless Renderer 1.0");
}

}  // namespace engine
