/*
 * Moves an upright capsule by sweeping it through the 3D world, then applies the total
 * displacement to the transform. Move cuts the motion into pieces and runs each one through an
 * upward, a sideways and a downward sweep, repeating a piece without the step when it climbs onto
 * too steep a slope. The flags and velocity it stores answer queries until the next Move, and
 * SimpleMove reads those flags to decide whether its fall speed resets or grows.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/World3D.h"

namespace engine {

// The capsule stands upright, so only the sideways scale widens it: radius 0.5 under scale (2, 3,
// -4) gives 2.
float CharacterController::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    return std::fabs(m_Radius) * std::max(std::fabs(s.x), std::fabs(s.z));
}

float CharacterController::worldHeight() const { return std::fabs(m_Height) * std::fabs(transform()->lossyScale().y); }

namespace {

constexpr Vector3 kUp{0, 1, 0};

float SlopeDegrees(Vector3 normal) {
    // Rounding can push the dot product just past 1, where acos gives NaN. Flat ground yields 0
    // degrees, a vertical wall 90.
    const float c = Mathf::Clamp(Vector3::Dot(normal.normalized(), kUp), -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

// One capsule move against the world: sweeps that stop skin short of what they meet.
struct Mover {
    detail::World3D& world;
    btConvexShape& shape;
    const detail::Filter3D& filter;
    float skin;

    // Moves `pos` by `delta` or up to skin before the first hit; true when something was hit.
    bool MoveBy(Vector3& pos, Vector3 delta, detail::Hit3D* hitOut) const {
        const float len = delta.magnitude();
        // Also keeps the division by len below away from zero.
        if (len < 1e-7f) return false;
        detail::Hit3D hit;
        if (!world.SweepClosest(shape, pos, pos + delta, filter, hit)) {
            pos += delta;
            return false;
        }
        // With len 1, a hit at fraction 0.5 and skin 0.08, the capsule travels 0.42. A hit nearer
        // than the skin gives 0, so it never backs away.
        const float travel = std::max(0.0f, hit.fraction * len - skin);
        pos += delta * (travel / len);
        if (hitOut) *hitOut = hit;
        return true;
    }
};

}  // namespace

int32_t CharacterController::Move(Vector3 motion) {
    if (!isActiveAndEnabled()) {
        Debug::LogError("CharacterController.Move called on inactive controller");
        return CollisionFlags::None;
    }
    detail::World3D& world = detail::World3D::Get();
    world.Prepare();
    Transform* t = transform();
    const float r = std::max(worldRadius(), 1e-4f);
    // Bullet's capsule takes the height without its caps; this minimum keeps that from going
    // negative. Radius 0.5 and height 2 leave a middle part of 1.
    const float h = std::max(worldHeight(), 2 * r);
    btCapsuleShape capsule(r, h - 2 * r);
    detail::Filter3D filter;
    filter.exclude = gameObject();
    filter.solidOnly = true;
    filter.triggers = false;
    filter.layerMask = 0;
    for (int l = 0; l < 32; ++l)
        if (!world.IgnoresLayers(gameObject()->layer(), l)) filter.layerMask |= int32_t(1) << l;
    filter.world = &world;
    filter.self = this;
    const Mover mover{world, capsule, filter, m_SkinWidth};

    const Vector3 startCenter = t->TransformPoint(m_Center);
    const float skin = m_SkinWidth;
    // Rising by stepOffset less the skin puts the capsule's bottom stepOffset
    // above the ground it hovers over: steps lower than that pass under it.
    const float stepUp = std::max(0.0f, m_StepOffset - skin);

    // Works on a copy of the start position, so the caller can drop the result and try the same
    // piece again. groundNormal changes only when the downward sweep hits.
    auto attempt = [&](Vector3 start, Vector3 piece, bool withStep, Vector3& groundNormal, int32_t& flags) {
        Vector3 pos = start;
        const Vector3 horiz{piece.x, 0, piece.z};
        const float vert = piece.y;
        float raised = 0;
        const float rise = (withStep && horiz.sqrMagnitude() > 0 && vert <= 0) ? stepUp : 0.0f;
        const float up = rise + std::max(vert, 0.0f);
        if (up > 0) {
            const float before = pos.y;
            if (mover.MoveBy(pos, kUp * up, nullptr) && vert > 0) flags |= CollisionFlags::Above;
            // Counts only the step's share of the rise, as far as a ceiling allowed it. For upward
            // motion rise is 0, so the descent does not take a jump back.
            raised = std::min(pos.y - before, rise);
        }
        Vector3 rest = horiz;
        // Each pass uses up part of the motion and turns the remainder along the wall; the limit
        // of four ends it in tight corners.
        for (int i = 0; i < 4 && rest.sqrMagnitude() > 1e-12f; ++i) {
            const Vector3 before = pos;
            detail::Hit3D hit;
            if (!mover.MoveBy(pos, rest, &hit)) break;
            flags |= CollisionFlags::Sides;
            rest = rest - (pos - before);
            // What the sweep meets sideways is a wall: slide along it, level.
            Vector3 n{hit.normal.x, 0, hit.normal.z};
            // A nearly vertical normal has no level direction to slide along, and normalizing it
            // would be meaningless.
            if (n.sqrMagnitude() < 1e-8f) break;
            n = n.normalized();
            // Removes the part going into the wall: (1, 0, 1) against normal (-1, 0, 0) becomes
            // (0, 0, 1).
            rest = rest - n * Vector3::Dot(rest, n);
            rest.y = 0;
        }
        const float down = raised + std::max(-vert, 0.0f);
        // The capsule hovers a skin above the ground, so the probe reaches beyond the descent.
        // With down 0 and skin 0.08, ground 0.08 below still sets Below, and the capsule stays
        // where it is.
        const float probe = down + 2 * skin;
        detail::Hit3D hit;
        if (world.SweepClosest(capsule, pos, pos - kUp * probe, filter, hit)) {
            const float d = hit.fraction * probe;
            pos.y -= std::min(down, std::max(0.0f, d - skin));
            flags |= CollisionFlags::Below;
            groundNormal = hit.normal;
        } else {
            pos.y -= down;
        }
        return pos;
    };

    // Long moves go in pieces, so a ramp rises less than the step per piece.
    const float horizontal = Vector3{motion.x, 0, motion.z}.magnitude();
    // Radius 0.5 gives pieces of 0.25, so a sideways motion of 1 takes four. Beyond sixteen, the
    // pieces grow longer instead.
    const float pieceLength = std::max(r * 0.5f, 0.05f);
    const int pieces = std::clamp(Mathf::SaturatingInt(std::ceil(horizontal / pieceLength)), 1, 16);
    int32_t flags = CollisionFlags::None;
    Vector3 pos = startCenter;
    if (motion.magnitude() >= m_MinMoveDistance) {
        for (int i = 0; i < pieces; ++i) {
            const Vector3 piece = motion / static_cast<float>(pieces);
            Vector3 ground{0, 1, 0};
            int32_t f = CollisionFlags::None;
            Vector3 next = attempt(pos, piece, true, ground, f);
            // Steepness matters only together with a gain in height, so moving down a steep slope
            // is not retried.
            const bool steep = (f & CollisionFlags::Below) && SlopeDegrees(ground) > m_SlopeLimit + 1e-3f;
            if (steep && next.y > pos.y + 1e-4f) {
                // Climbed onto a slope too steep: move without rising instead.
                f = CollisionFlags::None;
                next = attempt(pos, piece, false, ground, f);
            }
            flags |= f;
            // Sides and Above collected by earlier pieces stay set.
            if (i + 1 < pieces) flags &= ~CollisionFlags::Below;  // only the last piece says grounded
            pos = next;
        }
    } else {
        // Too small to move: only whether it stands on something.
        detail::Hit3D hit;
        if (world.SweepClosest(capsule, pos, pos - kUp * (2 * skin), filter, hit)) flags |= CollisionFlags::Below;
    }

    const Vector3 moved = pos - startCenter;
    if (moved.sqrMagnitude() > 0) t->SetPosition(t->position() + moved);
    const float dt = Time::deltaTime();
    // A zero delta time gives zero velocity instead of a division by zero.
    m_Velocity = dt > 0 ? moved / dt : Vector3{};
    m_Flags = flags;
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    const float dt = Time::deltaTime();
    // This is the result of the previous Move. Resetting the speed to 0 does not lose the ground,
    // since Move probes below the capsule even without downward motion.
    if (isGrounded())
        m_FallSpeed = 0;
    else
        m_FallSpeed += Physics::gravity().y * dt;
    Move(Vector3{speed.x, m_FallSpeed, speed.z} * dt);
    return isGrounded();
}

}  // namespace engine
