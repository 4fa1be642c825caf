/*
 * Writes the body of one download to its file while keeping the file's length and running CRC-32
 * in step with the bytes on disk. The response head is judged first: it lets the body in, has it
 * dropped, or refuses it with a reason, and may empty the file. Each chunk is then checked against
 * the listed size and written at the offset given by the length. These steps run on the transfer
 * thread and share the target with the worker, which reads the outcome after the request.
 */
#include "client/boot/CustomDonwload.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Crc32.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/web/WebRequest.h"

CustomDonwload::Target::~Target() {
    if (file) std::fclose(file);
}

namespace {
// Keeps the errno of the first failure only, since a later one may be a mere consequence. Call it
// before anything else can change errno.
bool Failed(CustomDonwload::Target& t) {
    if (!t.writeFailed) t.writeError = errno;
    t.writeFailed = true;
    return false;
}

// Only `s` is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

// No seek is needed after the cut, as Write takes its offset from `length`. An earlier write
// failure stays recorded, and Write goes on refusing after it.
bool CustomDonwload::Target::Restart() {
    if (!file) return false;
    if (::ftruncate(::fileno(file), 0) != 0) return Failed(*this);
    length = 0;
    crc = 0;
    return true;
}

bool CustomDonwload::Target::Close() {
    if (!file) return !writeFailed;
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    // fclose gives up the stream even when it fails, so the pointer is cleared either way; this
    // also keeps the destructor from closing it twice.
    file = nullptr;
    if (!closed) Failed(*this);
    return closed && !writeFailed;
}

bool CustomDonwload::Target::DiskFull() const { return writeError == ENOSPC || writeError == EDQUOT; }

std::string CustomDonwload::Target::WriteErrorText() const {
    if (DiskFull()) return "The disk is full";
    // EIO stands in when the failing call left no errno, so the text never reads as success.
    return std::string("Cannot write the file: ") + std::strerror(writeError != 0 ? writeError : EIO);
}

bool CustomDonwload::Target::Write(const uint8_t* data, size_t size) {
    if (!file || writeFailed) return false;
    const int fd = ::fileno(file);
    size_t done = 0;
    while (done < size) {
        errno = 0;
        // One call may take less than asked. With length 1000 and a chunk of 300 of which 100 are
        // taken, the next call writes the other 200 at offset 1100.
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(length) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; it is treated as a full disk, which also ends
            // the loop instead of spinning.
            if (n == 0) errno = ENOSPC;
            // What did reach the file stays counted, so the next try resumes after it.
            crc = engine::Crc32(crc, data, done);
            length += static_cast<int64_t>(done);
            return Failed(*this);
        }
        done += static_cast<size_t>(n);
    }
    crc = engine::Crc32(crc, data, size);
    length += static_cast<int64_t>(size);
    return true;
}

CustomDonwload::CustomDonwload(std::shared_ptr<std::vector<uint8_t>> buffer, std::shared_ptr<Target> target,
                               int64_t rangeStart)
    : DownloadHandlerScript(std::move(buffer)), m_fileStream(std::move(target)), m_RangeStart(rangeStart) {}

// Always returns false, so a caller can record the reason and reject the answer in one return
// statement. `restart` is for cases where the bytes already held can no longer be relied on.
bool CustomDonwload::Refuse(std::string why, bool restart) {
    m_Refusal = std::move(why);
    if (restart) m_fileStream->Restart();
    return false;
}

// Transfer thread.
bool CustomDonwload::TransferResponse(const engine::TransferHead& head) {
    const long code = head.code;
    if (code >= 400) {
        m_Discard = true;  // an error page is no part of the file
        return true;
    }
    const int64_t size = m_fileStream->limit;
    const std::string type = head.Header("Content-Type");
    if (StartsWithNoCase(type, "text/html"))
        return Refuse(engine::Format("the answer is a web page ({0}), not the file", type), false);
    // With 1000 bytes held of a listed 5000, the fitting head is "bytes 1000-4999/5000" with a
    // content length of 4000.
    if (code == 206) {
        // "bytes first-last/total"
        const std::string range = head.Header("Content-Range");
        const size_t sp = range.find(' ');
        const size_t slash = range.find('/');
        // A header without a space gives -1, which matches no real start, so a missing range is
        // refused too.
        const long long first = sp == std::string::npos ? -1 : std::atoll(range.c_str() + sp + 1);
        if (first != m_RangeStart)
            return Refuse(engine::Format("the range \"{0}\" does not continue the file at {1}", range, m_RangeStart),
                          true);
        // A total of "*" means the server does not state the size, so there is nothing to compare.
        if (slash != std::string::npos && range.compare(slash + 1, std::string::npos, "*") != 0 &&
            std::atoll(range.c_str() + slash + 1) != size)
            return Refuse(engine::Format("the range \"{0}\" is of a file of another size than {1}", range, size), true);
        // A negative content length means it is unknown; TransferData's size check still bounds
        // such a body.
        if (head.contentLength >= 0 && head.contentLength != size - m_RangeStart)
            return Refuse(engine::Format("the part is {0} bytes, the file has {1} left", head.contentLength,
                                         size - m_RangeStart),
                          false);
        return true;
    }
    if (head.contentLength >= 0 && head.contentLength != size)
        return Refuse(engine::Format("the answer is {0} bytes, the file has {1}", head.contentLength, size), false);
    if (code == 200) {
        m_Whole = true;
        // Asked for a range, sent the whole file: it starts again from its first byte.
        if (m_RangeStart > 0 && !m_fileStream->Restart()) return Refuse(m_fileStream->WriteErrorText(), false);
    }
    return true;
}

// Transfer thread.
bool CustomDonwload::TransferData(const uint8_t* data, size_t length) {
    if (!data || length == 0) return false;
    if (m_Discard) return true;
    // Tested before writing, so no byte past the limit reaches the file: with 4900 held of 5000, a
    // chunk of 200 is refused whole and the file emptied.
    if (m_fileStream->length + static_cast<int64_t>(length) > m_fileStream->limit)
        return Refuse(engine::Format("the body is longer than the listed {0} bytes", m_fileStream->limit), true);
    return m_fileStream->Write(data, length);
}

// Only logs; the file was already restarted in TransferResponse.
void CustomDonwload::ReceiveResponse(const engine::WebRequest& request) {
    if (m_RangeStart > 0 && request.responseCode() == 200)
        engine::Debug::LogWarning("Download: the server sent the whole file instead of a range: " + request.url());
}

// The body comes on the transfer thread (TransferData), never here.
bool CustomDonwload::ReceiveData(const uint8_t*, int) { return false; }
