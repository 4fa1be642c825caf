#include "client/ui/profile/ImageRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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
    if (!dragged || dragged == gameObject()) {
        const engine::Vector3 p = rt->position();
        rt->SetPosition({p.x + e.delta.x, p.y + e.delta.y, p.z});
        return;
    }
    m_bIsRotate = engine::Input::touchCount() >= 3 || engine::Input::GetKey(engine::KeyCode::LeftControl);
    if (m_bIsRotate) {
        const engine::Vector3 centre = rt->position();
        const engine::Vector2 dir = engine::Vector2{e.position.x - centre.x, e.position.y - centre.y}.normalized();
        if (IsHandleName(dragged->name())) DragRotate(dir.x, dir.y);
        return;
    }
    const engine::Vector2 size = rt->sizeDelta();
    const float width = std::max(kMinWidth, size.x + e.delta.x);
    const float ratio = size.x != 0 ? size.y / size.x : 1.0f;
    rt->SetSizeDelta({width, width * ratio});
}

void ImageRotate::DragRotate(float x, float y) {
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
    if (size.x > screen && size.x > 0) size = {screen, size.y / size.x * screen};
    rt->SetSizeDelta(size);
}
