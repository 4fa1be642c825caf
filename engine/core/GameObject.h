#pragma once
// Game objects: a name, an active flag, a transform tree and components.
// An object owns its children and its components; root objects belong to a scene.
//
//   GameObject* go = GameObject::Create("Panel", parent);
//   auto* btn = go->AddComponent<Button>();        // Awake + OnEnable before this returns
//   go->transform()->Find("Title/Text");           // relative, exact, first match, sees inactive
//   engine::Destroy(go);                           // null at once, OnDestroy at end of frame
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    // Creates an object under `parent`, or at the root of the scene being built
    // (the active scene outside scene building).
    static GameObject* Create(std::string name = "New Game Object", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    Transform* transform() const;
    Scene* scene() const { return m_Scene; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool value);

    // Adds a component. A Transform subclass (such as a rect transform) replaces
    // the object's transform and keeps its local position, rotation and scale.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour*>(raw)->m_Calls = detail::BehaviourCalls<T>();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Self first, then children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_Children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        GetComponents<T>(out);
        for (auto& child : m_Children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_Parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    // Scene-wide search by name (active objects only); a "a/b" path is matched from a root.
    static GameObject* Find(std::string_view nameOrPath);

    // --- tree (also reachable through transform()) ---
    GameObject* parent() const { return m_Parent; }
    size_t childCount() const { return m_Children.size(); }
    GameObject* GetChild(size_t i) const { return i < m_Children.size() ? m_Children[i].get() : nullptr; }
    GameObject* FindChild(std::string_view path) const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Counts every change of the object trees that drawing and hits depend on
    // (objects made, moved, reordered, activated or gone; components added,
    // removed, enabled or disabled), so cached walks can tell they are stale.
    static uint64_t TreeVersion() { return ms_TreeVersion; }
    static void EngineTreeChanged() { ++ms_TreeVersion; }

    // Engine internal: ownership moves used by destruction and scene moves.
    std::unique_ptr<GameObject> EngineDetach();
    std::unique_ptr<Component> EngineRemoveComponent(Component* c);
    static void EngineMoveToScene(std::unique_ptr<GameObject> root, Scene* scene);

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    void ApplyActiveChanges();
    std::vector<std::unique_ptr<GameObject>>* SiblingList() const;

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    GameObject* m_Parent = nullptr;
    Scene* m_Scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;  // [0] is always the transform
    static inline uint64_t ms_TreeVersion = 0;
};

// Destroys at the end of the frame; the object reads as dead, leaves finds and
// its parent at once. Destroying a component removes it from its object at once.
void Destroy(Object* object);
void Destroy(Object* object, float delay);
void DestroyImmediate(Object* object);

template <class T>
T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}

// The first component of type T on an active object, across all loaded scenes.
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

}  // namespace engine

#include "engine/core/Runtime.h"

namespace engine {
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    Runtime::Current().ForEachObject([&](GameObject* go) {
        if (!go->activeInHierarchy()) return true;
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    Runtime::Current().ForEachObject([&](GameObject* go) {
        if (go->activeInHierarchy()) go->GetComponents<T>(out);
        return true;
    });
    return out;
}
}  // namespace engine
