#include "client/common/CustomEngineLog.h"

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
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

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
        ms_FastIP = engine::PlayerPrefs::GetString("FastIP");
        ms_LoginPort = engine::PlayerPrefs::GetString("LoginPort");
        ms_CharId = engine::PlayerPrefs::GetString("char_id");
        ms_WarnedOpen = ms_WarnedWrite = false;
    }
    ms_Listener = engine::Debug::AddListener(&CustomEngineLog::OnLogMessage);
}

void CustomEngineLog::Stop() {
    ms_Listener.Disconnect();
    if (!m_LockObj) return;
    std::lock_guard lock(*m_LockObj);
    if (m_WriterFile) std::fclose(m_WriterFile);
    m_WriterFile = nullptr;
    ms_Size = 0;
}

std::string CustomEngineLog::HeaderLocked() {
    std::string header =
        engine::Format("{0}-IP:{1}, Port:{2}, char_id:{3}", NowText(), ms_FastIP, ms_LoginPort, ms_CharId);
    CutUtf8(header, static_cast<size_t>(MaxLogBytes / 4));  // stored settings of any length
    return header + "\n";
}

bool CustomEngineLog::RestartLocked() {
    if (m_WriterFile) std::fclose(m_WriterFile);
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
    t_InListener = true;
    std::string failure;
    {
        std::lock_guard lock(*m_LockObj);
        bool ok = true;
        if (!m_WriterFile) {
            ok = OpenLocked();
            if (!ok && !ms_WarnedOpen) {
                ms_WarnedOpen = true;
                failure = engine::Format("CustomEngineLog: cannot open {0}", ms_Path);
            }
        }
        if (ok && m_WriterFile &&
            (type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception)) {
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
