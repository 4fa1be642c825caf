/*
 * Gives the object tree a transform's view and derives world values from local ones. The tree
 * itself belongs to GameObject: tree calls are forwarded there, and a transform without an object
 * acts as a lone root. World values are not cached; each read walks up through the parents, so its
 * cost grows with depth.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (gameObject()) gameObject()->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->childCount()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || !gameObject()) return nullptr;
    GameObject* c = gameObject()->GetChild(static_cast<size_t>(index));
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = gameObject() ? gameObject()->FindChild(path) : nullptr;
    return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject() ? gameObject()->GetSiblingIndex() : 0; }
void Transform::SetSiblingIndex(int index) {
    if (gameObject()) gameObject()->SetSiblingIndex(index);
}
// The index is far above any real sibling count, which relies on GameObject::SetSiblingIndex to
// settle for the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself. A null ancestor gives false, because the loop ends
// before null is ever compared.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    if (Transform* p = parent()) return p->localToWorldMatrix() * local;
    return local;
}

// A transform's own rotation and scale do not move its origin, so the parent's matrix is enough.
// With an unrotated parent at x = 10 and scale 2, a local x of 1 gives 12.
Vector3 Transform::position() const {
    if (Transform* p = parent()) return p->localToWorldMatrix().MultiplyPoint(m_LocalPosition);
    return m_LocalPosition;
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* p = parent())
        SetLocalPosition(p->worldToLocalMatrix().MultiplyPoint(world));
    else
        SetLocalPosition(world);
}

Quaternion Transform::rotation() const {
    if (Transform* p = parent()) return p->rotation() * m_LocalRotation;
    return m_LocalRotation;
}

void Transform::SetRotation(Quaternion world) {
    // Since world = parent * local, the inverse of the parent's rotation must stand on the left;
    // quaternion products do not commute.
    if (Transform* p = parent())
        SetLocalRotation(p->rotation().Inverse() * world);
    else
        SetLocalRotation(world);
}

Vector3 Transform::lossyScale() const {
    if (Transform* p = parent()) return Vector3::Scale(p->lossyScale(), m_LocalScale);
    return m_LocalScale;
}

}  // namespace engine
