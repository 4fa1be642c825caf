#pragma once
// The device's error log: every error, assertion and exception of the engine
// log, appended to "game/error_log.txt" in the persistent data folder under one
// header line per run that names the last login server and character.
//
// The file is opened at the first log message after StartErrorLogFile and
// flushed at every write. It is capped: a write that would take it past
// MaxLogBytes starts the same file over with the run's header, so the one path
// the crash handler was given stays valid and the log cannot fill the device.
//
// The engine delivers log messages on the thread that logs them; the listener
// takes m_LockObj around every write.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

class CustomEngineLog {
public:
    static constexpr int64_t MaxLogBytes = 1 << 20;

    // Creates the lock and starts listening to the engine log. A failure is
    // logged as an error and the client goes on without an error log. A second
    // call while listening changes nothing.
    static void StartErrorLogFile();
    // The error log's path, creating the folder "game" when missing.
    static std::string GetLogPathName();

    // Ends the run's log: stops listening and closes the file (the host at its
    // end, and tests between two runs).
    static void Stop();

private:
    static void OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogType type);
    // With m_LockObj held. Opens the file and writes the header at the first message.
    static bool OpenLocked();
    // With m_LockObj held. Writes one line, starting the file over when it would pass the cap.
    static bool WriteLineLocked(std::string line);
    static bool RestartLocked();
    static std::string HeaderLocked();

    static inline std::unique_ptr<std::mutex> m_LockObj;
    static inline std::FILE* m_WriterFile = nullptr;
    static inline engine::Connection ms_Listener;
    static inline std::string ms_Path;
    // The stored settings of the header, read when the log starts (on the main
    // thread; the stored settings are not safe to read from a logging thread).
    static inline std::string ms_FastIP, ms_LoginPort, ms_CharId;
    static inline int64_t ms_Size = 0;
    static inline bool ms_WarnedOpen = false;
    static inline bool ms_WarnedWrite = false;
};
