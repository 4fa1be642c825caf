/*
 * Maintains the object tree, in which a parent's child list or a scene's root list owns each
 * attached object through a unique_ptr, and moving an object means moving that pointer between
 * lists. Whether an object is active in the hierarchy is cached on it; ApplyActiveChanges
 * recomputes the flag for a subtree and then wakes or puts to sleep the behaviours on the objects
 * that flipped. Structural changes also raise the tree version, so cached walks know they are
 * stale. Component slot 0 holds the transform from creation on, and the loops over other
 * components start at 1.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Recomputes activeInHierarchy below `go` given its parent's state; collects, in
// pre-order, every object whose state flipped. An unchanged object's subtree is
// unchanged too, so the walk stops there.
void CollectActiveChanges(GameObject* go, bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = go->activeSelf() && parentActive;
    if (now == go->activeInHierarchy()) return;
    changed.push_back(go);
    for (size_t i = 0; i < go->childCount(); ++i) CollectActiveChanges(go->GetChild(i), now, changed);
}

}  // namespace

GameObject::GameObject(std::string name) : m_Name(std::move(name)) {}

GameObject::~GameObject() {
    EngineTreeChanged();
    // Children first, then components, the transform last.
    m_Children.clear();
    while (m_Components.size() > 1) m_Components.pop_back();
    // Slot 0 goes last, so transform() still works while the other components are being torn down.
    m_Components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    auto t = std::make_unique<Transform>();
    // Linked by hand, not through Attach, whose transform branch reads the existing transform in
    // slot 0, and there is none yet.
    t->m_GameObject = go.get();
    go->m_Components.push_back(std::move(t));
    GameObject* raw = go.get();
    EngineTreeChanged();
    if (parent && parent->IsAlive()) {
        raw->m_Parent = parent;
        raw->m_Scene = parent->m_Scene;
        // A new object is active itself, so its state in the hierarchy equals its parent's. It has
        // no behaviours yet, so nothing needs waking.
        raw->m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
        parent->m_Children.push_back(std::move(go));
    } else {
        // A null or dead parent leads here, and the object becomes a root.
        Scene* scene = Runtime::Current().TargetScene();
        raw->m_Scene = scene;
        raw->m_ActiveInHierarchy = true;
        scene->m_Roots.push_back(std::move(go));
    }
    return raw;
}

// The unchecked cast holds because Create and Attach put only a Transform or a subclass of it in
// slot 0.
Transform* GameObject::transform() const { return static_cast<Transform*>(m_Components.front().get()); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_GameObject = this;
    EngineTreeChanged();
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        // A transform subclass replaces the plain transform.
        Transform* old = transform();
        // Must be copied before the assignment below, which destroys the old transform.
        t->m_LocalPosition = old->m_LocalPosition;
        t->m_LocalRotation = old->m_LocalRotation;
        t->m_LocalScale = old->m_LocalScale;
        m_Components.front() = std::move(component);
        t->OnParentChanged();
        return;
    }
    m_Components.push_back(std::move(component));
    // The component is already in the list, so its wake callbacks can find it with GetComponent.
    // On an inactive object the wake waits until ApplyActiveChanges sees the object become active.
    if (auto* b = dynamic_cast<Behaviour*>(raw); b && m_ActiveInHierarchy) b->EngineWake();
}

void GameObject::ApplyActiveChanges() {
    std::vector<GameObject*> changed;
    // A root has no parent to hold it back, so it counts as having an active one.
    CollectActiveChanges(this, !m_Parent || m_Parent->m_ActiveInHierarchy, changed);
    if (changed.empty()) return;
    EngineTreeChanged();
    // One value fits the whole list: a descendant is listed only because its parent flipped, and
    // it flips the same way.
    const bool now = !m_ActiveInHierarchy;
    // All flags are set before the first callback, so callbacks see the subtree in its final
    // state.
    for (GameObject* go : changed) go->m_ActiveInHierarchy = now;

    // Callbacks walk a copy; objects destroyed or flipped back meanwhile are skipped.
    std::vector<Ref<GameObject>> objects(changed.begin(), changed.end());
    std::vector<Ref<Component>> comps;
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        if (!go || go->m_ActiveInHierarchy != now) continue;
        comps.clear();
        // Components added by a callback are not in this copy; Attach wakes them itself if the
        // object is active.
        for (size_t i = 1; i < go->m_Components.size(); ++i) comps.emplace_back(go->m_Components[i].get());
        for (auto& cr : comps) {
            auto* b = dynamic_cast<Behaviour*>(cr.get());
            // Repeated for each component because the previous callback may have destroyed or
            // toggled the object. The ref is tested before go is read, since go may be gone by
            // then.
            if (!b || !ref || go->m_ActiveInHierarchy != now) continue;
            if (now)
                b->EngineWake();
            else
                b->EngineSleep(true);
        }
    }
}

void GameObject::SetActive(bool value) {
    if (!IsAlive() || m_ActiveSelf == value) return;
    // Under an inactive parent only this flag changes: the walk finds no flip and no callback
    // runs.
    m_ActiveSelf = value;
    ApplyActiveChanges();
}

std::vector<std::unique_ptr<GameObject>>* GameObject::SiblingList() const {
    // The parent comes first, because children carry a scene pointer too but are not in its root
    // list.
    if (m_Parent) return &m_Parent->m_Children;
    if (m_Scene) return &m_Scene->m_Roots;
    return nullptr;
}

int GameObject::GetSiblingIndex() const {
    auto* list = SiblingList();
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = SiblingList();
    if (!list || list->empty()) return;
    const int cur = GetSiblingIndex();
    // Out-of-range values go to the nearest end: with three siblings, 9 becomes 2 and -1 becomes
    // 0.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (index == cur) return;
    EngineTreeChanged();
    auto self = std::move((*list)[cur]);
    list->erase(list->begin() + cur);
    // The index counts positions after the removal: moving A to 2 in [A, B, C] leaves [B, C], then
    // gives [B, C, A].
    list->insert(list->begin() + index, std::move(self));
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (true) {
        const size_t slash = path.find('/');
        // Without a slash the count is npos, so the part is all that remains of the path.
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->m_Children) {
            if (c->m_Name == part) {
                next = c.get();
                break;
            }
        }
        // The search does not back up: if two children are named "A" and only the second holds
        // "B", "A/B" gives null.
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) return const_cast<GameObject*>(cur);
        path.remove_prefix(slash + 1);
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    const size_t slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    if (slash != std::string_view::npos) {
        const std::string_view first = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
        Runtime::Current().ForEachObject([&](GameObject* go) {
            if (!go->m_ActiveInHierarchy || go->m_Name != first) return true;
            // Only a leading '/' ties the first name to a root; without it, that name may match at
            // any depth.
            if (rooted && go->m_Parent) return true;
            GameObject* hit = go->FindChild(rest);
            // A missing or inactive hit doesn't end the search; the next object with the first
            // name is tried.
            if (hit && hit->m_ActiveInHierarchy) {
                found = hit;
                return false;
            }
            return true;
        });
        return found;
    }
    Runtime::Current().ForEachObject([&](GameObject* go) {
        if (go->m_ActiveInHierarchy && go->m_Name == nameOrPath && (!rooted || !go->m_Parent)) {
            found = go;
            return false;
        }
        return true;
    });
    return found;
}

std::unique_ptr<GameObject> GameObject::EngineDetach() {
    auto* list = SiblingList();
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return nullptr;
    // Ownership leaves the list before the erase, which would otherwise destroy the object. The
    // caller then owns it, and dropping the result destroys it with its subtree.
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    m_Parent = nullptr;
    EngineTreeChanged();
    return self;
}

std::unique_ptr<Component> GameObject::EngineRemoveComponent(Component* c) {
    // Starts after the transform, so asking to remove that returns null, as for a component that
    // isn't here.
    for (size_t i = 1; i < m_Components.size(); ++i) {
        if (m_Components[i].get() == c) {
            EngineTreeChanged();
            std::unique_ptr<Component> owned = std::move(m_Components[i]);
            m_Components.erase(m_Components.begin() + static_cast<std::ptrdiff_t>(i));
            return owned;
        }
    }
    return nullptr;
}

void GameObject::EngineMoveToScene(std::unique_ptr<GameObject> root, Scene* scene) {
    EngineTreeChanged();
    root->m_Parent = nullptr;
    // Each object stores its own scene pointer, so the whole subtree has to be updated.
    root->SetSceneRecursive(scene);
    scene->m_Roots.push_back(std::move(root));
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (auto& c : m_Children) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!IsAlive() || newParent == m_Parent) return;
    if (newParent && !newParent->IsAlive()) return;
    // Walks up from the new parent, which also catches an object made its own parent. Such a cycle
    // would own itself and be cut off from every root.
    for (GameObject* p = newParent; p; p = p->m_Parent) {
        if (p == this) {
            Debug::LogError("SetParent: an object cannot become a child of its own subtree");
            return;
        }
    }
    auto* list = SiblingList();
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
    if (it == list->end()) return;

    Transform* t = transform();
    // World values are read while the old parent still applies; they are needed again once the
    // parent has changed.
    const Vector3 worldPos = t->position();
    const Quaternion worldRot = t->rotation();
    const Vector3 worldScale = t->lossyScale();

    EngineTreeChanged();
    std::unique_ptr<GameObject> self = std::move(*it);
    list->erase(it);
    m_Parent = newParent;
    if (newParent) {
        SetSceneRecursive(newParent->m_Scene);
        newParent->m_Children.push_back(std::move(self));
    } else {
        Scene* scene = Runtime::Current().TargetScene();
        SetSceneRecursive(scene);
        scene->m_Roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        t->SetPosition(worldPos);
        t->SetRotation(worldRot);
        const Vector3 ps = newParent ? newParent->transform()->lossyScale() : Vector3::one();
        // Divides out the new parent's scale on each axis: a world scale of 6 under a parent scale
        // of 2 gives a local 3. A parent axis of 0 gives 0 instead of dividing by zero.
        t->SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                          ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    t->OnParentChanged();
    // Runs last because it can call game code, which then finds the tree and transform settled.
    // Moving from an active parent to an inactive one puts the subtree's behaviours to sleep here.
    ApplyActiveChanges();
}

}  // namespace engine
