/*
 * Holds the settings and queued input of a 2D body and forwards them to the Box2D body that
 * World2D keeps for the object. Setting changes go through ApplyBodySettings at once, whereas
 * forces, moves and sleep requests wait in m_Pending until World2D::Sync applies and clears them
 * before a step. Angles are degrees on this side and radians in Box2D, so they are converted
 * wherever they cross.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/detail/World2D.h"

namespace engine {

namespace {
b2Body* BodyFor(const Rigidbody2D* rb) {
    auto* w = detail::World2D::Find();
    return w ? w->BodyOf(rb) : nullptr;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (!Runtime::HasCurrent()) return;
    if (auto* w = detail::World2D::Find()) {
        GameObject* go = gameObject();
        // The world's record holds a raw pointer to this component, so it must go before the
        // component does. Marking the object dirty then lets remaining colliders come back as a
        // static body.
        w->Forget(go);
        if (go && go->IsAlive()) w->MarkDirty(go);
    }
}

void Rigidbody2D::OnEnable() { detail::World2D::Get().MarkDirty(gameObject()); }

void Rigidbody2D::OnDisable() {
    if (auto* w = detail::World2D::Find()) {
        // Read before Forget destroys the body; Build starts the next body from these values when
        // the component is enabled again.
        if (b2Body* body = w->BodyOf(this)) {
            m_Velocity = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
            m_AngularVelocity = body->GetAngularVelocity() * Mathf::Rad2Deg;
        }
        w->Forget(gameObject());
        if (gameObject()->IsAlive()) w->MarkDirty(gameObject());
    }
}

void Rigidbody2D::Settings() {
    if (auto* w = detail::World2D::Find()) w->ApplyBodySettings(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // The type of an existing body is switched in place, without a rebuild.
    m_Type = type;
    Settings();
}
void Rigidbody2D::SetMass(float mass) {
    m_Mass = mass > 1e-7f ? mass : 1e-7f;
    Settings();
}
void Rigidbody2D::SetGravityScale(float scale) {
    m_GravityScale = scale;
    Settings();
}
void Rigidbody2D::SetDrag(float drag) {
    m_Drag = drag < 0 ? 0 : drag;
    Settings();
}
void Rigidbody2D::SetAngularDrag(float drag) {
    m_AngularDrag = drag < 0 ? 0 : drag;
    Settings();
}
void Rigidbody2D::SetFreezeRotation(bool on) {
    m_FreezeRotation = on;
    Settings();
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = BodyFor(this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return m_Velocity;
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    // Stored as well as sent, so that a body built later starts with this velocity.
    m_Velocity = v;
    if (b2Body* b = BodyFor(this)) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}
float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = BodyFor(this)) return b->GetAngularVelocity() * Mathf::Rad2Deg;
    return m_AngularVelocity;
}
void Rigidbody2D::SetAngularVelocity(float w) {
    m_AngularVelocity = w;
    if (b2Body* b = BodyFor(this)) b->SetAngularVelocity(w * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}
float Rigidbody2D::rotation() const {
    // The angle is that of the turned x axis seen in the x-y plane, from -180 to 180 degrees. A
    // quarter turn about z gives (0, 1, 0), and atan2(1, 0) is 90.
    const Vector3 right = transform()->rotation() * Vector3{1, 0, 0};
    return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

void Rigidbody2D::MovePosition(Vector2 p) {
    m_Pending.hasMovePosition = true;
    m_Pending.movePosition = p;
}
void Rigidbody2D::MoveRotation(float degrees) {
    m_Pending.hasMoveRotation = true;
    m_Pending.moveRotation = degrees;
}

void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    // Kinematic and static bodies drop the force here, so none is left over to act if the type
    // later becomes Dynamic.
    if (m_Type != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        m_Pending.force += f;
    else
        m_Pending.impulse += f;
    m_Pending.any = true;
}
void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (m_Type != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force)
        m_Pending.torque += t;
    else
        m_Pending.angularImpulse += t;
    m_Pending.any = true;
}

void Rigidbody2D::Sleep() {
    m_Pending.sleep = true;
    m_Pending.wake = false;
}
void Rigidbody2D::WakeUp() {
    m_Pending.wake = true;
    // Cancels a queued Sleep, which Sync would otherwise still carry out at the next step.
    m_Pending.sleep = false;
    if (b2Body* b = BodyFor(this)) b->SetAwake(true);
}
bool Rigidbody2D::IsSleeping() const {
    if (m_Pending.sleep) return true;
    b2Body* b = BodyFor(this);
    return b && !b->IsAwake();
}

}  // namespace engine
