#pragma once
// The AR camera screen ui_ar: a selection page of character pictures (owned ones
// white and choosable, others black), then the live camera preview with the chosen
// picture laid over it (moved, resized and turned by hand), a switch between the
// back and the front camera, and a photo of the centred band of the screen saved
// in the picture folder and shown until the player goes on.
//
// The cameras stop while the selection page shows, when the screen goes and while
// the application is paused. The preview is laid out again when the camera's first
// picture brings its size. A photo that cannot be saved brings the preview back
// with a toast.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class ARQueryRow;
class ImageRotate;
namespace engine {
class Button;
class Image;
class RawImage;
class Sprite;
class Texture2D;
class Toggle;
class UIText;
class WebCamTexture;
}  // namespace engine

class CameraImg {
public:
    CameraImg(engine::GameObject* item, ILoadAdapter* loader);
    void SetData();
    void Select();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::UIText> m_Txt;
    engine::Ref<engine::Button> m_Btn;
    bool m_CanUse = false;
    ILoadAdapter* IALoader = nullptr;
    const ARQueryRow* m_Data = nullptr;
    std::function<void(const std::string&)> OnSelect;
};

class CameraUI : public MainMenu {
public:
    static constexpr int32_t DEFAULT_IMAGE_WIDTH = 720;
    static constexpr int32_t DEFAULT_IMAGE_HEIGHT = 1280;
    static constexpr int32_t kPages = 5;

    ~CameraUI() override;
    bool Init(IAsyncRequestLoad* request) override;
    void SetMenuState() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // Lays the preview out again once the camera's picture size is known or changes.
    void Update() override;

    void SetOption(bool on, int32_t page);
    void SetData();
    void SetPageData(int32_t type, engine::GameObject* cellTemplate, std::vector<std::unique_ptr<CameraImg>>& cells);
    void SelectImg(const std::string& icon);
    void Play();
    engine::WebCamTexture* webCamera();
    void WebCamPlay();
    void WebCamPause();
    void WebCamStop();
    int32_t WebCamWidth();
    int32_t WebCamHeight();
    void FixAngle();
    void CameraSwitch();
    void TakePhoto();
    // False when the folder cannot be made (the capture does not start).
    bool AndroidTakePhoto();
    void ShowTexture(std::shared_ptr<engine::Sprite> picture);
    void Reset();
    void Rotate();
    void KeepGoing();
    void Back();
    bool IsCameraPageShown() const;
    // The preview's size for a screen object of W × H and a camera picture of w × h.
    static engine::Vector2 PreviewSize(float W, float H, float w, float h);
    // The band a photo keeps on a screen of Ws × Hs pixels: (bottom row, height).
    static std::pair<int32_t, int32_t> Band(int32_t Ws, int32_t Hs, float aspect);
    // The platform whose preview turns FixAngle applies: the device setting
    // "camera.platform" ("Android", "iOS"), else "Linux", whose cameras need none
    // (the engine's own platform stays the phone's for the rest of the client).
    static std::string CameraPlatform();
    // "{product}_{14 digits}" of the server clock's local time.
    static std::string PhotoBaseName();

    int32_t m_DevID = 0;
    std::string m_DeviceName;
    std::shared_ptr<engine::WebCamTexture> m_WebcamTexBack, m_WebcamTexFront;
    float m_Aspect = 0.5625f;
    engine::Ref<engine::RawImage> m_RawImageTexture;
    engine::Ref<engine::Image> m_PhotoImg, m_SelectImg;
    engine::Ref<ImageRotate> m_SelectImgScript;
    engine::Ref<engine::GameObject> m_PageSelect, m_PageCamera, m_Buttons, m_Screen;
    engine::Ref<engine::Button> m_CameraSwitch, m_TakePhoto, m_Reset, m_Rotate, m_Next, m_Back;
    std::array<engine::Ref<engine::Toggle>, kPages> m_Toggles;
    std::array<engine::Ref<engine::GameObject>, kPages> m_Pages, m_PageCard00;
    std::array<std::vector<std::unique_ptr<CameraImg>>, kPages> m_PageImgs;
    // The last photo and where it went.
    std::shared_ptr<engine::Texture2D> m_Photo;
    std::string m_PhotoPath;

private:
    void GetChilds();
    void StopCameras();
    void LayoutPreview();
    // The preview again after a failed photo, with the toast.
    void PhotoFailed();
    engine::Routine CaptureTexture(std::string folder);
    bool m_Found = false;
    bool m_Capturing = false;
    int32_t m_LaidOutW = 0, m_LaidOutH = 0;
};
