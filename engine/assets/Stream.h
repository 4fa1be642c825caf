#pragma once
// Byte streams: the file stream bundles and caches are read through, and a
// memory stream. Failures return false / 0 / -1 and never throw.
//
//   auto fs = engine::FileStream::Open(path, FileMode::Open, FileAccess::Read, &error);
//   if (!fs) Debug::LogError(error);          // "Could not find file ..." and the like
//   fs->Seek(16, SeekOrigin::Begin);
//   int64_t n = fs->Read(buf, 0, 4096);      // may return fewer bytes at the end
//
// A file opened for reading only is read through a window of the file that one
// pread fills (bundles are read in many small reads); one read front to back asks
// the device to read ahead. Nothing is mapped: a file cut or rewritten by someone
// else while it is open gives short reads or changed bytes, which the archive's
// checks refuse, never a fault.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };
enum class FileMode { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };

class Stream {
public:
    virtual ~Stream() = default;
    // Reads up to `count` bytes into buffer[offset..]; the number read (0 at the end, -1 on error).
    virtual int64_t Read(uint8_t* buffer, int64_t offset, int64_t count) = 0;
    // Writes `count` bytes of buffer[offset..]; false on error.
    virtual bool Write(uint8_t* buffer, int64_t offset, int64_t count) = 0;
    virtual int ReadByte();                 // -1 at the end
    virtual bool WriteByte(uint8_t value);
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;  // new position, -1 on error
    virtual int64_t Position() const = 0;
    virtual int64_t Length() const = 0;
    virtual bool SetLength(int64_t length) = 0;
    virtual bool Flush() { return true; }
    virtual void Close() {}
    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    bool CanSeek() const { return true; }
    // Reads exactly `count` bytes (looping over short reads); false when fewer came.
    bool ReadExactly(uint8_t* buffer, int64_t count);
};

class FileStream : public Stream {
public:
    // Null, with a message like the platform's in `error`, when the file cannot be opened.
    static std::unique_ptr<FileStream> Open(const std::string& path, FileMode mode, FileAccess access,
                                            std::string* error = nullptr);
    ~FileStream() override;

    int64_t Read(uint8_t* buffer, int64_t offset, int64_t count) override;
    bool Write(uint8_t* buffer, int64_t offset, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Position() const override { return m_Position; }
    int64_t Length() const override;
    bool SetLength(int64_t length) override;
    bool Flush() override;
    void Close() override;
    bool CanRead() const override { return m_Fd >= 0 && m_Access != FileAccess::Write; }
    bool CanWrite() const override { return m_Fd >= 0 && m_Access != FileAccess::Read; }
    bool IsOpen() const { return m_Fd >= 0; }
    const std::string& path() const { return m_Path; }

protected:
    FileStream() = default;
    // Opens in place; used by the constructors of derived streams.
    bool OpenFile(const std::string& path, FileMode mode, FileAccess access, std::string* error);
    // Plain bytes at `position` without moving the stream; what derived ciphers read.
    int64_t ReadAt(int64_t position, uint8_t* out, int64_t count);
    // Whether reads go through the window (a read-only open).
    bool Windowed() const { return m_Fd >= 0 && m_Access == FileAccess::Read; }
    // For a windowed stream: the bytes at `position` in the window, which is filled
    // there when `position` is outside it. Their address goes to `src`, valid until
    // the next call; returns how many there are (at most `count`, 0 at the end, -1
    // on a read error) and puts the window's bytes after them in `ahead`. A long read
    // walks the file a window at a time.
    int64_t WindowAt(int64_t position, int64_t count, const uint8_t*& src, int64_t& ahead);
    // Reads `count` bytes at `position` through the window, handing each run to
    // take(src, at, n, ahead) (`at`: the run's offset in the read). Returns the bytes
    // handed over, or -1 when an error came before any.
    template <class Take>
    int64_t ReadWindowed(int64_t position, int64_t count, Take&& take) {
        int64_t done = 0;
        while (done < count) {
            const uint8_t* src = nullptr;
            int64_t ahead = 0;
            const int64_t n = WindowAt(position + done, count - done, src, ahead);
            if (n <= 0) return done > 0 ? done : n;
            take(src, done, n, ahead);
            done += n;
        }
        return done;
    }
    void Advance(int64_t n) { m_Position += n; }
    // Window fills start on a 64-byte line of the file and land on one of memory:
    // the kernel copies a pair at the same place in their lines several times
    // faster than a skewed one.
    static constexpr int64_t kLine = 64;
    static constexpr int64_t kWindow = 64 * 1024;

private:
    struct FreeWindow {
        void operator()(uint8_t* p) const;
    };
    int m_Fd = -1;
    FileAccess m_Access = FileAccess::Read;
    bool m_Append = false;
    bool m_Advised = false;  // the device was told the file is read front to back
    int64_t m_Position = 0;
    // The window of a read-only open (made on the first read): the file's bytes
    // [m_WindowStart, m_WindowStart + m_WindowSize).
    std::unique_ptr<uint8_t[], FreeWindow> m_Window;
    int64_t m_WindowStart = 0;
    int64_t m_WindowSize = 0;
    // Fills the window with the bytes at `position`; false on a read error.
    bool Refill(int64_t position);
    std::string m_Path;
};

class MemoryStream : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> bytes, bool writable = true)
        : m_Bytes(std::move(bytes)), m_Writable(writable) {}
    int64_t Read(uint8_t* buffer, int64_t offset, int64_t count) override;
    bool Write(uint8_t* buffer, int64_t offset, int64_t count) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    int64_t Position() const override { return m_Position; }
    int64_t Length() const override { return static_cast<int64_t>(m_Bytes.size()); }
    bool SetLength(int64_t length) override;
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return m_Writable; }
    const std::vector<uint8_t>& bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
    int64_t m_Position = 0;
    bool m_Writable = true;
};

}  // namespace engine
