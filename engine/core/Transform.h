#pragma once
// Position, rotation and scale in the object tree, and the tree itself.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    // --- tree ---
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Relative path "a/b": exact names, first match in sibling order, sees inactive children.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    // --- local values ---
    Vector3 localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 v) { m_LocalPosition = v; Changed(); }
    Quaternion localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q) { m_LocalRotation = q; Changed(); }
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 v) { m_LocalScale = v; Changed(); }

    // --- world values ---
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    // Turns the forward (+z) towards a world point, the up towards worldUp.
    void LookAt(Vector3 worldPosition, Vector3 worldUp = {0, 1, 0}) {
        SetRotation(Quaternion::LookRotation(worldPosition - position(), worldUp));
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

protected:
    // Called after any local value changes; rect transforms recompute from here.
    virtual void OnTransformChanged() {}
    // Called after the object moved to another parent.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    void Changed() { OnTransformChanged(); }
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::one();
};

}  // namespace engine
