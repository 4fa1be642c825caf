#pragma once
// Registers the 3D and 2D physics components with the template type registry,
// with the fields templates set (the members' names, enums as integers):
//   BoxCollider (m_IsTrigger, m_Center, m_Size), SphereCollider (m_Radius),
//   CapsuleCollider (m_Radius, m_Height, m_Direction), MeshCollider (m_Mesh as
//   "mesh:name", m_Convex), CharacterController (m_Center, m_Radius, m_Height,
//   m_SlopeLimit, m_StepOffset, m_SkinWidth, m_MinMoveDistance), Rigidbody
//   (m_Mass, m_Drag, m_AngularDrag, m_UseGravity, m_IsKinematic, m_Constraints),
//   PhysicsRaycaster (m_EventMask), BoxCollider2D (m_IsTrigger, m_Offset,
//   m_Size), CircleCollider2D (m_Radius), PolygonCollider2D (m_Points),
//   Rigidbody2D (m_BodyType, m_Mass, m_GravityScale, m_LinearDrag,
//   m_AngularDrag, m_FreezeRotation). Later calls do nothing.
namespace engine {
void RegisterPhysicsTypes();
}
