#pragma once
// The data handler of one file download of a download worker. It takes the body on
// the transfer's own thread as it arrives: chunks gather in the worker's receive
// buffer and reach the file once it is full or its first byte has waited 100 ms, so
// a process killed mid-download leaves on disk all but the last moment of what
// arrived, and the next start resumes after it. The file is the download's temporary
// file; the handler keeps its length and the CRC-32 of what it holds, so the worker
// can check it against the version list without reading it again.
//
// What it does with the response, before any data:
//   an HTTP error status (400 and up): the body is dropped, the file is left as it was
//   an answer that cannot be the file: refused, the file left as it was. That is an
//     HTML page, a whole answer (200) whose length is not the listed size, and a part
//     (206) whose length or total does not fit the listed size
//   200 to a request that asked for a range: the server sends the whole file, so the
//     file restarts from 0 instead of growing by a second copy
//   206 whose range does not start where the file ends: refused, and the file restarts
//     from 0 on the next try
// A body that would make the file longer than its listed size is refused too, and the
// file restarts. The worker reads Refusal() and the target once the request is over.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/DownloadHandler.h"

class CustomDonwload : public engine::DownloadHandlerScript {
public:
    // The open destination file of one download, shared by the worker and its handler.
    // While the request runs only the transfer thread touches it.
    struct Target {
        std::FILE* file = nullptr;
        int64_t length = 0;   // bytes in the file
        uint32_t crc = 0;     // CRC-32 of those bytes
        int64_t limit = 0;    // the listed size
        bool writeFailed = false;
        int writeError = 0;   // errno of the first failed write
        ~Target();
        // Empties the file; false when it cannot.
        bool Restart();
        // Writes at the end of what it holds, straight to the file (no buffer of the
        // C library in between, so the bytes are the system's once this returns).
        bool Write(const uint8_t* data, size_t size);
        // Closes the file; false (writeFailed) when the last bytes did not reach it.
        bool Close();
        // What the log reads for a failed write ("The disk is full").
        std::string WriteErrorText() const;
        bool DiskFull() const;
    };

    CustomDonwload(std::shared_ptr<std::vector<uint8_t>> buffer, std::shared_ptr<Target> target, int64_t rangeStart);

    bool TakesBodyOnTransferThread() const override { return true; }
    // After the request: why the answer was refused; empty when it was not.
    const std::string& Refusal() const { return m_Refusal; }
    // After the request: the answer was the whole file (200), not a part of it.
    bool WholeAnswer() const { return m_Whole; }
    bool Discarded() const { return m_Discard; }

protected:
    void ReceiveResponse(const engine::WebRequest& request) override;
    bool ReceiveData(const uint8_t* data, int dataLength) override;
    bool TransferResponse(const engine::TransferHead& head) override;
    bool TransferData(const uint8_t* data, size_t length) override;

private:
    bool Refuse(std::string why, bool restart);

    std::shared_ptr<Target> m_fileStream;
    int64_t m_RangeStart;
    // Transfer thread until the request is over.
    bool m_Discard = false;
    bool m_Whole = false;
    std::string m_Refusal;
};
