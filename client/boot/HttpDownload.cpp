/*
 * Carries out HTTP GETs as coroutines in three forms: a file download that resumes and checks its
 * bytes, a fetch into memory that keeps partial bytes between tries, and a static GET that retries
 * at once. The two member forms share the worker's status fields and its single weak link to the
 * running request, so one worker should run one of them at a time. The owner polls those fields or
 * waits for the callbacks, and Abort reaches the running transfer through the weak link. The
 * static form uses no worker state.
 */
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
    // Built in a local and handed over at the end, so a failed read leaves the caller's value
    // untouched.
    uint32_t c = 0;
    int64_t left = length;
    while (left > 0) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buf.size())));
        const size_t n = std::fread(buf.data(), 1, want, f);
        // A short read means an error or a file shorter than measured. The CRC would then not
        // cover the bytes the download is about to continue from.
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
    // The routine's guard owns the request, so the lock succeeds only while some owner still holds
    // it.
    if (auto r = m_Request.lock()) r->Dispose();
}

std::vector<uint8_t>& HttpDownload::MemoryPool() {
    if (!_memoryPool) {
        _memoryPool = std::make_shared<std::vector<uint8_t>>();
        _memoryPool->reserve(kPoolCapacity);
    }
    return *_memoryPool;
}

// A file download that resumes after this sees m_IsStop and treats it as a failure: it fills
// m_Error again and calls ErrorDelegate. The memory fetch does not read the flag and goes by the
// request's own result.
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
    // A path without a folder part needs no folder, which counts as success.
    if (dir.empty() || engine::Files::IsDirectory(dir)) return true;
    return engine::Files::CreateDirectory(dir);
}

int32_t HttpDownload::TimeoutFor(int64_t fileSize) {
    if (fileSize <= 0) return 0;
    // Rounds up to started blocks: with 30 s per block, 1048586 bytes give 30 s and one byte more
    // gives 60 s. The product is formed in 64 bits and capped before the narrowing cast.
    const int64_t blocks = (fileSize + MEGA_BYTE - 1) / MEGA_BYTE;
    return static_cast<int32_t>(std::min<int64_t>(blocks * BlockTimeout, INT32_MAX));
}

// The order decides: a time-out wins over any status that also arrived, and what fits no other
// case is a broken connection. It does not return None, so it is meant for requests that have
// failed.
HttpDownload::Failure HttpDownload::KindOf(const engine::WebRequest& request) {
    if (request.isTimeout()) return Failure::Timeout;
    if (request.isHttpError()) return Failure::Status;
    // It ended on a redirect (a loop, or one to a scheme never spoken): the server's fault.
    if (request.responseCode() >= 300 && request.responseCode() < 400) return Failure::WrongAnswer;
    if (request.error() == engine::WebRequest::kNotHttpError) return Failure::WrongAnswer;
    if (request.result() == engine::WebRequestResult::DataProcessingError) return Failure::WrongAnswer;
    return Failure::Connection;
}

engine::Routine HttpDownload::Start(std::string url, std::string destFolder, BundleVersion::BundleCRC entry,
                                    CompleteCallback onComplete) {
    m_Progress = 0;
    m_IsStop = false;
    m_IsDone = false;
    m_Error.clear();
    m_Failure = Failure::None;
    bool failed = false;  // reported through ErrorDelegate
    // The fields are set before the delegate runs because it reads the reason from the worker. The
    // local flag later keeps onComplete from running for the same attempt.
    auto fail = [&](std::string error, Failure kind) {
        failed = true;
        m_Error = std::move(error);
        m_Failure = kind;
        if (ErrorDelegate) ErrorDelegate(entry, *this);
    };

    // Both names stay inside the folder, also through links that lie on the way.
    const std::optional<std::string> finalAt = zynative::ResolveInside(destFolder, entry.bundleName);
    const std::optional<std::string> tempAt = zynative::ResolveInside(destFolder, entry.bundleName + kTempSuffix);
    if (!finalAt || !tempAt) {
        engine::Debug::LogError("Download: refused file name \"" + entry.bundleName + "\"");
        fail("refused file name", Failure::Refused);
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
            // "r+b" opens an existing partial file without emptying it, so its bytes can be
            // resumed. "w+b" is the fallback that creates the file.
            target->file = std::fopen(tempPath.c_str(), "r+b");
            if (!target->file) target->file = std::fopen(tempPath.c_str(), "w+b");
            int64_t length = target->file ? engine::Files::Size(tempPath) : -1;
            if (!target->file) {
                // Copied at once, because the logging below may change errno.
                const int error = errno;
                engine::Debug::LogError(engine::Format("Download: cannot open {0}: {1}", tempPath, std::strerror(error)));
                target->writeError = error;
                fail(target->DiskFull() ? target->WriteErrorText() : "cannot open " + tempPath,
                     target->DiskFull() ? Failure::DiskFull : Failure::WriteError);
            } else if (length > size) {
                // More bytes than the listed size cannot be the beginning of the wanted file, so
                // they are not resumed.
                target->Restart();
            } else if (length > 0 && !SeedCrc(target->file, length, target->crc)) {
                target->Restart();
            } else {
                target->length = length;
            }
            if (!failed && target->length == size) {
                m_Progress = 1;  // whole from an earlier run: checked below like a new one
            } else if (!failed) {
                // Taken before the request, since target->length moves on as bytes arrive. With
                // 400 of 1000 bytes on disk the header reads "bytes=400-1000"; the end is one past
                // the last byte, which HTTP lets a server cut to the real end.
                const int64_t from = target->length;
                auto handler = std::make_shared<CustomDonwload>(m_downloadBuffer, target, from);
                // The guard ends with this block, so the request is disposed before the file is
                // closed, checked and renamed below.
                RequestGuard guard{engine::WebRequest::Get(url, handler)};
                auto& req = *guard.request;
                // A slow line that keeps delivering is not cut off at the listed time.
                req.SetTimeout(TimeoutFor(size));
                req.SetTimeoutGrace(BlockTimeout);
                if (from > 0) req.SetRequestHeader("Range", engine::Format("bytes={0}-{1}", from, size));
                // A weak link lets Abort and the destructor reach the transfer without keeping it
                // alive.
                m_Request = guard.request;
                co_await req.SendWebRequest();
                m_Request.reset();
                std::string error;
                Failure kind = Failure::None;
                // Write errors and refused answers are asked first, so they keep their own text
                // and kind even when the request reports an error as well.
                if (target->writeFailed) {
                    engine::Debug::LogError(engine::Format("Download: cannot write {0}: {1}", tempPath,
                                                           std::strerror(target->writeError)));
                    error = target->WriteErrorText();
                    kind = target->DiskFull() ? Failure::DiskFull : Failure::WriteError;
                } else if (!handler->Refusal().empty()) {
                    engine::Debug::LogError(engine::Format("Download: {0}: {1}", handler->Refusal(), url));
                    error = handler->Refusal();
                    kind = Failure::WrongAnswer;
                } else if (m_IsStop || req.isNetworkError() || req.isHttpError() ||
                           req.result() == engine::WebRequestResult::DataProcessingError) {
                    error = req.error().empty() ? std::string("Request aborted") : req.error();
                    kind = KindOf(req);
                } else if (!handler->Discarded() && target->length != size) {
                    // A whole answer that ended early is no file; a part that did is kept to resume.
                    error = engine::Format("the answer ended after {0} of {1} bytes", target->length, size);
                    engine::Debug::LogError(engine::Format("Download: {0}: {1}", error, url));
                    kind = handler->WholeAnswer() ? Failure::WrongAnswer : Failure::Connection;
                    if (handler->WholeAnswer()) target->Restart();
                }
                m_Progress = req.downloadProgress();
                // Does the work of fail() by hand, because the request has to be aborted after the
                // fields are set and before the delegate is told.
                if (kind != Failure::None) {
                    failed = true;
                    m_Error = std::move(error);
                    m_Failure = kind;
                    req.Abort();
                    if (ErrorDelegate) ErrorDelegate(entry, *this);
                }
            }
            // Close() stands last, so it is called here only for a file of the full listed size.
            // If closing fails with a write error, the branch further down reports it.
            if (!failed && target->length == size && !target->writeFailed && target->Close()) {
                if (target->crc == entry.CRC) {
                    if (!engine::Files::Rename(tempPath, finalPath)) {
                        engine::Debug::LogError("Download: cannot move " + tempPath + " into place");
                        fail("Cannot move the file into place", Failure::WriteError);
                    } else {
                        // The request's own progress may be below 1 although the file is complete.
                        // Without this, onComplete would not run.
                        m_Progress = std::max(m_Progress, 1.0f);
                    }
                } else {
                    engine::Debug::LogError(engine::Format("Download: {0} has CRC {1}, the list says {2}",
                                                           entry.bundleName, target->crc, entry.CRC));
                    // A wrong CRC is not reported as a failure here. The bytes are deleted and
                    // `failed` stays false, so onComplete still runs if the progress reached 1,
                    // and its receiver has to check the file itself.
                    engine::Files::Delete(tempPath);
                }
            } else if (target->writeFailed) {
                // A full disk is a failed download, not a bad checksum: the player reads which.
                if (!failed) {
                    engine::Debug::LogError(engine::Format("Download: cannot write {0}: {1}", tempPath,
                                                           std::strerror(target->writeError)));
                    fail(target->WriteErrorText(), target->DiskFull() ? Failure::DiskFull : Failure::WriteError);
                }
                // After a write error the partial file goes and the next attempt starts from 0,
                // unlike after a broken connection, where it stays to be resumed.
                target.reset();
                engine::Files::Delete(tempPath);
            }
        }
    }
    // Set before onComplete, which therefore finds the worker done. ErrorDelegate is called
    // earlier, when this flag may still be false.
    m_IsDone = true;
    // A failure was reported once already; its error body is no file to check.
    if (m_Progress >= 1 && onComplete && !failed) onComplete(entry);
}

// `result` is held by reference across the wait, so the caller's vector must outlive the routine.
// It is written only on success.
engine::Routine HttpDownload::Start(std::string url, std::string destPath, std::vector<uint8_t>& result) {
    m_IsDone = false;
    m_Error.clear();
    m_Failure = Failure::None;
    CheckPathExist(destPath);
    if (m_Resume.url != url) m_Resume = {};
    const size_t from = m_Resume.bytes.size();
    RequestGuard guard{engine::WebRequest::Get(url)};
    auto& req = *guard.request;
    req.SetTimeout(MemoryFetchTimeout);
    // What an earlier try fetched is kept: this one asks only for the rest.
    if (from > 0) req.SetRequestHeader("Range", engine::Format("bytes={0}-", from));
    m_Request = guard.request;
    co_await req.SendWebRequest();
    m_Request.reset();
    auto* buffer = static_cast<engine::DownloadHandlerBuffer*>(req.downloadHandler());
    // Taken before the outcome is known, because a failed try's bytes may be worth keeping too.
    std::vector<uint8_t> body = buffer ? buffer->TakeData() : std::vector<uint8_t>{};
    // The rest of the kept bytes (a part that continues them) or the whole body again.
    const long code = req.responseCode();
    bool continues = false;
    if (code == 206 && from > 0) {
        const std::string range = req.GetResponseHeader("Content-Range");
        const size_t sp = range.find(' ');
        continues = sp != std::string::npos && std::atoll(range.c_str() + sp + 1) == static_cast<long long>(from);
    }
    const bool failed = req.isNetworkError() || req.isHttpError() ||
                        req.result() == engine::WebRequestResult::DataProcessingError;
    // A plain 200 to a range request is a success as well: its body is the whole file and replaces
    // the kept bytes.
    m_IsDone = !failed && (code != 206 || continues);
    if (m_IsDone) {
        if (continues) {
            m_Resume.bytes.insert(m_Resume.bytes.end(), body.begin(), body.end());
            result = std::move(m_Resume.bytes);
        } else {
            result = std::move(body);
        }
        m_Resume = {};
        co_return;
    }
    m_Error = failed ? req.error() : "the range \"" + req.GetResponseHeader("Content-Range") + "\" does not continue";
    m_Failure = failed ? KindOf(req) : Failure::WrongAnswer;
    engine::Debug::LogError(engine::Format("{0}: {1}", url, m_Error));
    // Bytes of the file itself are kept for the next try; an error page, a refused
    // range or a part that does not continue them start it from 0.
    if (code == 200 || continues) {
        m_Resume.url = url;
        // A 200 body starts at byte 0, so older bytes must go first or they would be doubled. A
        // continuing part is appended: 500 kept and 200 received make the next try ask from 700.
        if (code == 200) m_Resume.bytes.clear();
        m_Resume.bytes.insert(m_Resume.bytes.end(), body.begin(), body.end());
    } else if (code != 0) {
        // Code 0 means no answer came, which says nothing against the kept bytes, so that case
        // skips this reset.
        m_Resume = {};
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
        // The count is tested after the attempt, so a retryTimes of 0 or less still makes one.
        // With 3 tries and a time-out of 5 s, a silent server can delay the callback by about 15
        // s.
        if (tries >= retryTimes || !failed) {
            if (callback) callback(*request, !failed);
            request->Dispose();
            co_return;
        }
        request->Dispose();
    }
}
