#pragma once
// Camera devices and the texture that shows one.
//
//   auto devices = engine::WebCamTexture::devices();     // empty without a camera
//   auto cam = std::make_shared<engine::WebCamTexture>(devices[0].name);
//   rawImage->SetTexture(cam);
//   cam->Play();                                          // pictures arrive in later frames
//   if (cam->didUpdateThisFrame()) ...                    // a new picture this frame
//
// Where pictures come from is the device setting "camera.source":
//   "files:DIR"  one device that plays the PNG pictures of DIR in name order, one
//                per 1/fps seconds of engine time (at most one per frame), then
//                keeps the last: what tests and CI use
//   "v4l2"       the machine's V4L2 capture devices (YUYV or MJPEG, converted to RGBA)
//   unset        no device
// "camera.front=1" marks the picture-folder device as front-facing; "camera.fps"
// is its rate when the texture asks none (30).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"

namespace engine {

namespace detail {
class CameraSource;
struct CameraSystem;
}  // namespace detail

struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
};

class WebCamTexture : public Texture2D {
public:
    // The first device (none: the texture never plays).
    WebCamTexture();
    explicit WebCamTexture(std::string deviceName, int requestedWidth = 0, int requestedHeight = 0, int requestedFPS = 0);
    ~WebCamTexture() override;
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    // The devices the setting gives, in a stable order.
    static std::vector<WebCamDevice> devices();

    const std::string& deviceName() const { return m_DeviceName; }
    // Another device stops the texture first.
    void SetDeviceName(std::string name);
    int requestedWidth() const { return m_ReqW; }
    int requestedHeight() const { return m_ReqH; }
    float requestedFPS() const { return static_cast<float>(m_ReqFps); }

    // Starts (or resumes) the device; false, with an error logged, when it cannot.
    bool Play();
    // Keeps the last picture; the device stays open.
    void Pause();
    // Closes the device; the last picture stays.
    void Stop();
    bool isPlaying() const { return m_Playing; }
    // A new picture arrived at the start of this frame.
    bool didUpdateThisFrame() const;
    // The pixels, rows top to bottom as SetPixels32 takes them.
    std::vector<Color32> GetPixels32() const;

    // Engine internal: takes a new picture if the device has one.
    void EnginePoll(double now, uint64_t frame);

private:
    std::string m_DeviceName;
    int m_ReqW = 0, m_ReqH = 0, m_ReqFps = 0;
    bool m_Playing = false;
    uint64_t m_UpdatedFrame = UINT64_MAX;
    std::unique_ptr<detail::CameraSource> m_Source;
    std::vector<uint8_t> m_Scratch;
    detail::CameraSystem* m_System = nullptr;
};

}  // namespace engine
