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
// A burst of messages alike (one call site, the same text but for its numbers,
// each within RepeatGap of the one before) is written in full for its first
// RepeatLines messages; the rest are counted, and "N more messages from this
// site" with the last one's text follows when the burst ends (at the next
// message after the gap, at Stop, or every RepeatSummaryEvery while it lasts).
// So a flood of one bad row costs a count, not a written and flushed line each.
//
// The engine delivers log messages on the thread that logs them; the listener
// takes m_LockObj around every write.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

class CustomEngineLog {
public:
    static constexpr int64_t MaxLogBytes = 1 << 20;
    using Clock = std::chrono::steady_clock;
    static constexpr int RepeatLines = 10;
    static constexpr Clock::duration RepeatGap = std::chrono::seconds(1);
    static constexpr Clock::duration RepeatSummaryEvery = std::chrono::seconds(10);

    // Creates the lock and starts listening to the engine log. A failure is
    // logged as an error and the client goes on without an error log. A second
    // call while listening changes nothing.
    static void StartErrorLogFile();
    // The error log's path, creating the folder "game" when missing.
    static std::string GetLogPathName();

    // Ends the run's log: stops listening and closes the file (the host at its
    // end, and tests between two runs).
    static void Stop();

    // The burst bound (lines written in full, 0 for every line), the gap that
    // ends a burst and the clock bursts are timed by; the defaults above.
    // Tests narrow them.
    using Now = Clock::time_point (*)();
    static void SetRepeatLimits(int lines, Clock::duration gap, Now now = &Clock::now);

private:
    static void OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogType type);
    // With m_LockObj held. Opens the file and writes the header at the first message.
    static bool OpenLocked();
    // With m_LockObj held. Writes one line, starting the file over when it would pass the cap.
    static bool WriteLineLocked(std::string line);
    static bool RestartLocked();
    static std::string HeaderLocked();

    struct Repeat {
        uint64_t written = 0;  // in full, this burst
        uint64_t counted = 0;  // since the last summary
        Clock::time_point last, since;
        engine::LogType type = engine::LogType::Error;
        std::string lastText;
    };
    // With m_LockObj held. Whether this message's line is written; counts it otherwise.
    static bool TakeLineLocked(const std::string& message, engine::LogType type, Clock::time_point now);
    // With m_LockObj held. The count of a burst, when it has one; the burst starts over.
    static void SummaryLocked(Repeat& r);
    // With m_LockObj held. Summarises and forgets the bursts that ended before `now` (all with `all`).
    static void EndBurstsLocked(Clock::time_point now, bool all);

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
    static inline int ms_RepeatLines = RepeatLines;
    static inline Clock::duration ms_RepeatGap = RepeatGap;
    static inline Now ms_Now = &Clock::now;
    // Site and shape of a message -> its burst.
    static inline std::unordered_map<uint64_t, Repeat> ms_Repeats;
    static inline Clock::time_point ms_LastSweep;
};
