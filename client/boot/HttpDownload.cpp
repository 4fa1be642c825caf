#include "client/boot/HttpDownload.h"

#include <sys/types.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "client/boot/CustomDonwload.h"
#include "engine/core/Crc32.h"
#include "engine/core/Files.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/web/WebRequest.h"
#include "native/patch/SafePath.h"

namespace {

// A sent request is stopped and its handler dropped when the routine ends, also
// when its owner stops the routine mid-transfer.
struct RequestGuard {
    std::shared_ptr<engine::WebRequest> request;
    ~RequestGuard() {
        if (request) request->Dispose();
    }
};

// CRC-32 of the first `length` bytes of an open file; false when they cannot be read.
bool SeedCrc(std::FILE* f, int64_t length, uint32_t& crc) {
    if (::fseeko(f, 0, SEEK_SET) != 0) return false;
    std::vector<uint8_t> buf(1 << 20);
    uint32_t c = 0;
    int64_t left = length;
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buf.size())));
        const size_t n = std::fread(buf.data(), 1, want, f);
        if (n != want) return false;
        c = engine::Crc32(c, buf.data(), n);
        left -= static_cast<int64_t>(n);
    }
    crc = c;
    return true;
}

}  // namespace

HttpDownload::HttpDownload() : m_downloadBuffer(std::make_shared<std::vector<uint8_t>>(MEGA_BYTE)) {}

HttpDownload::~HttpDownload() {
    if (auto r = m_Request.lock()) r->Dispose();
}

std::vector<uint8_t>& HttpDownload::MemoryPool() {
    if (!_memoryPool) {
        _memoryPool = std::make_shared<std::vector<uint8_t>>();
        _memoryPool->reserve(kPoolCapacity);
    }
    return *_memoryPool;
}

void HttpDownload::Abort() {
    ZY_HOTFIX("HttpDownload.Abort");
    m_IsStop = true;
    m_IsDone = true;
    m_Error.clear();
    if (auto r = m_Request.lock()) r->Abort();
}

bool HttpDownload::CheckPathExist(const std::string& path) {
    ZY_HOTFIX_SR("HttpDownload.CheckPathExist", path);
    const std::string dir = engine::Files::DirectoryName(path);
    if (dir.empty() || engine::Files::IsDirectory(dir)) return true;
    return engine::Files::CreateDirectory(dir);
}

int32_t HttpDownload::TimeoutFor(int64_t fileSize) {
    if (fileSize <= 0) return 0;
    const int64_t blocks = (fileSize + MEGA_BYTE - 1) / MEGA_BYTE;
    return static_cast<int32_t>(std::min<int64_t>(blocks * 30, INT32_MAX));
}

engine::Routine HttpDownload::Start(std::string url, std::string destFolder, BundleVersion::BundleCRC entry,
                                    CompleteCallback onComplete) {
    m_Progress = 0;
    m_IsStop = false;
    m_IsDone = false;
    m_Error.clear();
    bool failed = false;  // reported through ErrorDelegate
    auto fail = [&](std::string error) {
        failed = true;
        m_Error = std::move(error);
        if (ErrorDelegate) ErrorDelegate(entry, *this);
    };

    // Both names stay inside the folder, also through links that lie on the way.
    const std::optional<std::string> finalAt = zynative::ResolveInside(destFolder, entry.bundleName);
    const std::optional<std::string> tempAt = zynative::ResolveInside(destFolder, entry.bundleName + kTempSuffix);
    if (!finalAt || !tempAt) {
        engine::Debug::LogError("Download: refused file name \"" + entry.bundleName + "\"");
        fail("refused file name");
    } else {
        const std::string& finalPath = *finalAt;
        const int64_t size = entry.fileSize;
        CheckPathExist(finalPath);
        if (engine::Files::Size(finalPath) == size) {
            m_Progress = 1;  // already whole: the caller checks it in place
        } else {
            const std::string& tempPath = *tempAt;
            auto target = std::make_shared<CustomDonwload::Target>();
            target->limit = size;
            target->file = std::fopen(tempPath.c_str(), "r+b");
            if (!target->file) target->file = std::fopen(tempPath.c_str(), "w+b");
            int64_t length = target->file ? engine::Files::Size(tempPath) : -1;
            if (!target->file) {
                const int error = errno;
                engine::Debug::LogError(engine::Format("Download: cannot open {0}: {1}", tempPath, std::strerror(error)));
                target->writeError = error;
                fail(error == ENOSPC || error == EDQUOT ? target->WriteErrorText() : "cannot open " + tempPath);
            } else if (length > size) {
                target->Restart();
            } else if (length > 0 && !SeedCrc(target->file, length, target->crc)) {
                target->Restart();
            } else {
                target->length = length;
            }
            if (!failed && target->length == size) {
                m_Progress = 1;  // whole from an earlier run: checked below like a new one
            } else if (!failed) {
                const int64_t from = target->length;
                MemoryPool();
                auto handler = std::make_shared<CustomDonwload>(m_downloadBuffer, _memoryPool, target, from);
                RequestGuard guard{engine::WebRequest::Get(url, handler)};
                auto& req = *guard.request;
                req.SetTimeout(TimeoutFor(size));
                if (from > 0) {
                    ::fseeko(target->file, from, SEEK_SET);
                    req.SetRequestHeader("Range", engine::Format("bytes={0}-{1}", from, size));
                }
                m_Request = guard.request;
                co_await req.SendWebRequest();
                if (m_IsStop || req.isNetworkError() || req.isHttpError() ||
                    req.result() == engine::WebRequestResult::DataProcessingError) {
                    failed = true;
                    if (!handler->discarding()) handler->FlushPool();  // what arrived stays for the next try
                    std::fflush(target->file);
                    if (target->writeFailed) {
                        engine::Debug::LogError(engine::Format("Download: cannot write {0}: {1}", tempPath,
                                                               std::strerror(target->writeError)));
                        m_Error = target->WriteErrorText();
                    } else {
                        m_Error = req.error().empty() ? std::string("Request aborted") : req.error();
                    }
                    req.Abort();
                    if (ErrorDelegate) ErrorDelegate(entry, *this);
                }
                m_Progress = req.downloadProgress();
                m_Request.reset();
            }
            if (!failed && target->length == size && !target->writeFailed && target->Close()) {
                if (target->crc == entry.CRC) {
                    if (!engine::Files::Rename(tempPath, finalPath)) {
                        engine::Debug::LogError("Download: cannot move " + tempPath + " into place");
                        fail("Cannot move the file into place");
                    } else {
                        m_Progress = std::max(m_Progress, 1.0f);
                    }
                } else {
                    engine::Debug::LogError(engine::Format("Download: {0} has CRC {1}, the list says {2}",
                                                           entry.bundleName, target->crc, entry.CRC));
                    engine::Files::Delete(tempPath);
                }
            } else if (target->writeFailed) {
                // A full disk is a failed download, not a bad checksum: the player reads which.
                if (!failed) {
                    engine::Debug::LogError(engine::Format("Download: cannot write {0}: {1}", tempPath,
                                                           std::strerror(target->writeError)));
                    fail(target->WriteErrorText());
                }
                target.reset();
                engine::Files::Delete(tempPath);
            }
        }
    }
    m_IsDone = true;
    // A failure was reported once already; its error body is no file to check.
    if (m_Progress >= 1 && onComplete && !failed) onComplete(entry);
}

engine::Routine HttpDownload::Start(std::string url, std::string destPath, std::vector<uint8_t>& result) {
    m_IsDone = false;
    m_Error.clear();
    CheckPathExist(destPath);
    RequestGuard guard{engine::WebRequest::Get(url)};
    auto& req = *guard.request;
    req.SetTimeout(15);
    m_Request = guard.request;
    co_await req.SendWebRequest();
    m_Request.reset();
    m_IsDone = !(req.isNetworkError() || req.isHttpError() ||
                 req.result() == engine::WebRequestResult::DataProcessingError);
    if (m_IsDone) {
        auto* buffer = static_cast<engine::DownloadHandlerBuffer*>(req.downloadHandler());
        result = buffer ? buffer->TakeData() : std::vector<uint8_t>{};
    } else {
        m_Error = req.error();
        engine::Debug::LogError(m_Error);
    }
}

engine::Routine HttpDownload::Start(std::string url, int32_t retryTimes, int32_t timeout, RequestCallback callback) {
    if (url.empty()) url = "empty error address";
    int32_t tries = 0;
    while (true) {
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url);
        request->SetTimeout(timeout);
        co_await request->SendWebRequest();
        const bool failed = request->isHttpError() || request->isNetworkError() ||
                            request->result() == engine::WebRequestResult::DataProcessingError;
        ++tries;
        if (tries >= retryTimes || !failed) {
            if (callback) callback(*request, !failed);
            request->Dispose();
            co_return;
        }
        request->Dispose();
    }
}
