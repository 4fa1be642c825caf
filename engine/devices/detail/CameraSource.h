#pragma once
// Engine internal: where a camera's pictures come from.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/devices/WebCamTexture.h"

namespace engine::detail {

class CameraSource {
public:
    virtual ~CameraSource() = default;
    // Opens the device; false with `error` set.
    virtual bool Start(int width, int height, int fps, double now, std::string& error) = 0;
    virtual void Stop() = 0;
    // A picture newer than the last one taken: its RGBA8 pixels (rows top to bottom).
    virtual bool Take(double now, std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

struct CameraDeviceEntry {
    WebCamDevice device;
    std::function<std::unique_ptr<CameraSource>()> open;
};

// The devices of the setting "camera.source" (see WebCamTexture.h).
std::vector<CameraDeviceEntry> ListCameraDevices();

// The PNG pictures of a folder, in name order.
std::unique_ptr<CameraSource> MakeFolderCameraSource(std::string dir, int defaultFps);
// V4L2 capture devices below `dir` ("video0", ...), and one of them by path.
std::vector<CameraDeviceEntry> ListV4L2Devices(const std::string& dir);
std::unique_ptr<CameraSource> MakeV4L2CameraSource(std::string path);

}  // namespace engine::detail
