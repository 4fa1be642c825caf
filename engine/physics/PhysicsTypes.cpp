/*
 * Tells TypeRegistry about the physics components, 3D first and then 2D, so that each can be found
 * by a name and its settings reached by key. Every entry ties a string key to a setter and a
 * getter. The values therefore pass through the same setters that code calls, not straight into
 * fields.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/template/TypeRegistry.h"

namespace engine {

void RegisterPhysicsTypes() {
    // BoxCollider stands for the whole set: it is registered first, and once it is known a
    // repeated call does nothing. If it were registered somewhere else beforehand, all the types
    // below would be left out.
    if (TypeRegistry::Of<BoxCollider>()) return;
    using R = TypeRegistry;
    // The keys are plain strings that the compiler cannot compare with anything, so a misspelt one
    // still builds. The accessors may be renamed freely as long as the keys stay the same.
    R::Register<BoxCollider>("BoxCollider")
        .Property("m_IsTrigger", &Collider::SetIsTrigger, &Collider::isTrigger)
        .Property("m_Center", &BoxCollider::SetCenter, &BoxCollider::center)
        .Property("m_Size", &BoxCollider::SetSize, &BoxCollider::size);
    // The trigger flag comes from the Collider base and is repeated for each shape, while the
    // centre is named through each shape class.
    R::Register<SphereCollider>("SphereCollider")
        .Property("m_IsTrigger", &Collider::SetIsTrigger, &Collider::isTrigger)
        .Property("m_Center", &SphereCollider::SetCenter, &SphereCollider::center)
        .Property("m_Radius", &SphereCollider::SetRadius, &SphereCollider::radius);
    R::Register<CapsuleCollider>("CapsuleCollider")
        .Property("m_IsTrigger", &Collider::SetIsTrigger, &Collider::isTrigger)
        .Property("m_Center", &CapsuleCollider::SetCenter, &CapsuleCollider::center)
        .Property("m_Radius", &CapsuleCollider::SetRadius, &CapsuleCollider::radius)
        .Property("m_Height", &CapsuleCollider::SetHeight, &CapsuleCollider::height)
        .Property("m_Direction", &CapsuleCollider::SetDirection, &CapsuleCollider::direction);
    // The key m_Mesh leads to SetSharedMesh; key and accessor names need not match.
    R::Register<MeshCollider>("MeshCollider")
        .Property("m_IsTrigger", &Collider::SetIsTrigger, &Collider::isTrigger)
        .Property("m_Mesh", &MeshCollider::SetSharedMesh, &MeshCollider::sharedMesh)
        .Property("m_Convex", &MeshCollider::SetConvex, &MeshCollider::convex);
    // Has no m_IsTrigger entry, unlike the four colliders above.
    R::Register<CharacterController>("CharacterController")
        .Property("m_Center", &CharacterController::SetCenter, &CharacterController::center)
        .Property("m_Radius", &CharacterController::SetRadius, &CharacterController::radius)
        .Property("m_Height", &CharacterController::SetHeight, &CharacterController::height)
        .Property("m_SlopeLimit", &CharacterController::SetSlopeLimit, &CharacterController::slopeLimit)
        .Property("m_StepOffset", &CharacterController::SetStepOffset, &CharacterController::stepOffset)
        .Property("m_SkinWidth", &CharacterController::SetSkinWidth, &CharacterController::skinWidth)
        .Property("m_MinMoveDistance", &CharacterController::SetMinMoveDistance, &CharacterController::minMoveDistance);
    R::Register<Rigidbody>("Rigidbody")
        .Property("m_Mass", &Rigidbody::SetMass, &Rigidbody::mass)
        .Property("m_Drag", &Rigidbody::SetDrag, &Rigidbody::drag)
        .Property("m_AngularDrag", &Rigidbody::SetAngularDrag, &Rigidbody::angularDrag)
        .Property("m_UseGravity", &Rigidbody::SetUseGravity, &Rigidbody::useGravity)
        .Property("m_IsKinematic", &Rigidbody::SetIsKinematic, &Rigidbody::isKinematic)
        .Property("m_Constraints", &Rigidbody::SetConstraints, &Rigidbody::constraints);
    // Without a value for this key the mask stays at -1, which has every layer bit set.
    R::Register<PhysicsRaycaster>("PhysicsRaycaster")
        .Property("m_EventMask", &PhysicsRaycaster::SetEventMask, &PhysicsRaycaster::eventMask);
    // In 2D the offset is shared through the Collider2D base, like the trigger flag, so only the
    // size, radius or points belong to the single shape.
    R::Register<BoxCollider2D>("BoxCollider2D")
        .Property("m_IsTrigger", &Collider2D::SetIsTrigger, &Collider2D::isTrigger)
        .Property("m_Offset", &Collider2D::SetOffset, &Collider2D::offset)
        .Property("m_Size", &BoxCollider2D::SetSize, &BoxCollider2D::size);
    R::Register<CircleCollider2D>("CircleCollider2D")
        .Property("m_IsTrigger", &Collider2D::SetIsTrigger, &Collider2D::isTrigger)
        .Property("m_Offset", &Collider2D::SetOffset, &Collider2D::offset)
        .Property("m_Radius", &CircleCollider2D::SetRadius, &CircleCollider2D::radius);
    R::Register<PolygonCollider2D>("PolygonCollider2D")
        .Property("m_IsTrigger", &Collider2D::SetIsTrigger, &Collider2D::isTrigger)
        .Property("m_Offset", &Collider2D::SetOffset, &Collider2D::offset)
        .Property("m_Points", &PolygonCollider2D::SetPoints, &PolygonCollider2D::points);
    // The keys differ from those of the 3D body, so data for one does not fit the other:
    // m_BodyType stands where the 3D body has m_IsKinematic, m_GravityScale where it has
    // m_UseGravity, and m_LinearDrag, not m_Drag, leads to SetDrag.
    R::Register<Rigidbody2D>("Rigidbody2D")
        .Property("m_BodyType", &Rigidbody2D::SetBodyType, &Rigidbody2D::bodyType)
        .Property("m_Mass", &Rigidbody2D::SetMass, &Rigidbody2D::mass)
        .Property("m_GravityScale", &Rigidbody2D::SetGravityScale, &Rigidbody2D::gravityScale)
        .Property("m_LinearDrag", &Rigidbody2D::SetDrag, &Rigidbody2D::drag)
        .Property("m_AngularDrag", &Rigidbody2D::SetAngularDrag, &Rigidbody2D::angularDrag)
        .Property("m_FreezeRotation", &Rigidbody2D::SetFreezeRotation, &Rigidbody2D::freezeRotation);
}

}  // namespace engine
