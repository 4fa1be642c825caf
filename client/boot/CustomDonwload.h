#pragma once
// The data handler of one file download of a download worker: chunks arrive in
// the worker's receive buffer, gather in its memory pool and reach the file in
// large writes. The file is the download's temporary file; the handler keeps its
// length and the CRC-32 of what it holds, so the worker can check it against the
// version list without reading it again.
//
// What it does with the response, before any data:
//   an HTTP error status (400 and up): the body is dropped, the file is left as it was
//   200 to a request that asked for a range: the server sends the whole file, so the
//     file restarts from 0 instead of growing by a second copy
//   206 whose range does not start where the file ends: refused (the download fails
//     and the file restarts from 0 on the next try)
// A body that would make the file longer than its listed size is refused too.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/DownloadHandler.h"

class CustomDonwload : public engine::DownloadHandlerScript {
public:
    // The open destination file of one download, shared by the worker and its handler.
    struct Target {
        std::FILE* file = nullptr;
        int64_t length = 0;   // bytes in the file (not counting the pool)
        uint32_t crc = 0;     // CRC-32 of those bytes
        int64_t limit = 0;    // the listed size
        bool writeFailed = false;
        int writeError = 0;   // errno of the first failed write
        ~Target();
        // Empties the file; false when it cannot.
        bool Restart();
        bool Write(const uint8_t* data, size_t size);
        // Flushes and closes the file; false (writeFailed) when the last bytes did not reach it.
        bool Close();
        // What a player reads for a failed write: a full disk says so.
        std::string WriteErrorText() const;
    };

    CustomDonwload(std::shared_ptr<std::vector<uint8_t>> buffer, std::shared_ptr<std::vector<uint8_t>> pool,
                   std::shared_ptr<Target> target, int64_t rangeStart);

    // Writes what the pool holds to the file; false when the file refused it.
    bool FlushPool();
    bool discarding() const { return m_Discard; }

protected:
    void ReceiveResponse(const engine::WebRequest& request) override;
    bool ReceiveData(const uint8_t* data, int dataLength) override;
    void CompleteContent() override;

private:
    std::shared_ptr<std::vector<uint8_t>> m_poolStream;
    std::shared_ptr<Target> m_fileStream;
    int64_t m_RangeStart;
    bool m_Discard = false;
    bool m_Refuse = false;
};
