#pragma once
// Element lookups of screens, windows and widgets: the element at a path below a
// root, a component of it, and showing or hiding it. Every lookup goes through
// here, so a missing element is one null (never a crash) wherever it is asked for.
//
//   m_Title = UIElement::Get<engine::UIText>(root, "window/txt_title");  // null when missing
//   engine::GameObject* dots = UIElement::Find(root, "page/page01");
//   UIElement::Show(m_BtnChange, false);       // a Ref, a component or an object; null does nothing
//
// Paths are relative to the root, exact, first match in sibling order, and see
// inactive children (Transform::Find).
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

class UIElement {
public:
    static engine::GameObject* Find(const engine::GameObject* root, std::string_view path) {
        return root ? root->FindChild(path) : nullptr;
    }
    static engine::GameObject* Find(const engine::Transform* root, std::string_view path) {
        engine::Transform* t = root ? root->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static engine::GameObject* Find(const engine::Component* root, std::string_view path) {
        return root ? Find(root->gameObject(), path) : nullptr;
    }

    // The element's component T (T = GameObject: the element itself; Transform: its transform).
    template <class T, class R>
    static T* Get(const R* root, std::string_view path) {
        engine::GameObject* go = Find(root, path);
        if (!go) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>) return go;
        else if constexpr (std::is_same_v<T, engine::Transform>) return go->transform();
        else return go->GetComponent<T>();
    }

    static void Show(engine::GameObject* go, bool active) {
        if (go) go->SetActive(active);
    }
    static void Show(const engine::Component* c, bool active) {
        if (c) Show(c->gameObject(), active);
    }
    template <class T>
    static void Show(const engine::Ref<T>& element, bool active) {
        if (T* e = element.get()) {
            if constexpr (std::is_same_v<T, engine::GameObject>) Show(e, active);
            else Show(static_cast<const engine::Component*>(e), active);
        }
    }
    // A button that stays tappable (its tap says what is missing) but cannot act now is
    // drawn faded, as a disabled one is; ready draws it whole again.
    static void ShowReady(engine::GameObject* go, bool ready) {
        if (!go) return;
        auto* group = go->GetComponent<engine::CanvasGroup>();
        if (!group && ready) return;
        if (!group) group = go->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(ready ? 1.0f : kNotReadyAlpha);
    }
    static void ShowReady(const engine::Component* c, bool ready) {
        if (c) ShowReady(c->gameObject(), ready);
    }
    static constexpr float kNotReadyAlpha = 0.5f;
    // A button's ready glow (a child of the button): shown when ready, the button faded when not.
    static void ShowGlowReady(const engine::Ref<engine::GameObject>& glow, bool ready) {
        engine::GameObject* g = glow.get();
        if (!g) return;
        Show(g, ready);
        if (engine::Transform* button = g->transform()->parent()) ShowReady(button->gameObject(), ready);
    }
    // Activates or deactivates the element at a path; nothing when it is missing.
    template <class R>
    static void Show(const R* root, std::string_view path, bool active) {
        Show(Find(root, path), active);
    }
};
