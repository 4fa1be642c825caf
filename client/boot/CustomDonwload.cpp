#include "client/boot/CustomDonwload.h"

#include <sys/types.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Crc32.h"
#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"

CustomDonwload::Target::~Target() {
    if (file) std::fclose(file);
}

namespace {
bool Failed(CustomDonwload::Target& t) {
    if (!t.writeFailed) t.writeError = errno;
    t.writeFailed = true;
    return false;
}
}  // namespace

bool CustomDonwload::Target::Restart() {
    if (!file) return false;
    std::fflush(file);
    if (::ftruncate(::fileno(file), 0) != 0 || ::fseeko(file, 0, SEEK_SET) != 0) return Failed(*this);
    length = 0;
    crc = 0;
    return true;
}

bool CustomDonwload::Target::Close() {
    if (!file) return !writeFailed;
    errno = 0;
    const bool flushed = std::fflush(file) == 0;
    if (!flushed) Failed(*this);
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!closed) Failed(*this);
    return flushed && closed && !writeFailed;
}

std::string CustomDonwload::Target::WriteErrorText() const {
    if (writeError == ENOSPC || writeError == EDQUOT) return "The disk is full";
    return std::string("Cannot write the file: ") + std::strerror(writeError != 0 ? writeError : EIO);
}

bool CustomDonwload::Target::Write(const uint8_t* data, size_t size) {
    if (!file || writeFailed) return false;
    errno = 0;
    if (std::fwrite(data, 1, size, file) != size) return Failed(*this);
    crc = engine::Crc32(crc, data, size);
    length += static_cast<int64_t>(size);
    return true;
}

CustomDonwload::CustomDonwload(std::shared_ptr<std::vector<uint8_t>> buffer, std::shared_ptr<std::vector<uint8_t>> pool,
                               std::shared_ptr<Target> target, int64_t rangeStart)
    : DownloadHandlerScript(std::move(buffer)),
      m_poolStream(std::move(pool)),
      m_fileStream(std::move(target)),
      m_RangeStart(rangeStart) {
    m_poolStream->clear();
}

bool CustomDonwload::FlushPool() {
    if (m_poolStream->empty()) return true;
    const bool ok = m_fileStream->Write(m_poolStream->data(), m_poolStream->size());
    m_poolStream->clear();
    return ok;
}

void CustomDonwload::ReceiveResponse(const engine::WebRequest& request) {
    const long code = request.responseCode();
    if (code >= 400) {
        m_Discard = true;  // an error page is no part of the file
        return;
    }
    if (m_RangeStart > 0 && code == 200) {
        engine::Debug::LogWarning("Download: the server sent the whole file instead of a range: " + request.url());
        m_RangeStart = 0;
        if (!m_fileStream->Restart()) m_Refuse = true;
        return;
    }
    if (code == 206) {
        // "bytes first-last/total"
        const std::string range = request.GetResponseHeader("Content-Range");
        const size_t sp = range.find(' ');
        const long long first = sp == std::string::npos ? -1 : std::atoll(range.c_str() + sp + 1);
        if (first != m_RangeStart) {
            engine::Debug::LogError("Download: range \"" + range + "\" does not continue the file at " +
                                    std::to_string(m_RangeStart) + ": " + request.url());
            m_fileStream->Restart();
            m_Refuse = true;
        }
    }
}

bool CustomDonwload::ReceiveData(const uint8_t* data, int dataLength) {
    if (m_Refuse) return false;
    if (!data || dataLength <= 0) return false;
    if (m_Discard) return true;
    const auto n = static_cast<size_t>(dataLength);
    if (m_fileStream->length + static_cast<int64_t>(m_poolStream->size() + n) > m_fileStream->limit) {
        engine::Debug::LogError("Download: the body is longer than the listed " + std::to_string(m_fileStream->limit) +
                                " bytes");
        FlushPool();
        m_fileStream->Restart();
        m_Refuse = true;
        return false;
    }
    if (m_poolStream->capacity() < m_poolStream->size() + n && !FlushPool()) return false;
    m_poolStream->insert(m_poolStream->end(), data, data + n);
    return true;
}

void CustomDonwload::CompleteContent() {
    if (m_Discard || m_Refuse) return;
    FlushPool();
    if (m_fileStream->file) std::fflush(m_fileStream->file);
}
