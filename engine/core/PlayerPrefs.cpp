/*
 * Keeps typed settings in a map in memory and moves them to and from one JSON file. The static
 * calls reach the store through the current Runtime, which creates and loads it at the first
 * access; after that, reads and changes touch only the map. Setters and deletes raise the dirty
 * flag and a successful save clears it. Nothing converts between types: a read that asks for
 * another type than the stored one gives the caller's default.
 */
#include "engine/core/PlayerPrefs.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

PrefsStore::PrefsStore(std::string filePath) : m_Path(std::move(filePath)) {}

void PrefsStore::Load() {
    loaded = true;
    values.clear();
    std::error_code ec;
    // A missing file is an ordinary first run and gives no warning. The error_code form does not
    // throw; a check that fails counts as missing too.
    if (!fs::exists(m_Path, ec)) return;
    std::string text;
    if (!Files::ReadAllText(m_Path, text)) {
        Debug::LogWarning("stored settings could not be read; starting empty: " + m_Path);
        return;
    }
    // Our file: {"version":1,"values":{"key":{"int":1}|{"float":0.5}|{"string":"x"}}}
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Parsing runs without exceptions, so bad syntax arrives as a discarded document. The tests go
    // from left to right: "values" is read only once the document is known to be an object that
    // contains it.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        // The next save replaces the file: what it held stays readable beside it.
        const std::string copy = m_Path + ".damaged";
        const bool kept = Files::WriteAllTextAtomic(copy, text);
        Debug::LogWarning("stored settings file is corrupt; starting empty: " + m_Path +
                          (kept ? " (its bytes are kept in " + copy + ")" : ""));
        return;
    }
    for (auto& [key, v] : doc["values"].items()) {
        // One value that cannot be read is left out, with a warning; the rest loads.
        bool read = false;
        // Exactly one member is required, so {"int":1,"float":2} has no clear type and becomes
        // unreadable.
        if (v.is_object() && v.size() == 1) {
            if (v.contains("int") && v["int"].is_number_integer()) {
                // Out of the 32-bit range is unreadable too, never wrapped.
                const auto& n = v["int"];
                // The parser holds non-negative integers as unsigned, so each kind is compared in
                // its own type: 3000000000 is above 2147483647 and does not fit, while -5 takes
                // the signed branch and does.
                const bool fits = n.is_number_unsigned() ? n.get<uint64_t>() <= uint64_t(INT32_MAX)
                                                         : n.get<int64_t>() >= INT32_MIN && n.get<int64_t>() <= INT32_MAX;
                if (fits) {
                    values[key] = static_cast<int>(n.get<int64_t>());
                    read = true;
                }
            } else if (v.contains("float") && v["float"].is_number()) {
                // Whole numbers are accepted here as well: {"float":1} loads as 1.0f.
                values[key] = v["float"].get<float>();
                read = true;
            } else if (v.contains("string") && v["string"].is_string()) {
                values[key] = v["string"].get<std::string>();
                read = true;
            }
        }
        if (!read) {
            // Present still (a step that only asks whether it is stored stays done), read as the default.
            values[key] = Unreadable{v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
            Debug::LogWarning("stored setting \"" + key + "\" is unreadable: reads give their default");  // never its value
        }
    }
}

bool PrefsStore::Save() {
    nlohmann::json vals = nlohmann::json::object();
    for (auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            vals[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&v))
            vals[key] = {{"float", *f}};
        else if (auto* s = std::get_if<std::string>(&v))
            vals[key] = {{"string", *s}};
        else
            vals[key] = nlohmann::json::parse(std::get<Unreadable>(v).json, nullptr, false);  // as it was read
    }
    nlohmann::json doc = {{"version", 1}, {"values", vals}};
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
    // and nothing would be saved.
    const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    // On failure dirty keeps its value, so unsaved changes still show as unsaved and a later save
    // can write them.
    if (!Files::WriteAllTextAtomic(m_Path, text)) {
        Debug::LogError("stored settings could not be written: " + m_Path);
        return false;
    }
    dirty = false;
    return true;
}

namespace {
PrefsStore& P() { return Runtime::Current().prefs(); }
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    auto& p = P();
    // Replaces the type along with the value: a key that held a string, or an unreadable entry,
    // holds an int from here on.
    p.values.insert_or_assign(std::string(key), value);
    p.dirty = true;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto& p = P();
    auto it = p.values.find(key);
    if (it == p.values.end()) return defaultValue;
    // After SetFloat("a", 2), GetInt("a", 7) returns 7, not 2.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    auto& p = P();
    p.values.insert_or_assign(std::string(key), value);
    p.dirty = true;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto& p = P();
    auto it = p.values.find(key);
    if (it == p.values.end()) return defaultValue;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    auto& p = P();
    p.values.insert_or_assign(std::string(key), std::string(value));
    p.dirty = true;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto& p = P();
    auto it = p.values.find(key);
    if (it == p.values.end()) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return P().values.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& p = P();
    auto it = p.values.find(key);
    // Deleting an absent key leaves dirty alone, as the file is no further behind than before.
    if (it != p.values.end()) {
        p.values.erase(it);
        p.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    auto& p = P();
    p.values.clear();
    p.dirty = true;
}

void PlayerPrefs::Save() { P().Save(); }

bool PlayerPrefs::HasUnsavedChanges() { return P().dirty; }

}  // namespace engine
