#pragma once
// A stand-alone camera component for a scene or template that carries it: starts
// the camera when it starts (when a device exists), shows the live picture in its
// child "RawImage", switches cameras, takes a photo of the centred screen band into
// the persistent data folder and shows it, and has an edit mode in which a control
// picture is scaled, turned and dragged. Its four buttons are the template fields
// button0 to button3 (play, stop, switch, photo).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class RawImage;
class RectTransform;
class Slider;
class Sprite;
class Toggle;
class ToggleGroup;
class UIText;
class WebCamTexture;
}  // namespace engine

class WebCamera : public engine::Behaviour {
public:
    using onComplete = std::function<void(std::shared_ptr<engine::Sprite>)>;

    void Play();
    void Stop();
    void cameraSwitch();
    void TakePhoto();
    engine::WebCamTexture* webCamera();
    void StartEditorMode();
    void CancelEditorMode();
    void SizeValueChange(float value);
    void RotateValueChange(float value);
    void DragSwitch(bool on);
    // (value − 50) / 100 + 1.
    static float ScaleOf(float sliderValue);
    // The invariant decimal text of the time with ".png" ("12.5.png").
    static std::string PhotoName(float seconds);

    // Template fields.
    // The template's button array: play, stop, switch, photo.
    engine::Ref<engine::Button> button0, button1, button2, button3;
    engine::Ref<engine::UIText> debugText;
    engine::Ref<engine::Image> photoImg;
    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::RectTransform> m_controlImg;
    engine::Ref<engine::Button> m_contrlBtn, m_Cancel;
    engine::Ref<engine::GameObject> m_imgControlArea;
    engine::Ref<engine::Slider> m_sizeSlider, m_rotateSlider;
    engine::Ref<engine::Toggle> m_posToggle;
    engine::Ref<engine::ToggleGroup> m_ImgCotrlGroup;

    // State.
    engine::Ref<engine::RawImage> go_rawImageTexture;
    std::shared_ptr<engine::WebCamTexture> _webcamTexBack, _webcamTexFront;
    int32_t m_devID = 0;
    float aspect = 0.5625f;
    std::string m_deviceName, m_photoName, m_photoPath;
    bool IsImgEditorMode = false;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine GetTexture(onComplete done);
    void ShowPhoto(std::shared_ptr<engine::Sprite> picture);
    engine::Vector2 CameraSize();
    bool m_Capturing = false;
};

// Registers the component by its template type name with its fields.
void RegisterWebCameraType();
