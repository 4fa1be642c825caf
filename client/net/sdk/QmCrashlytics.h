#pragma once
// The crash reporter: turns every logged exception into an exception object of
// the Android runtime (name " : " reason, with the parsed stack frames) and
// records it with the crash-reporting service "com/tessora/sdk/ibridge/Firebase".
// Added to the boot object by the boot component; the first instance stays.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/AndroidJNI.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"

class QmCrashlytics : public engine::Behaviour {
public:
    using Frame = std::map<std::string, std::string>;  // "class", "method", "file", "line"

    static inline const std::string kitName = "QmCrashlytics";
    static inline const std::string StringDelimiters = "\n";
    static inline const std::string FrameArgsRegex = R"(\s?\(.*\))";
    static inline const std::string FrameRegexWithoutFileInfo =
        R"((?<class>[^\s]+)\.(?<method>[^\s\.]+))" + FrameArgsRegex;
    static inline const std::string FrameRegexWithFileInfo =
        FrameRegexWithoutFileInfo + R"( .*[/|\\](?<file>.+):(?<line>\d+))";
    static constexpr const char* UnknownFile = "<filename unknown>";

    static inline QmCrashlytics* instance = nullptr;
    static inline std::vector<engine::android::jobject> references;

    // A line of the Android debug log.
    static void Log(const std::string& tag, const std::string& text);
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    // {name, reason}: split at the first ":" and trimmed; else {"Exception", message}.
    static std::vector<std::string> getMessageParts(const std::string& message);
    static void RecordCustomException(const std::string& name, const std::string& reason,
                                      const std::string& stackTrace);
    static void Native_logCrashReport(const std::string& name, const std::string& reason,
                                      const std::string& stackTrace);
    static std::vector<Frame> ParseStackTraceString(const std::string& stackTrace);
    // Patterns use named groups "(?<name>...)".
    static std::optional<Frame> ParseFrameString(const std::string& pattern, const std::string& line);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection m_LogConnection;
};
