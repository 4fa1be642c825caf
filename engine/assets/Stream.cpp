/*
 * Implements byte streams over a file descriptor and over a byte vector, with shared helpers built
 * on the virtual Read and Write. FileStream keeps its own position and passes it to pread and
 * pwrite, so the kernel's file offset plays no part. Its reads go either straight to the caller's
 * buffer or through an aligned window that Refill loads and WindowAt hands out in pieces. Read
 * calls return a byte count, 0 at the end and -1 on failure.
 */
#include "engine/assets/Stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace engine {

// Gives 0 to 255, or -1 for both the end of the stream and an error.
int Stream::ReadByte() {
    uint8_t b;
    return Read(&b, 0, 1) == 1 ? b : -1;
}

bool Stream::WriteByte(uint8_t value) { return Write(&value, 0, 1); }

// Loops because one Read may return fewer bytes than asked. On false, the bytes already read stay
// in the buffer and the position has moved past them.
bool Stream::ReadExactly(uint8_t* buffer, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        int64_t n = Read(buffer, done, count - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// --- FileStream ----------------------------------------------------------------

std::unique_ptr<FileStream> FileStream::Open(const std::string& path, FileMode mode, FileAccess access,
                                             std::string* error) {
    std::unique_ptr<FileStream> fs(new FileStream());
    if (!fs->OpenFile(path, mode, access, error)) return nullptr;
    return fs;
}

bool FileStream::OpenFile(const std::string& path, FileMode mode, FileAccess access, std::string* error) {
    int flags = access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
    switch (mode) {
        case FileMode::CreateNew: flags |= O_CREAT | O_EXCL; break;
        case FileMode::Create: flags |= O_CREAT | O_TRUNC; break;
        case FileMode::Open: break;
        case FileMode::OpenOrCreate: flags |= O_CREAT; break;
        case FileMode::Truncate: flags |= O_TRUNC; break;
        case FileMode::Append: flags |= O_CREAT; break;
    }
    // Read access goes only with modes that neither truncate nor append nor demand a new file. The
    // test comes before open, so a refused combination leaves the disk untouched.
    if (access == FileAccess::Read && mode != FileMode::Open && mode != FileMode::OpenOrCreate) {
        if (error) *error = "Combining FileMode and FileAccess is invalid: " + path;
        return false;
    }
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) {
            if (errno == ENOENT) *error = "Could not find file \"" + path + "\"";
            else if (errno == EACCES) *error = "Access to the path \"" + path + "\" is denied.";
            else *error = "Could not open \"" + path + "\": " + std::strerror(errno);
        }
        return false;
    }
    struct stat st;
    // Opening a directory read-only succeeds on POSIX, so directories have to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (error) *error = "Could not open \"" + path + "\": not a file";
        ::close(fd);
        return false;
    }
    // The members are set only after every check has passed; on the failure paths the descriptor
    // is already closed and the stream unchanged.
    m_Fd = fd;
    m_Access = access;
    m_Path = path;
    m_Append = mode == FileMode::Append;
    m_Position = m_Append ? st.st_size : 0;
    return true;
}

namespace {

// pread of the whole range, looping over short reads; -1 on an error before any byte.
int64_t PReadAll(int fd, int64_t position, uint8_t* out, int64_t count) {
    int64_t done = 0;
    while (done < count) {
        ssize_t n = ::pread(fd, out + done, static_cast<size_t>(count - done), position + done);
        // A signal only restarts the read. Another error after some bytes reports those bytes,
        // leaving the error to show up on a later call.
        if (n < 0) {
            if (errno == EINTR) continue;
            return done > 0 ? done : -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

}  // namespace

// The window comes from the aligned operator new[], so it must be freed by the aligned delete with
// the same alignment.
void FileStream::FreeWindow::operator()(uint8_t* p) const { ::operator delete[](p, std::align_val_t(kLine)); }

FileStream::~FileStream() { Close(); }

// Can be called repeatedly: the descriptor becomes -1 after the first close, and the destructor
// calls this too.
void FileStream::Close() {
    m_Window.reset();
    m_WindowStart = m_WindowSize = 0;
    if (m_Fd >= 0) ::close(m_Fd);
    m_Fd = -1;
}

bool FileStream::Refill(int64_t position) {
    if (!m_Window) m_Window.reset(static_cast<uint8_t*>(::operator new[](kWindow, std::align_val_t(kLine))));
    // A reader that runs off the end of a whole window reads front to back: the
    // device may read further ahead (once is enough for the open file).
    if (!m_Advised && m_WindowSize == kWindow && position >= m_WindowStart + kWindow &&
        position < m_WindowStart + 2 * kWindow) {
        ::posix_fadvise(m_Fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        m_Advised = true;
    }
    // Rounds down to the start of a line, which needs kLine to be a power of two. With 4096-byte
    // lines, position 5000 would load from 4096.
    m_WindowStart = position & ~(kLine - 1);
    const int64_t got = PReadAll(m_Fd, m_WindowStart, m_Window.get(), kWindow);
    // A failed read leaves an empty window, so old bytes are not served under the new start and
    // the next request refills.
    m_WindowSize = std::max<int64_t>(got, 0);
    return got >= 0;
}

// Points src into the window and returns how many bytes lie there, up to count; ahead is what
// remains after them. With a window of 8192 bytes from 4096, position 5000 and count 100 give
// offset 904, n 100 and ahead 7188. The pointer holds only until the window is refilled or closed.
int64_t FileStream::WindowAt(int64_t position, int64_t count, const uint8_t*& src, int64_t& ahead) {
    src = nullptr;
    ahead = 0;
    if (!Windowed() || position < 0 || count < 0) return -1;
    // A position at the end of the file lies outside the window, so each such request reads the
    // file again.
    if ((position < m_WindowStart || position >= m_WindowStart + m_WindowSize) && !Refill(position)) return -1;
    const int64_t at = position - m_WindowStart;
    if (at >= m_WindowSize) return 0;  // at or past the end
    const int64_t n = std::min(count, m_WindowSize - at);
    src = m_Window.get() + at;
    ahead = m_WindowSize - at - n;
    return n;
}

// Reads at an explicit position and leaves m_Position alone; Read does the advancing.
int64_t FileStream::ReadAt(int64_t position, uint8_t* out, int64_t count) {
    if (m_Fd < 0 || count < 0 || position < 0) return -1;
    // A long read whose bytes sit at the same place in their lines as the file's goes
    // straight to the caller; any other goes through the window, which the kernel
    // fills several times faster than a skewed buffer of the caller's.
    if (!Windowed() || (count >= kWindow && ((reinterpret_cast<uintptr_t>(out) - static_cast<uint64_t>(position)) &
                                              static_cast<uint64_t>(kLine - 1)) == 0))
        return PReadAll(m_Fd, position, out, count);
    return ReadWindowed(position, count, [out](const uint8_t* src, int64_t at, int64_t n, int64_t) {
        std::memcpy(out + at, src, static_cast<size_t>(n));
    });
}

int64_t FileStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!CanRead() || !buffer || offset < 0 || count < 0) return -1;
    int64_t n = ReadAt(m_Position, buffer + offset, count);
    if (n > 0) m_Position += n;
    return n;
}

bool FileStream::Write(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!CanWrite() || (!buffer && count > 0) || offset < 0 || count < 0) return false;
    // The file is not opened with O_APPEND, so each write moves to the current end itself, even
    // after a Seek backwards.
    if (m_Append) m_Position = std::max(m_Position, Length());
    int64_t done = 0;
    while (done < count) {
        ssize_t n = ::pwrite(m_Fd, buffer + offset + done, static_cast<size_t>(count - done), m_Position + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Counts the bytes that did reach the file, so after a failure the position shows
            // where writing stopped.
            m_Position += done;
            return false;
        }
        done += n;
    }
    m_Position += done;
    return true;
}

// A position past the end is accepted; a negative result is refused and the position kept. From
// the end of a 10-byte file, offset -4 gives 6.
int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    if (m_Fd < 0) return -1;
    int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? m_Position : Length();
    int64_t p = base + offset;
    if (p < 0) return -1;
    m_Position = p;
    return p;
}

int64_t FileStream::Length() const {
    if (m_Fd < 0) return -1;
    struct stat st;
    return ::fstat(m_Fd, &st) == 0 ? st.st_size : -1;
}

// Growing fills with zeros. Shrinking pulls the position back to the new end, so the next write
// leaves no gap.
bool FileStream::SetLength(int64_t length) {
    if (!CanWrite() || length < 0) return false;
    if (::ftruncate(m_Fd, length) != 0) return false;
    if (m_Position > length) m_Position = length;
    return true;
}

// A read-only stream has nothing to write out. EINVAL means the descriptor does not support
// syncing and counts as success; errno is consulted only after fdatasync has failed.
bool FileStream::Flush() { return m_Fd >= 0 && (m_Access == FileAccess::Read || ::fdatasync(m_Fd) == 0 || errno == EINVAL); }

// --- MemoryStream ---------------------------------------------------------------

int64_t MemoryStream::Read(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!buffer || offset < 0 || count < 0) return -1;
    int64_t len = Length();
    // Seek can leave the position past the end, so this test also keeps the length below from
    // going negative.
    if (m_Position >= len) return 0;
    int64_t n = std::min(count, len - m_Position);
    std::memcpy(buffer + offset, m_Bytes.data() + m_Position, static_cast<size_t>(n));
    m_Position += n;
    return n;
}

bool MemoryStream::Write(uint8_t* buffer, int64_t offset, int64_t count) {
    if (!m_Writable || offset < 0 || count < 0 || (!buffer && count > 0)) return false;
    // Grows the vector to hold the write, zero-filling any gap: with length 4, position 6 and
    // count 2, the length becomes 8 and bytes 4 and 5 are zero.
    if (m_Position + count > Length()) m_Bytes.resize(static_cast<size_t>(m_Position + count));
    if (count > 0) std::memcpy(m_Bytes.data() + m_Position, buffer + offset, static_cast<size_t>(count));
    m_Position += count;
    return true;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? m_Position : Length();
    if (base + offset < 0) return -1;
    return m_Position = base + offset;
}

bool MemoryStream::SetLength(int64_t length) {
    if (!m_Writable || length < 0) return false;
    // New bytes are zero, and the position is then clamped to the new length.
    m_Bytes.resize(static_cast<size_t>(length));
    m_Position = std::min(m_Position, length);
    return true;
}

}  // namespace engine
