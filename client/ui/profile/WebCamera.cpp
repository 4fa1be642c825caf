/*
 * Shows a live camera picture, takes photos of it and offers an edit mode for sizing, turning and
 * dragging an image. Start connects the controls and calls Play, which gets its texture from
 * webCamera, sizes the preview and stores the aspect that a capture later needs. TakePhoto runs
 * GetTexture, which reads the screen at the end of a frame, writes a PNG and passes the picture to
 * ShowPhoto. The device index, the device name and the two cached textures are shared by playing,
 * stopping and switching.
 */
#include "client/ui/profile/WebCamera.h"

#include <charconv>
#include <vector>

#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/gestures/DragGestures.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/devices/WebCamTexture.h"
#include "engine/template/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {
// Null for a missing component as well as for one whose transform is not a rectangle, so callers
// need a single check.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->gameObject()->transform()) : nullptr;
}
}  // namespace

// 50 is the neutral position: it gives 1.0, while 0 gives 0.5 and 100 gives 1.5.
float WebCamera::ScaleOf(float sliderValue) { return (sliderValue - 50.0f) / 100.0f + 1.0f; }

std::string WebCamera::PhotoName(float seconds) {
    char text[32];
    const auto r = std::to_chars(text, text + sizeof(text), seconds);
    return std::string(text, r.ptr) + ".png";
}

void WebCamera::Start() {
    go_rawImageTexture = UIElement::Get<engine::RawImage>(gameObject(), "RawImage");
    engine::Ref<WebCamera> self(this);
    // Turns a method into a click handler that does nothing once the component is gone.
    auto on = [self](void (WebCamera::*f)()) { return [self, f] { if (self) (self.get()->*f)(); }; };
    // The order matches button0 to button3.
    void (WebCamera::*actions[4])() = {&WebCamera::Play, &WebCamera::Stop, &WebCamera::cameraSwitch, &WebCamera::TakePhoto};
    engine::Button* buttonList[4] = {button0.get(), button1.get(), button2.get(), button3.get()};
    for (size_t i = 0; i < 4; ++i)
        if (buttonList[i]) buttonList[i]->onClick.AddListener(on(actions[i]));
    // Without a device the component has nothing to show.
    if (!engine::WebCamTexture::devices().empty()) Play();
    else engine::Debug::LogWarning("WebCamera: no camera device");
    // Set directly, since CancelEditorMode returns at once when the mode is already off and would
    // leave the control area visible.
    IsImgEditorMode = false;
    UIElement::Show(m_imgControlArea, false);
    if (engine::Button* b = m_contrlBtn.get()) b->onClick.AddListener(on(&WebCamera::StartEditorMode));
    if (engine::Button* b = m_Cancel.get()) b->onClick.AddListener(on(&WebCamera::CancelEditorMode));
    if (engine::Slider* s = m_sizeSlider.get()) s->onValueChanged.AddListener([self](float v) { if (self) self->SizeValueChange(v); });
    if (engine::Slider* s = m_rotateSlider.get()) s->onValueChanged.AddListener([self](float v) { if (self) self->RotateValueChange(v); });
    if (engine::Toggle* t = m_posToggle.get()) t->onValueChanged.AddListener([self](bool on) { if (self) self->DragSwitch(on); });
}

void WebCamera::OnDestroy() {
    // Stops both textures directly. Stop would reach just the selected one, and webCamera could
    // even create a texture here.
    if (_webcamTexBack) _webcamTexBack->Stop();
    if (_webcamTexFront) _webcamTexFront->Stop();
}

void WebCamera::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (_webcamTexBack) _webcamTexBack->Stop();
    if (_webcamTexFront) _webcamTexFront->Stop();
}

// Index 0 asks for a back camera, any other index for a front one; with no back camera, index 0
// falls through to the front. Each texture is created on first use and kept. The call also updates
// m_deviceName, which cameraSwitch compares against.
engine::WebCamTexture* WebCamera::webCamera() {
    const std::vector<engine::WebCamDevice> devices = engine::WebCamTexture::devices();
    if (devices.empty()) return nullptr;
    if (m_devID >= 0 && static_cast<size_t>(m_devID) < devices.size()) m_deviceName = devices[static_cast<size_t>(m_devID)].name;
    if (m_devID == 0) {
        if (_webcamTexBack) return _webcamTexBack.get();
        // Searches from the end, so of several back cameras the last one listed is opened. The
        // front search below does the same.
        for (auto it = devices.rbegin(); it != devices.rend(); ++it)
            if (!it->isFrontFacing) {
                _webcamTexBack = std::make_shared<engine::WebCamTexture>(it->name);
                m_deviceName = it->name;
                return _webcamTexBack.get();
            }
    }
    if (_webcamTexFront) return _webcamTexFront.get();
    for (auto it = devices.rbegin(); it != devices.rend(); ++it)
        if (it->isFrontFacing) {
            _webcamTexFront = std::make_shared<engine::WebCamTexture>(it->name);
            m_deviceName = it->name;
            return _webcamTexFront.get();
        }
    return nullptr;
}

engine::Vector2 WebCamera::CameraSize() {
    engine::WebCamTexture* cam = webCamera();
    // The fixed size stands in while there is no camera or it reports no size yet, and it keeps
    // the callers' divisions by the height away from zero.
    if (!cam || cam->width() <= 0 || cam->height() <= 0) return {720, 1280};
    return {static_cast<float>(cam->width()), static_cast<float>(cam->height())};
}

void WebCamera::Play() {
    UIElement::Show(buttons, true);
    UIElement::Show(go_rawImageTexture, true);
    UIElement::Show(photoImg, false);
    engine::WebCamTexture* cam = webCamera();
    // webCamera returns a plain pointer; the comparison finds the shared pointer that owns it,
    // which the image needs.
    if (engine::RawImage* raw = go_rawImageTexture.get())
        raw->SetTexture(cam == _webcamTexBack.get() ? std::shared_ptr<engine::Texture2D>(_webcamTexBack)
                                                    : std::shared_ptr<engine::Texture2D>(_webcamTexFront));
    if (cam) cam->Play();
    auto* self = dynamic_cast<engine::RectTransform*>(gameObject()->transform());
    engine::RectTransform* preview = RectOf(go_rawImageTexture.get());
    if (!self || !preview) return;
    const float W = self->rect().width, H = self->rect().height;
    const engine::Vector2 cs = CameraSize();
    // The parent's shorter side is matched to the camera's height. A 1280 x 720 camera in a 1080 x
    // 1920 parent gives {1920, 1080}; in a 1920 x 1080 parent it gives {1080, 1920}.
    const engine::Vector2 size = W > H ? engine::Vector2{H, H / cs.y * cs.x} : engine::Vector2{W / cs.y * cs.x, W};
    preview->SetSizeDelta(size);
    // GetTexture multiplies the screen width by this to get the height of the photo.
    if (size.y != 0) aspect = size.x / size.y;
}

void WebCamera::Stop() {
    if (engine::WebCamTexture* cam = webCamera()) cam->Stop();
}

void WebCamera::cameraSwitch() {
    const std::vector<engine::WebCamDevice> devices = engine::WebCamTexture::devices();
    const engine::WebCamDevice* other = nullptr;
    for (const auto& d : devices)
        if (d.name != m_deviceName) {
            other = &d;
            break;
        }
    if (!other) return;
    const std::string name = other->name;
    // Must come before the index changes, because Stop picks the texture by m_devID and would
    // otherwise leave the old camera running.
    Stop();
    // Wraps around: with two devices the index goes 0, 1, 0.
    if (++m_devID >= static_cast<int32_t>(devices.size())) m_devID = 0;
    engine::WebCamTexture* cam = webCamera();
    if (cam) cam->SetDeviceName(name);
    if (engine::UIText* t = debugText.get()) t->SetText("ID:" + std::to_string(m_devID) + "Name:" + name);
    if (cam) cam->Play();
}

void WebCamera::TakePhoto() {
    // Ignores further taps until the capture has passed the end of its frame, where GetTexture
    // clears the flag.
    if (m_Capturing) return;
    m_Capturing = true;
    engine::Ref<WebCamera> self(this);
    StartRoutine(GetTexture([self](std::shared_ptr<engine::Sprite> picture) { if (self) self->ShowPhoto(std::move(picture)); }));
}

engine::Routine WebCamera::GetTexture(onComplete done) {
    engine::Ref<WebCamera> self(this);
    // The photo is read from the screen, so the buttons have to be gone before the frame is drawn.
    // ShowPhoto, or Play after a failed write, brings them back.
    UIElement::Show(buttons, false);
    if (engine::WebCamTexture* cam = webCamera()) cam->Pause();
    co_await engine::WaitForEndOfFrame();
    // The component may have been destroyed during the wait; from here on its members are reached
    // through the checked reference.
    if (!self) co_return;
    self->m_Capturing = false;
    const int32_t Ws = engine::Screen::width(), Hs = engine::Screen::height();
    // The photo is a band of full screen width, centred vertically. On a 1080 x 2400 screen with
    // an aspect of 1.5 it is 1620 high and starts at 1200 - 810 = 390.
    const auto B = static_cast<int32_t>(static_cast<float>(Ws) * self->aspect);
    const int32_t Y = Hs / 2 - static_cast<int32_t>(static_cast<float>(Ws) * self->aspect * 0.5f);
    if (Ws <= 0 || B <= 0) co_return;
    auto shot = std::make_shared<engine::Texture2D>("photo", Ws, B);
    shot->ReadPixels({0, static_cast<float>(Y), static_cast<float>(Ws), static_cast<float>(B)}, 0, 0);
    shot->Apply();
    const std::vector<uint8_t> png = shot->EncodeToPNG();
    self->m_photoName = PhotoName(engine::Time::time());
    self->m_photoPath = engine::Application::persistentDataPath() + "/" + self->m_photoName;
    // Never over a file already there.
    if (!engine::Files::CreateNewFile(self->m_photoPath, png.data(), png.size())) {
        engine::Debug::LogError("WebCamera: cannot write " + self->m_photoPath);
        // Returns to the live preview, as the buttons were hidden and the camera paused above.
        self->Play();
        co_return;
    }
    // Reached only after the file was written, so a picture handed on also exists on disk.
    if (done) done(std::make_shared<engine::Sprite>("photo", shot, engine::Rect{0, 0, static_cast<float>(Ws), static_cast<float>(B)}));
}

void WebCamera::ShowPhoto(std::shared_ptr<engine::Sprite> picture) {
    UIElement::Show(go_rawImageTexture, false);
    UIElement::Show(buttons, true);
    UIElement::Show(photoImg, true);
    // Ends an edit mode left over from the previous photo.
    CancelEditorMode();
    engine::Image* photo = photoImg.get();
    if (!photo) return;
    photo->SetSprite(std::move(picture));
    auto* self = dynamic_cast<engine::RectTransform*>(gameObject()->transform());
    engine::RectTransform* rt = RectOf(photo);
    if (!self || !rt) return;
    const float W = self->rect().width, H = self->rect().height;
    const engine::Vector2 cs = CameraSize();
    // Fills the parent's height in landscape and its width in portrait: a 1280 x 720 camera in a
    // 1080 x 1920 parent gives {1080, 1920}, the sides swapped compared with the preview in Play.
    rt->SetSizeDelta(W > H ? engine::Vector2{H / cs.y * cs.x, H} : engine::Vector2{W, W / cs.y * cs.x});
}

void WebCamera::StartEditorMode() {
    if (IsImgEditorMode) return;
    IsImgEditorMode = true;
    UIElement::Show(m_imgControlArea, true);
}

void WebCamera::CancelEditorMode() {
    if (!IsImgEditorMode) return;
    // Cleared before the toggles are switched off below: if that fires DragSwitch, it sees the
    // mode is off and does not enable dragging again.
    IsImgEditorMode = false;
    UIElement::Show(m_imgControlArea, false);
    if (engine::RectTransform* rt = m_controlImg.get())
        if (auto* drag = rt->gameObject()->GetComponent<DragImage>()) drag->SetEnabled(false);
    if (engine::ToggleGroup* g = m_ImgCotrlGroup.get())
        for (const auto& t : g->toggles())
            if (t) t->SetIsOn(false);
}

void WebCamera::SizeValueChange(float value) {
    // Slider changes outside the edit mode leave the image as it is.
    if (!IsImgEditorMode) return;
    const float s = ScaleOf(value);
    if (engine::RectTransform* rt = m_controlImg.get()) rt->SetLocalScale({s, s, s});
}

void WebCamera::RotateValueChange(float value) {
    if (!IsImgEditorMode) return;
    // The slider's value is an offset from a quarter turn: 0 gives 90 degrees and -90 gives 0.
    if (engine::RectTransform* rt = m_controlImg.get()) rt->SetLocalEulerAngles({0, 0, value + 90.0f});
}

void WebCamera::DragSwitch(bool) {
    if (!IsImgEditorMode) return;
    if (engine::RectTransform* rt = m_controlImg.get())
        if (auto* drag = rt->gameObject()->GetComponent<DragImage>()) drag->SetEnabled(true);
}

void RegisterWebCameraType() {
    // The strings are the names that templates look up, so they must stay the same if a member is
    // renamed. go_rawImageTexture is not listed because Start finds it by its child name.
    engine::TypeRegistry::Register<WebCamera>("WebCamera")
        .Field("button0", &WebCamera::button0)
        .Field("button1", &WebCamera::button1)
        .Field("button2", &WebCamera::button2)
        .Field("button3", &WebCamera::button3)
        .Field("debugText", &WebCamera::debugText)
        .Field("photoImg", &WebCamera::photoImg)
        .Field("buttons", &WebCamera::buttons)
        .Field("m_controlImg", &WebCamera::m_controlImg)
        .Field("m_contrlBtn", &WebCamera::m_contrlBtn)
        .Field("m_imgControlArea", &WebCamera::m_imgControlArea)
        .Field("m_sizeSlider", &WebCamera::m_sizeSlider)
        .Field("m_rotateSlider", &WebCamera::m_rotateSlider)
        .Field("m_Cancel", &WebCamera::m_Cancel)
        .Field("m_posToggle", &WebCamera::m_posToggle)
        .Field("m_ImgCotrlGroup", &WebCamera::m_ImgCotrlGroup)
        .Method("Play", &WebCamera::Play)
        .Method("Stop", &WebCamera::Stop)
        .Method("cameraSwitch", &WebCamera::cameraSwitch)
        .Method("TakePhoto", &WebCamera::TakePhoto);
}
