// Camera frames: what a capture device sends (a motion-JPEG picture, or packed
// YUYV rows of a size it names) converts to RGBA or is refused, and a picture
// file in the camera folder either shows on the camera texture or is skipped.
// The first byte picks the kind.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DeviceSettings.h"
#include "engine/devices/WebCamTexture.h"
#include "engine/devices/detail/CameraFormats.h"
#include "fuzz/FuzzTarget.h"
#include "tests/support/TestSupport.h"

namespace {

void Mjpeg(const uint8_t* data, size_t size) {
    static engine::detail::MjpegDecoder decoder;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!decoder.Decode(data, size, rgba, w, h)) return;
    ZY_FUZZ_CHECK(w > 0 && h > 0);
    ZY_FUZZ_CHECK(rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
}

// Two bytes of width, one of height, the rows after: as many as the bytes hold.
void Yuyv(const uint8_t* data, size_t size) {
    if (size < 3) return;
    const int w = (data[0] | data[1] << 8) & ~1, h = data[2];
    data += 3;
    size -= 3;
    const int stride = w * 2;
    if (w <= 0 || h <= 0 || static_cast<size_t>(stride) * static_cast<size_t>(h) > size) return;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    engine::detail::YuyvToRgba(data, w, h, stride, rgba.data());
}

void FolderPicture(const uint8_t* data, size_t size) {
    static std::unique_ptr<zytest::TestRuntime> runtime =
        std::make_unique<zytest::TestRuntime>(zyfuzz::ScratchDir() + "/persistent");
    const std::string dir = zyfuzz::ScratchDir() + "/camera";
    static const bool made = [&] {
        std::filesystem::create_directories(dir);
        engine::DeviceSettings::Set("camera.source", "files:" + dir);
        return true;
    }();
    (void)made;
    {
        std::ofstream out(dir + "/frame_01.png", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto cam = std::make_shared<engine::WebCamTexture>();
    if (!cam->Play()) return;
    bool shown = false;
    for (int i = 0; i < 3; ++i) {
        runtime->Frames(1);
        shown = shown || cam->didUpdateThisFrame();
    }
    if (shown) {
        ZY_FUZZ_CHECK(cam->width() > 0 && cam->height() > 0);
        ZY_FUZZ_CHECK(cam->pixels().size() == static_cast<size_t>(cam->width()) * static_cast<size_t>(cam->height()) * 4);
    }
    cam->Stop();
}

}  // namespace

ZY_FUZZ_TARGET(camera_frame) {
    if (size == 0) return 0;
    switch (data[0] % 3) {
        case 0: Mjpeg(data + 1, size - 1); break;
        case 1: Yuyv(data + 1, size - 1); break;
        default: FolderPicture(data + 1, size - 1); break;
    }
    return 0;
}
