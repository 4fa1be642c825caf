#pragma once
// Stored settings: typed keys kept in one file in the persistent data folder.
// Loaded at the first access; written atomically on Save() and at quit.
// A missing file starts empty; a corrupt one starts empty with a warning, its copy
// kept beside it (".damaged"). An entry of no known shape keeps its key: every read
// of it gives the caller's default, and it is written back as it was until set anew.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
public:
    explicit PrefsStore(std::string filePath);
    // An entry of no known shape, as its JSON text.
    struct Unreadable {
        std::string json;
        bool operator==(const Unreadable&) const = default;
    };
    using Value = std::variant<int, float, std::string, Unreadable>;

    void Load();
    bool Save();
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
    const std::string& path() const { return m_Path; }

private:
    std::string m_Path;
};

class PlayerPrefs {
public:
    static constexpr const char* FileName = "playerprefs.json";

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    // A change since the file was last read or written (false: the file holds every value).
    static bool HasUnsavedChanges();
};

}  // namespace engine
