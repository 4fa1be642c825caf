// V4L2 capture devices through libv4l2: a worker thread takes each filled buffer
// and converts it (YUYV or MJPEG) into the newest picture.
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/mman.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/devices/detail/CameraFormats.h"
#include "engine/devices/detail/CameraSource.h"

namespace engine::detail {

namespace {

// Repeats a request that a signal cut short (EINTR). Other failures come back as -1 with errno
// still set, which the callers put into their error texts.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = v4l2_ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

// The card name of a capture device, or empty when it is not one.
std::string CaptureName(const std::string& path) {
    const int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return {};
    v4l2_capability cap{};
    std::string name;
    if (Ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
        // `capabilities` describes the whole physical device, `device_caps` just this node. A
        // camera may have a second node for metadata, and the wider field would list that one as a
        // camera too.
        const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        // The mapped buffers used below need streaming as well as capture. The card field is a
        // fixed-size array, hence strnlen: the read stays inside it even without a terminator.
        if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING))
            name.assign(reinterpret_cast<const char*>(cap.card), strnlen(reinterpret_cast<const char*>(cap.card), sizeof cap.card));
    }
    v4l2_close(fd);
    return name;
}

// Start sets up the device and a worker thread running Capture, which dequeues and converts; Take
// just swaps out the finished picture. m_Mutex guards m_Picture, m_Fresh and the picture size
// between the two threads, and m_Run tells the worker to end. A Stop must come between two Starts,
// because a std::thread that is still joinable may not be assigned over.
class V4L2CameraSource : public CameraSource {
public:
    explicit V4L2CameraSource(std::string path) : m_Path(std::move(path)) {}
    ~V4L2CameraSource() override { Stop(); }

    bool Start(int width, int height, int fps, double /*now*/, std::string& error) override {
        m_Fd = v4l2_open(m_Path.c_str(), O_RDWR | O_NONBLOCK);
        if (m_Fd < 0) {
            error = "cannot open " + m_Path + ": " + std::strerror(errno);
            return false;
        }
        // Sizes of 0 or less ask for 640 x 480. The format is settled before the buffers are
        // requested, as their length depends on it. Close undoes a setup that got only halfway.
        if (!Configure(width > 0 ? width : 640, height > 0 ? height : 480, fps, error) || !MapBuffers(error)) {
            Close();
            return false;
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(m_Fd, VIDIOC_STREAMON, &type) < 0) {
            error = std::string("cannot start streaming: ") + std::strerror(errno);
            Close();
            return false;
        }
        // Set before the thread exists, otherwise Capture could find it false and end at once.
        m_Run = true;
        m_Thread = std::thread([this] { Capture(); });
        return true;
    }

    void Stop() override {
        // The worker is joined before streaming stops and the buffers are unmapped, because it
        // reads them without a lock. Also fine on a source that never started: there is no thread
        // to join and the descriptor is -1.
        m_Run = false;
        if (m_Thread.joinable()) m_Thread.join();
        if (m_Fd >= 0) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Ioctl(m_Fd, VIDIOC_STREAMOFF, &type);
        }
        Close();
    }

    bool Take(double /*now*/, std::vector<uint8_t>& rgba, int& width, int& height) override {
        std::lock_guard lk(m_Mutex);
        if (!m_Fresh) return false;
        m_Fresh = false;
        // The swap hands the caller's old storage back for a later picture, so no pixels are
        // copied under the lock.
        rgba.swap(m_Picture);
        width = m_W;
        height = m_H;
        return true;
    }

private:
    struct Buffer {
        // MAP_FAILED rather than null, because that is what a failed v4l2_mmap returns. Close
        // tests for it and so unmaps just the buffers that were really mapped.
        void* data = MAP_FAILED;
        size_t size = 0;
    };

    bool Configure(int width, int height, int fps, std::string& error) {
        // YUYV when offered (no decoding), else MJPEG.
        uint32_t chosen = 0;
        v4l2_fmtdesc desc{};
        desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        for (desc.index = 0; Ioctl(m_Fd, VIDIOC_ENUM_FMT, &desc) == 0; ++desc.index) {
            // YUYV overwrites an earlier choice and MJPEG only fills an empty one, so the order in
            // which the device lists its formats does not matter.
            if (desc.pixelformat == V4L2_PIX_FMT_YUYV) chosen = V4L2_PIX_FMT_YUYV;
            else if (desc.pixelformat == V4L2_PIX_FMT_MJPEG && chosen == 0) chosen = V4L2_PIX_FMT_MJPEG;
        }
        if (chosen == 0) {
            error = "the device offers neither YUYV nor MJPEG";
            return false;
        }
        v4l2_format f{};
        f.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        f.fmt.pix.width = static_cast<uint32_t>(width);
        f.fmt.pix.height = static_cast<uint32_t>(height);
        f.fmt.pix.pixelformat = chosen;
        f.fmt.pix.field = V4L2_FIELD_NONE;
        // The driver may accept the request and still change it, writing what it really uses into
        // f. Everything below therefore reads f, not the arguments.
        if (Ioctl(m_Fd, VIDIOC_S_FMT, &f) < 0) {
            error = std::string("cannot set the picture format: ") + std::strerror(errno);
            return false;
        }
        if (f.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV && f.fmt.pix.pixelformat != V4L2_PIX_FMT_MJPEG) {
            error = "the device changed the picture format";
            return false;
        }
        m_Format = f.fmt.pix.pixelformat;
        m_W = static_cast<int>(f.fmt.pix.width);
        m_H = static_cast<int>(f.fmt.pix.height);
        // YUYV takes two bytes per pixel: a row of 640 pixels without padding is 1280 bytes.
        m_Stride = f.fmt.pix.bytesperline ? static_cast<int>(f.fmt.pix.bytesperline) : m_W * 2;
        if (m_W <= 0 || m_H <= 0 || m_W > 8192 || m_H > 8192) {
            error = "the device gave no picture size";
            return false;
        }
        if (fps > 0) {
            v4l2_streamparm p{};
            p.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            p.parm.capture.timeperframe.numerator = 1;
            p.parm.capture.timeperframe.denominator = static_cast<uint32_t>(fps);
            Ioctl(m_Fd, VIDIOC_S_PARM, &p);  // a device that keeps its own rate is fine
        }
        return true;
    }

    bool MapBuffers(std::string& error) {
        v4l2_requestbuffers req{};
        req.count = 4;
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        // The driver may grant another count than the four asked for. Two is the least that lets
        // it fill one buffer while the other is being converted.
        if (Ioctl(m_Fd, VIDIOC_REQBUFS, &req) < 0 || req.count < 2) {
            error = "the device gives no capture buffers";
            return false;
        }
        m_Buffers.resize(req.count);
        for (uint32_t i = 0; i < req.count; ++i) {
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            b.index = i;
            if (Ioctl(m_Fd, VIDIOC_QUERYBUF, &b) < 0) {
                error = "cannot query a capture buffer";
                return false;
            }
            m_Buffers[i].size = b.length;
            m_Buffers[i].data = v4l2_mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_Fd, b.m.offset);
            // Each buffer is queued once mapped, so the driver has them to fill when streaming
            // starts.
            if (m_Buffers[i].data == MAP_FAILED || Ioctl(m_Fd, VIDIOC_QBUF, &b) < 0) {
                error = "cannot map a capture buffer";
                return false;
            }
        }
        return true;
    }

    void Close() {
        for (Buffer& b : m_Buffers)
            if (b.data != MAP_FAILED) v4l2_munmap(b.data, b.size);
        m_Buffers.clear();
        if (m_Fd >= 0) v4l2_close(m_Fd);
        m_Fd = -1;
    }

    void Capture() {
        std::vector<uint8_t> rgba;
        MjpegDecoder mjpeg;
        int failures = 0;
        while (m_Run) {
            pollfd p{m_Fd, POLLIN, 0};
            // The timeout lets the loop look at m_Run about every 100 ms even when no picture
            // comes, so Stop does not hang on a silent device.
            const int r = poll(&p, 1, 100);
            if (r <= 0) continue;
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            if (Ioctl(m_Fd, VIDIOC_DQBUF, &b) < 0) {
                // EAGAIN only means that no buffer is ready and is not counted. Other errors add
                // up until a buffer arrives; the 51st without one ends the worker.
                if (errno != EAGAIN && ++failures > 50) break;  // the device is gone
                continue;
            }
            failures = 0;
            bool ok = false;
            int w = m_W, h = m_H;
            if (b.index < m_Buffers.size()) {
                const auto* data = static_cast<const uint8_t*>(m_Buffers[b.index].data);
                const size_t used = std::min<size_t>(b.bytesused, m_Buffers[b.index].size);
                // A buffer that holds less than the whole picture is dropped: 640 x 480 at a
                // stride of 1280 needs 614400 bytes.
                if (m_Format == V4L2_PIX_FMT_YUYV && used >= static_cast<size_t>(m_Stride) * m_H) {
                    rgba.resize(static_cast<size_t>(m_W) * m_H * 4);
                    YuyvToRgba(data, m_W, m_H, m_Stride, rgba.data());
                    ok = true;
                } else if (m_Format == V4L2_PIX_FMT_MJPEG) {
                    ok = mjpeg.Decode(data, used, rgba, w, h);
                }
            }
            // Goes back to the driver even when the picture was unusable, or the queue would run
            // dry. It must follow the conversion, since the driver may then overwrite the data.
            Ioctl(m_Fd, VIDIOC_QBUF, &b);
            if (!ok) continue;
            std::lock_guard lk(m_Mutex);
            // Replaces a picture nobody has taken yet, so Take gets the newest. The size changes
            // under the same lock, as an MJPEG picture brings its own.
            m_Picture.swap(rgba);
            m_W = w;
            m_H = h;
            m_Fresh = true;
        }
    }

    std::string m_Path;
    int m_Fd = -1;
    uint32_t m_Format = 0;
    int m_W = 0, m_H = 0, m_Stride = 0;
    std::vector<Buffer> m_Buffers;
    std::atomic<bool> m_Run{false};
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::vector<uint8_t> m_Picture;
    bool m_Fresh = false;
};

}  // namespace

std::vector<CameraDeviceEntry> ListV4L2Devices(const std::string& dir) {
    // Device nodes are character files, which the file helpers do not list.
    std::vector<std::pair<int, std::string>> nodes;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string n = it->path().filename().string();
        // "video" and one to four more characters, short enough that the number cannot overflow an
        // int. The parse must use up the whole name, so "video1a" is refused.
        if (n.rfind("video", 0) != 0 || n.size() < 6 || n.size() > 9) continue;
        int number = 0;
        const auto [end, err] = std::from_chars(n.data() + 5, n.data() + n.size(), number);
        if (err != std::errc() || end != n.data() + n.size() || !it->is_character_file(ec)) continue;
        nodes.emplace_back(number, it->path().string());
    }
    std::sort(nodes.begin(), nodes.end());  // video2 before video10
    std::vector<CameraDeviceEntry> out;
    for (const auto& node : nodes) {
        const std::string& p = node.second;  // a plain name: the lambda below captures it
        std::string name = CaptureName(p);
        if (name.empty()) continue;
        // Two cameras of one model: the second is told apart by its node.
        for (const auto& e : out)
            if (e.device.name == name) name += " (" + Files::FileName(p) + ")";
        CameraDeviceEntry e;
        e.device.name = name;
        e.open = [p] { return MakeV4L2CameraSource(p); };
        out.push_back(std::move(e));
    }
    return out;
}

std::unique_ptr<CameraSource> MakeV4L2CameraSource(std::string path) {
    return std::make_unique<V4L2CameraSource>(std::move(path));
}

}  // namespace engine::detail
