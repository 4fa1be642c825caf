#pragma once
// The engine log: five levels, pluggable listeners, a stack trace per level.
// Thread-safe: any thread may log; listeners run on the logging thread.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
enum class StackTraceLogType { None = 0, ScriptOnly = 1, Full = 2 };

const char* LogTypeName(LogType type);  // "Error", "Assert", "Warning", "Log", "Exception"

class Debug {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogAssertion(std::string_view message);
    static void LogException(std::string_view message);
    static void LogException(const std::exception& e);
    static void Write(LogType type, std::string_view message);

    // Listeners get every message with its stack trace (empty when off for the level).
    [[nodiscard]] static Connection AddListener(Listener listener);
    // While listeners run: the call path the message came from as a number
    // (the same for every message of one site), 0 when no stack trace was taken.
    static uint64_t MessageSite();

    static void SetStackTraceLogType(LogType type, StackTraceLogType mode);
    static StackTraceLogType GetStackTraceLogType(LogType type);

    // Standard output echo of every message ("[Error] ..."); on by default.
    static void SetConsoleOutput(bool on);
    static bool ConsoleOutput();
};

}  // namespace engine
