/*
 * Appends error, assert and exception messages to a text file of limited size and thins out floods
 * of the same message. StartErrorLogFile prepares the path, the header values and the mutex, then
 * registers OnLogMessage, which opens the file at the first message, asks TakeLineLocked whether
 * the entry is written or only counted, and hands it to WriteLineLocked. The file handle, its size
 * and the repeat table are shared between threads under m_LockObj, and the methods ending in
 * Locked expect the caller to hold it. Stop writes the outstanding counts before it closes the
 * file.
 */
#include "client/common/CustomEngineLog.h"

#include <functional>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/HotPatch.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/text/Format.h"

namespace {

// A message logged while this thread writes the error log (our own warnings)
// is not written again.
thread_local bool t_InListener = false;

std::string NowText() {
    const engine::DateTime t = engine::LocalTime::Now();
    return engine::Format("{0}/{1:00}/{2:00} {3:00}:{4:00}:{5:00}", t.year, t.month, t.day, t.hour, t.minute,
                          t.second);
}

// Cuts a UTF-8 text to at most `bytes` bytes without splitting a character.
void CutUtf8(std::string& text, size_t bytes) {
    if (text.size() <= bytes) return;
    // Steps back while the first byte to be dropped is a continuation byte (binary 10xxxxxx). "aé"
    // has 3 bytes; cut to 2, the byte at index 2 continues the é, so the end moves to 1 and "a"
    // remains.
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

// A message's site, kind and text with every run of digits as one mark: "card 1
// has no row" and "card 2 has no row" from one site are one kind of problem. The
// text between digits is hashed a run at a time: a flood of long lines hashes each.
uint64_t RepeatKey(const std::string& message, engine::LogType type) {
    auto mix = [](uint64_t h, uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h;
    };
    // "card 7 ok" and "card 12 ok" both mix the type, the site, "card ", one '#' and " ok", so
    // they get the same key. The key is only a hash: two kinds that collide would be counted as
    // one.
    uint64_t h = mix(static_cast<uint64_t>(type), engine::Debug::MessageSite());
    const char* p = message.data();
    const char* const end = p + message.size();
    auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    while (p < end) {
        const char* run = p;
        while (p < end && !digit(*p)) ++p;
        if (p > run) h = mix(h, std::hash<std::string_view>{}(std::string_view(run, static_cast<size_t>(p - run))));
        if (p == end) break;
        while (p < end && digit(*p)) ++p;
        h = mix(h, '#');
    }
    return h;
}

// Bursts remembered at once; past it every burst is summarised and forgotten.
constexpr size_t kMaxRepeats = 4096;

}  // namespace

std::string CustomEngineLog::GetLogPathName() {
    ZY_HOTFIX_SR("CustomEngineLog.GetLogPathName");
    const std::string folder = engine::Files::Combine(engine::Application::persistentDataPath(), "game");
    if (!engine::Files::IsDirectory(folder) && !engine::Files::CreateDirectory(folder))
        engine::Debug::LogError(engine::Format("CustomEngineLog: cannot create the folder {0}", folder));
    return engine::Files::Combine(folder, "error_log.txt");
}

void CustomEngineLog::StartErrorLogFile() {
    ZY_HOTFIX_S("CustomEngineLog.StartErrorLogFile");
    // A second call while the listener is connected changes nothing.
    if (ms_Listener.Connected()) return;
    const std::string path = GetLogPathName();
    if (!engine::Files::IsDirectory(engine::Files::DirectoryName(path))) {
        engine::Debug::LogError("CustomEngineLog.StartErrorLogFile: no error log for this run");
        return;
    }
    if (!m_LockObj) m_LockObj = std::make_unique<std::mutex>();
    {
        std::lock_guard lock(*m_LockObj);
        ms_Path = path;
        // The settings are read once here and kept, because the header is built later on whichever
        // thread happens to log. A value changed after this point does not reach the header until
        // the log is started again.
        ms_FastIP = engine::PlayerPrefs::GetString("FastIP");
        ms_LoginPort = engine::PlayerPrefs::GetString("LoginPort");
        ms_CharId = engine::PlayerPrefs::GetString("char_id");
        ms_WarnedOpen = ms_WarnedWrite = false;
    }
    // Registered last, so the first message already finds the mutex, the path and the header
    // values in place.
    ms_Listener = engine::Debug::AddListener(&CustomEngineLog::OnLogMessage);
}

void CustomEngineLog::Stop() {
    ms_Listener.Disconnect();
    if (!m_LockObj) return;
    std::lock_guard lock(*m_LockObj);
    // The summaries go into the file, so they must be written before it is closed; without an open
    // file the counts are simply dropped.
    if (m_WriterFile) EndBurstsLocked(ms_Now(), true);
    ms_Repeats.clear();
    if (m_WriterFile) std::fclose(m_WriterFile);
    m_WriterFile = nullptr;
    ms_Size = 0;
}

void CustomEngineLog::SetRepeatLimits(int lines, Clock::duration gap, Now now) {
    if (!m_LockObj) m_LockObj = std::make_unique<std::mutex>();
    std::lock_guard lock(*m_LockObj);
    // Zero lines turns the thinning off: TakeLineLocked then lets every entry through.
    ms_RepeatLines = lines < 0 ? 0 : lines;
    ms_RepeatGap = gap;
    ms_Now = now ? now : &Clock::now;
    ms_LastSweep = {};
}

// Writes a line only when messages were held back, then clears both counters, so that the next
// message of this kind starts a new burst.
void CustomEngineLog::SummaryLocked(Repeat& r) {
    if (r.counted > 0)
        WriteLineLocked(engine::Format("{0}: {1} more messages from this site (the last: {2})\n",
                                       engine::LogTypeName(r.type), r.counted, r.lastText));
    r.counted = 0;
    r.written = 0;
}

void CustomEngineLog::EndBurstsLocked(Clock::time_point now, bool all) {
    ms_LastSweep = now;
    for (auto it = ms_Repeats.begin(); it != ms_Repeats.end();) {
        if (all || now - it->second.last > ms_RepeatGap) {
            SummaryLocked(it->second);
            it = ms_Repeats.erase(it);
        } else {
            ++it;
        }
    }
}

bool CustomEngineLog::TakeLineLocked(const std::string& message, engine::LogType type, Clock::time_point now) {
    if (ms_RepeatLines == 0) return true;
    // The sweep must come before the lookup below, because it erases entries and could otherwise
    // remove the one r refers to. A full table ends every burst, not just the quiet ones.
    if (now - ms_LastSweep > ms_RepeatGap || ms_Repeats.size() >= kMaxRepeats)
        EndBurstsLocked(now, ms_Repeats.size() >= kMaxRepeats);
    Repeat& r = ms_Repeats[RepeatKey(message, type)];
    // The sweep can miss this entry. With a gap of 10 s, a sweep at 100 s keeps an entry last seen
    // at 95 s; a message at 108 s is too early for the next sweep, yet 13 s after the last one.
    if (r.written > 0 && now - r.last > ms_RepeatGap) SummaryLocked(r);  // an earlier burst ended
    if (r.written == 0) r.since = now;
    r.last = now;
    r.type = type;
    if (r.written < static_cast<uint64_t>(ms_RepeatLines)) {
        ++r.written;
        return true;
    }
    // With a limit of 3, messages 1 to 3 are written. The fourth writes this note, raises written
    // to 4 and is counted, so the fifth is counted without another note.
    if (r.counted == 0 && r.written == static_cast<uint64_t>(ms_RepeatLines)) {
        ++r.written;  // the note once a burst
        WriteLineLocked(engine::Format("{0}: (more messages from this site are counted, not written; their number follows)\n",
                                       engine::LogTypeName(type)));
    }
    ++r.counted;
    r.lastText.assign(message);
    // A burst that does not end is still summarised now and then.
    if (now - r.since >= RepeatSummaryEvery) {
        // SummaryLocked clears written, which would let the flood write its first lines again.
        // Putting the value back keeps the burst in its counting state, and only the count and the
        // interval start over.
        const uint64_t written = r.written;
        SummaryLocked(r);
        r.written = written;
        r.since = now;
    }
    return false;
}

std::string CustomEngineLog::HeaderLocked() {
    std::string header =
        engine::Format("{0}-IP:{1}, Port:{2}, char_id:{3}", NowText(), ms_FastIP, ms_LoginPort, ms_CharId);
    // The cap leaves most of the file for entries, and the line break is added after the cut so
    // that it is never lost.
    CutUtf8(header, static_cast<size_t>(MaxLogBytes / 4));  // stored settings of any length
    return header + "\n";
}

bool CustomEngineLog::RestartLocked() {
    if (m_WriterFile) std::fclose(m_WriterFile);
    // Mode "wb" empties the file, so reaching the size limit drops all earlier entries. If opening
    // fails, the handle stays null and the next message tries OpenLocked again.
    m_WriterFile = std::fopen(ms_Path.c_str(), "wb");
    ms_Size = 0;
    if (!m_WriterFile) return false;
    const std::string header = HeaderLocked();
    const bool ok = std::fwrite(header.data(), 1, header.size(), m_WriterFile) == header.size() &&
                    std::fflush(m_WriterFile) == 0;
    ms_Size = static_cast<int64_t>(header.size());
    return ok;
}

bool CustomEngineLog::OpenLocked() {
    // Appending keeps the entries of earlier runs; the header written below marks where this one
    // begins.
    m_WriterFile = std::fopen(ms_Path.c_str(), "ab");
    if (!m_WriterFile) return false;
    ms_Size = engine::Files::Size(ms_Path);
    if (ms_Size < 0) ms_Size = 0;
    const std::string header = HeaderLocked();
    if (ms_Size + static_cast<int64_t>(header.size()) > MaxLogBytes) return RestartLocked();
    const bool ok = std::fwrite(header.data(), 1, header.size(), m_WriterFile) == header.size() &&
                    std::fflush(m_WriterFile) == 0;
    ms_Size += static_cast<int64_t>(header.size());
    return ok;
}

bool CustomEngineLog::WriteLineLocked(std::string line) {
    line += '\n';
    if (ms_Size + static_cast<int64_t>(line.size()) > MaxLogBytes) {
        if (!RestartLocked()) return false;
        // An entry larger than the whole file keeps what fits after the header.
        const int64_t room = MaxLogBytes - ms_Size;
        if (static_cast<int64_t>(line.size()) > room) {
            CutUtf8(line, static_cast<size_t>(room > 1 ? room - 1 : 0));
            line += '\n';
        }
    }
    const bool ok = std::fwrite(line.data(), 1, line.size(), m_WriterFile) == line.size() &&
                    std::fflush(m_WriterFile) == 0;
    ms_Size += static_cast<int64_t>(line.size());
    return ok;
}

// No hot-patch check here: messages arrive on any thread, and patches run in one script state.
void CustomEngineLog::OnLogMessage(const std::string& message, const std::string& stackTrace,
                                   engine::LogType type) {
    if (t_InListener || !m_LockObj) return;
    // The mutex cannot be locked twice by one thread, so a message logged by anything called below
    // has to be turned away before it reaches the lock.
    t_InListener = true;
    std::string failure;
    {
        std::lock_guard lock(*m_LockObj);
        bool ok = true;
        // A message of any type opens the file and so writes the header, even if it is not itself
        // recorded. After a failure each further message tries again, but the warning is given
        // once per start.
        if (!m_WriterFile) {
            ok = OpenLocked();
            if (!ok && !ms_WarnedOpen) {
                ms_WarnedOpen = true;
                failure = engine::Format("CustomEngineLog: cannot open {0}", ms_Path);
            }
        }
        // TakeLineLocked changes the counters, so it stands last: messages of other types, or
        // those that come without an open file, must not count towards a burst.
        if (ok && m_WriterFile &&
            (type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception) &&
            TakeLineLocked(message, type, ms_Now())) {
            if (!WriteLineLocked(engine::Format("{0}: {1}\n{2}", engine::LogTypeName(type), message, stackTrace)) &&
                !ms_WarnedWrite) {
                ms_WarnedWrite = true;
                failure = engine::Format("CustomEngineLog: cannot write {0}", ms_Path);
            }
        }
    }
    // Reported after the lock is released; this thread's listener skips it.
    if (!failure.empty()) engine::Debug::LogWarning(failure);
    t_InListener = false;
}
