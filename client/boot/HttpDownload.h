#pragma once
// The client's HTTP downloads: the download worker of the patcher and the static
// retrying GET that the setup step uses for the redirect list and the setup text.
//
//   HttpDownload worker;                                    // idle: IsDone()
//   patcher->StartRoutine(worker.Start(url, dataDir, entry, onComplete));
//   std::vector<uint8_t> bytes;
//   co_await worker.Start(versionUrl, dataDir + "version", bytes);   // memory fetch
//   co_await HttpDownload::Start(url, 3, 5, [&](engine::WebRequest& req, bool ok) { ... });
//
// A file download never writes the bundle's own file: it writes "<name>.download"
// beside it, resumes that file with a range when it is partial, and renames it into
// place only once it has the listed size and CRC; one that does not is deleted. So
// a half-written or wrong file never stands under a bundle's name, and the old
// bundle stays usable until its replacement is whole. The bytes reach that file as
// they arrive (within a receive buffer and 100 ms), so a process killed mid-download
// resumes after them on its next start. A file that already has its listed size is
// not requested at all; the completion callback checks it in place. Names that are
// not relative paths of plain segments are refused as a failure, with no request.
// A download's time-out (30 s per started MEGA_BYTE) grows while bytes keep coming:
// it fails once that time has passed and nothing came for BlockTimeout seconds, so a
// line slower than the listed time still finishes, even from a server that ignores
// ranges (where bytes kept from a failed try could not shorten the next one).
//
// The memory fetch keeps what a failed try received (of the file itself, not of an
// error page) and the next fetch of the same URL asks only for the rest
// ("Range: bytes=N-"), so tries of a fixed time-out add up on a slow line.
//
// A worker outlives its routines: its owner stops them before it dies.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/boot/BundleVersion.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

class HttpDownload {
public:
    // 1,048,586: the receive buffer, the time-out block and, in the patcher, the big-file limit.
    static constexpr int32_t MEGA_BYTE = 1048586;
    static constexpr size_t kPoolCapacity = 8388688;
    static constexpr const char* kTempSuffix = ".download";

    // Seconds of the memory fetch's time-out, and per started MEGA_BYTE of a file
    // download's (and its grace while bytes keep coming); tests shorten them.
    static inline int32_t MemoryFetchTimeout = 15;
    static inline int32_t BlockTimeout = 30;

    // What made the last download or fetch fail, for the player's text (Error() is the log's).
    enum class Failure {
        None,
        Timeout,      // the time-out passed
        Status,       // an HTTP error status
        Connection,   // no answer, or the connection broke
        WrongAnswer,  // an answer that cannot be the file (a web page, another length, not HTTP)
        DiskFull,
        WriteError,   // the file could not be written or moved into place
        Refused,      // a file name that leaves the data folder
        Checksum,     // the file arrived whole but its CRC is not the listed one (the patcher's check)
    };
    static Failure KindOf(const engine::WebRequest& request);

    using CompleteCallback = std::function<void(const BundleVersion::BundleCRC& entry)>;
    using FailureCallback = std::function<void(const BundleVersion::BundleCRC& entry, HttpDownload& worker)>;
    // The finished request (body in memory, or its error text) and whether it succeeded.
    using RequestCallback = std::function<void(engine::WebRequest& request, bool success)>;

    // Called when a file download fails; the patcher sets it before its downloads.
    static inline FailureCallback ErrorDelegate;

    HttpDownload();
    ~HttpDownload();
    HttpDownload(const HttpDownload&) = delete;
    HttpDownload& operator=(const HttpDownload&) = delete;

    // File download of `entry` into destFolder (ends in "/") + entry.bundleName.
    // The callback runs once Progress() reached 1, unless the download reported a
    // failure: each attempt is one failure or one completion, never both. A write
    // that fails is a failure whose Error() says so ("The disk is full").
    engine::Routine Start(std::string url, std::string destFolder, BundleVersion::BundleCRC entry,
                          CompleteCallback onComplete);
    // Memory fetch with a time-out of MemoryFetchTimeout (15 s); on success `result`
    // takes the body. The folder of destPath is made; the file itself is the caller's.
    engine::Routine Start(std::string url, std::string destPath, std::vector<uint8_t>& result);
    // A routine: GET `url` with a time-out of `timeout` seconds, again at once on an
    // HTTP error status or a network error until `retryTimes` attempts are used
    // (at least one is made), then the callback once with the last request, which is
    // released afterwards. An empty URL is requested as "empty error address".
    static engine::Routine Start(std::string url, int32_t retryTimes, int32_t timeout, RequestCallback callback);

    // Stops the worker: IsStop and IsDone set, Error emptied; a running request ends.
    void Abort();
    // Makes the folder that `path` names as its parent; false when it cannot.
    static bool CheckPathExist(const std::string& path);
    // BlockTimeout (30 s) per started block of MEGA_BYTE bytes of the size.
    static int32_t TimeoutFor(int64_t fileSize);

    float Progress() const { return m_Progress; }
    bool IsStop() const { return m_IsStop; }
    bool IsDone() const { return m_IsDone; }
    const std::string& Error() const { return m_Error; }
    Failure LastFailure() const { return m_Failure; }
    // Made on first use; no file download gathers in it any more, their bytes go to
    // the file as they arrive.
    std::vector<uint8_t>& MemoryPool();

private:
    std::shared_ptr<std::vector<uint8_t>> m_downloadBuffer;
    std::shared_ptr<std::vector<uint8_t>> _memoryPool;
    std::weak_ptr<engine::WebRequest> m_Request;
    float m_Progress = 0;
    bool m_IsStop = false;
    bool m_IsDone = true;
    std::string m_Error;
    Failure m_Failure = Failure::None;
    // The memory fetch's bytes kept from a failed try of `url`.
    struct Resume {
        std::string url;
        std::vector<uint8_t> bytes;
    } m_Resume;
};
