/*
 * Moves, resizes, turns and photographs an overlay image. Awake caches the image and its rectangle
 * and hooks the handle children, whose drags are passed to the same OnDrag that serves the image
 * itself. OnDrag then picks the action from the object being dragged and the current input.
 * SetImage needs those cached references, so it does nothing before Awake has run. SnapPhoto
 * starts a routine that hides the children, waits for the frame to end, saves the capture and
 * shows them again.
 */
#include "client/ui/profile/ImageRotate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/ui/profile/CameraPhoto.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr const char* kHandles[4] = {"RotLT", "RotRT", "RotLB", "RotRB"};
constexpr float kRadToDeg = 57.29578f;
}  // namespace

bool ImageRotate::IsHandleName(const std::string& name) {
    return std::any_of(std::begin(kHandles), std::end(kHandles), [&](const char* h) { return name == h; });
}

void ImageRotate::Awake() {
    // A second run would add another drag listener to each handle, applying every movement twice.
    if (m_Made) return;
    m_Made = true;
    engine::GameObject* go = gameObject();
    m_image = go->GetComponent<engine::Image>();
    m_ImageTS = dynamic_cast<engine::RectTransform*>(go->transform());
    if (engine::Image* img = m_image.get()) {
        img->SetPreserveAspect(true);
        img->SetNativeSize();
        if (engine::RectTransform* rt = m_ImageTS.get()) rt->SetSizeDelta(rt->sizeDelta() * 0.5f);
    }
    engine::Ref<ImageRotate> self(this);
    for (const char* name : kHandles) {
        engine::GameObject* handle = go->FindChild(name);
        if (!handle) continue;
        auto* trigger = handle->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = handle->AddComponent<engine::EventTrigger>();
        trigger->AddEntry(engine::EventTriggerType::Drag).callback.AddListener([self](engine::BaseEventData* e) {
            if (auto* p = dynamic_cast<engine::PointerEventData*>(e); p && self) self->OnDrag(*p);
        });
    }
}

void ImageRotate::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* rt = m_ImageTS.get();
    if (!rt) return;
    engine::GameObject* dragged = e.pointerDrag.get();
    // A drag on the image itself moves it; z is kept so that its depth does not change.
    if (!dragged || dragged == gameObject()) {
        const engine::Vector3 p = rt->position();
        rt->SetPosition({p.x + e.delta.x, p.y + e.delta.y, p.z});
        return;
    }
    // Read again on every handle drag event, so one drag can switch between turning and resizing.
    m_bIsRotate = engine::Input::touchCount() >= 3 || engine::Input::GetKey(engine::KeyCode::LeftControl);
    if (m_bIsRotate) {
        const engine::Vector3 centre = rt->position();
        const engine::Vector2 dir = engine::Vector2{e.position.x - centre.x, e.position.y - centre.y}.normalized();
        if (IsHandleName(dragged->name())) DragRotate(dir.x, dir.y);
        return;
    }
    const engine::Vector2 size = rt->sizeDelta();
    // Only horizontal movement counts. A 200 by 100 image dragged by -180 would be 20 wide, is
    // held at 30, and gets height 15 from the ratio 0.5.
    const float width = std::max(kMinWidth, size.x + e.delta.x);
    const float ratio = size.x != 0 ? size.y / size.x : 1.0f;
    rt->SetSizeDelta({width, width * ratio});
}

void ImageRotate::DragRotate(float x, float y) {
    // The 45 makes the up-right diagonal the zero angle: (1, 1) gives 0 degrees and (0, 1) gives
    // 45.
    if (engine::RectTransform* rt = m_ImageTS.get()) rt->SetLocalEulerAngles({0, 0, std::atan2(y, x) * kRadToDeg - 45.0f});
}

void ImageRotate::ShowImageCtrlPoint(bool show) {
    if (!m_Made) return;
    engine::Transform* t = gameObject()->transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(show);
}

void ImageRotate::SetImage(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* img = m_image.get();
    engine::RectTransform* rt = m_ImageTS.get();
    if (!img || !rt) return;
    img->SetSprite(std::move(sprite));
    img->SetNativeSize();
    engine::Vector2 size = rt->sizeDelta() * 0.5f;
    const float screen = static_cast<float>(engine::Screen::width());
    // With a 1080 wide screen, a 3000 by 1500 picture is halved to 1500 by 750, then shrunk to
    // 1080 by 540.
    if (size.x > screen && size.x > 0) size = {screen, size.y / size.x * screen};
    rt->SetSizeDelta(size);
}

void ImageRotate::SnapPhoto() { StartRoutine(SnapScreenWork()); }

std::string ImageRotate::SnapName(const engine::DateTime& local) {
    // 7 March, 5 minutes and 9 seconds past any hour, gives "Image_03070509".
    char name[32];
    std::snprintf(name, sizeof name, "Image_%02d%02d%02d%02d", local.month, local.day, local.minute, local.second);
    return name;
}

engine::Routine ImageRotate::SnapScreenWork() {
    engine::Ref<ImageRotate> self(this);
    ShowImageCtrlPoint(false);
    // The capture must wait until the frame has been drawn without the children. The component may
    // go away meanwhile, hence the check that follows.
    co_await engine::WaitForEndOfFrame();
    if (!self) co_return;
    const std::vector<uint8_t> png = engine::ScreenCapture::CaptureScreenshotAsTexture()->EncodeToPNG();
    // The name has no hour, so shots an hour apart share it: a name taken gets "_1", "_2" ...
    // instead of replacing the earlier shot.
    if (!png.empty()) CameraPhoto::Save(png, engine::Application::persistentDataPath(), SnapName(engine::LocalTime::Now()));
    self->ShowImageCtrlPoint(true);
}
