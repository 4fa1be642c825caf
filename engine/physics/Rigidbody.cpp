/*
 * Keeps the mass, drag, velocity and force state that callers set, and passes it on to the Bullet
 * body that World3D holds for the object. The body is looked up afresh instead of being cached,
 * and the stored fields answer when there is none. Forces, torques, kinematic moves and sleep
 * requests gather in m_Pending until the world takes them, while the velocity setters also write
 * straight to a live dynamic body. Enabling, disabling and destroying the component mark the
 * object dirty, so that the world looks at it again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/World3D.h"

namespace engine {

namespace {

btRigidBody* BodyFor(const Rigidbody* rb) {
    auto* w = detail::World3D::Find();
    return w ? w->BodyOf(rb) : nullptr;
}

Vector3 Ev(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }

}  // namespace

Rigidbody::~Rigidbody() {
    // During shutdown there may be no current runtime left, and then there is no world to look up.
    if (!Runtime::HasCurrent()) return;
    if (auto* w = detail::World3D::Find()) {
        GameObject* go = gameObject();
        // Forget comes before MarkDirty: the world first lets go of the body tied to this
        // component, then looks again at what the object still has.
        w->Forget(go);
        if (go && go->IsAlive()) w->MarkDirty(go);
    }
}

void Rigidbody::OnEnable() { detail::World3D::Get().MarkDirty(gameObject()); }

void Rigidbody::OnDisable() {
    if (auto* w = detail::World3D::Find()) {
        // The velocities have to be read before Forget drops the body; velocity() and
        // angularVelocity() return these copies while no body exists.
        if (btRigidBody* body = w->BodyOf(this)) {
            m_Velocity = Ev(body->getLinearVelocity());
            m_AngularVelocity = Ev(body->getAngularVelocity());
        }
        w->Forget(gameObject());
        if (gameObject()->IsAlive()) w->MarkDirty(gameObject());
    }
}

void Rigidbody::Settings() {
    if (auto* w = detail::World3D::Find()) w->ApplyBodySettings(this);
}

void Rigidbody::SetMass(float mass) {
    // Mass stays above zero. A NaN fails the comparison and ends up as 1e-7 as well.
    m_Mass = mass > 1e-7f ? mass : 1e-7f;
    Settings();
}
// Drag is only stored, with no Settings call, so a live body is not touched here.
void Rigidbody::SetDrag(float drag) { m_Drag = drag < 0 ? 0 : drag; }
void Rigidbody::SetAngularDrag(float drag) { m_AngularDrag = drag < 0 ? 0 : drag; }
void Rigidbody::SetUseGravity(bool on) {
    m_UseGravity = on;
    Settings();
}
void Rigidbody::SetIsKinematic(bool on) {
    if (m_IsKinematic == on) return;
    // This runs while m_IsKinematic still has its old value. Turning kinematic clears the stored
    // velocities, and turning dynamic saves those of the old body before Settings replaces it.
    if (btRigidBody* body = BodyFor(this)) {
        m_Velocity = on ? Vector3{} : Ev(body->getLinearVelocity());
        m_AngularVelocity = on ? Vector3{} : Ev(body->getAngularVelocity());
    }
    m_IsKinematic = on;
    Settings();  // rebuilds the body
}
void Rigidbody::SetConstraints(int32_t bits) {
    m_Constraints = bits;
    Settings();
}

Vector3 Rigidbody::velocity() const {
    // A kinematic body reports zero even if SetVelocity stored something; without a body the
    // stored value is returned as it is.
    if (btRigidBody* body = BodyFor(this)) return m_IsKinematic ? Vector3{} : Ev(body->getLinearVelocity());
    return m_Velocity;
}
void Rigidbody::SetVelocity(Vector3 v) {
    m_Velocity = v;
    if (btRigidBody* body = BodyFor(this); body && !m_IsKinematic) {
        body->setLinearVelocity(Bt(v));
        // Bullet does not wake a sleeping body when its velocity is set, so without this the new
        // velocity would have no effect until something else woke it.
        body->activate(true);
    }
}
Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = BodyFor(this)) return m_IsKinematic ? Vector3{} : Ev(body->getAngularVelocity());
    return m_AngularVelocity;
}
void Rigidbody::SetAngularVelocity(Vector3 w) {
    m_AngularVelocity = w;
    if (btRigidBody* body = BodyFor(this); body && !m_IsKinematic) {
        body->setAngularVelocity(Bt(w));
        body->activate(true);
    }
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::MovePosition(Vector3 p) {
    if (!m_IsKinematic) {
        transform()->SetPosition(p);  // a dynamic body is moved there
        return;
    }
    // A second call before the next step replaces the first target.
    m_Pending.hasMovePosition = true;
    m_Pending.movePosition = p;
}
void Rigidbody::MoveRotation(Quaternion q) {
    if (!m_IsKinematic) {
        transform()->SetRotation(q);
        return;
    }
    m_Pending.hasMoveRotation = true;
    m_Pending.moveRotation = q;
}

// The four modes fold into two sums, a force and an impulse. With mass 2 and f of 3, Force adds 3
// and Acceleration 6 to the force, Impulse adds 3 and VelocityChange 6 to the impulse. The mass is
// the one at the time of the call, so a later SetMass does not rescale what is queued.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (m_IsKinematic) return;
    switch (mode) {
        case ForceMode::Force: m_Pending.force += f; break;
        case ForceMode::Acceleration: m_Pending.force += f * m_Mass; break;
        case ForceMode::Impulse: m_Pending.impulse += f; break;
        case ForceMode::VelocityChange: m_Pending.impulse += f * m_Mass; break;
    }
    m_Pending.any = true;
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(transform()->rotation() * f, mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (m_IsKinematic) return;
    Vector3 scaled = t;
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // An angular acceleration or velocity change: through the body's inertia.
        if (btRigidBody* body = BodyFor(this)) {
            // Torque is inertia times angular acceleration, and Bullet keeps the inverse inertia,
            // so it is inverted back. With an inertia of 0.5 about the axis, a change of 4 radians
            // per second needs an angular impulse of 2. A tensor with zero determinant has no
            // inverse, and t is then used unscaled.
            const btMatrix3x3 inv = body->getInvInertiaTensorWorld();
            if (inv.determinant() != 0) scaled = Ev(inv.inverse() * Bt(t));
        } else {
            // Without a body there is no inertia to read, so the mass stands in for it.
            scaled = t * m_Mass;
        }
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        m_Pending.torque += scaled;
    else
        m_Pending.angularImpulse += scaled;
    m_Pending.any = true;
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(transform()->rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
    // Needed besides the check in AddForce, because the torque below goes into m_Pending directly.
    if (m_IsKinematic) return;
    AddForce(f, mode);
    const Vector3 r = p - transform()->position();
    const Vector3 torque = Vector3::Cross(r, f);
    // The torque is the moment of the mass-scaled force, r x (f * m) = (r x f) * m. It must not go
    // through AddTorque with these modes, which would scale by inertia instead.
    const bool massScaled = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        m_Pending.torque += massScaled ? torque * m_Mass : torque;
    else
        m_Pending.angularImpulse += massScaled ? torque * m_Mass : torque;
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (m_IsKinematic) return;
    const Vector3 target = ClosestPointOnBounds(position);
    const Vector3 centre = position - Vector3{0, upwardsModifier, 0};
    Vector3 dir = target - centre;
    // Fall-off is measured from the real position, while the direction comes from the lowered
    // centre. With force 100, radius 5 and a target 2 away, the scale is 1 - 2/5 = 0.6 and the
    // push is 60.
    const float dist = (target - position).magnitude();
    if (radius > 0 && dist > radius) return;
    const float scale = radius > 0 ? 1.0f - dist / radius : 1.0f;
    // When the target coincides with the centre there is no direction to normalise, so the push
    // goes straight up.
    dir = dir.sqrMagnitude() > 0 ? dir.normalized() : Vector3{0, 1, 0};
    AddForceAtPosition(dir * (force * scale), target, mode);
}

void Rigidbody::Sleep() {
    // Sleep and WakeUp clear each other's flag, so the last call before the step wins.
    m_Pending.sleep = true;
    m_Pending.wake = false;
}

void Rigidbody::WakeUp() {
    m_Pending.wake = true;
    m_Pending.sleep = false;
    if (btRigidBody* body = BodyFor(this)) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A queued Sleep already counts, before the step has carried it out.
    if (m_Pending.sleep) return true;
    btRigidBody* body = BodyFor(this);
    return body && !m_IsKinematic && body->getActivationState() == ISLAND_SLEEPING;
}

Vector3 Rigidbody::ClosestPointOnBounds(Vector3 p) const {
    std::vector<Collider*> colliders;
    gameObject()->GetComponents<Collider>(colliders);
    bool any = false;
    Bounds all;
    for (Collider* c : colliders) {
        if (!c->isActiveAndEnabled()) continue;
        // The first bounds are copied, not merged, so that the default-constructed box does not
        // become part of the union.
        if (!any)
            all = c->bounds();
        else
            all.Encapsulate(c->bounds());
        any = true;
    }
    return any ? all.ClosestPoint(p) : transform()->position();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    const Vector3 r = worldPoint - transform()->position();
    // Spinning at (0, 0, 2) with r = (1, 0, 0) adds (0, 2, 0) to the linear velocity.
    return velocity() + Vector3::Cross(angularVelocity(), r);
}

}  // namespace engine
