/*
 * Checks that physics and navigation components survive being read from a template and then
 * copied. The JSON text is parsed, instantiated into a tree of objects, compared field by field
 * with the text, and cloned. The component types have to be registered before parsing, and a log
 * capture held throughout makes a logged error fail the test at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/template/Clone.h"
#include "engine/template/Template.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// A track with a target and a note that carry 2D colliders, a body, and an
// agent with a link, as content stores them.
constexpr std::string_view kTemplate = R"({
  "name": "track",
  "children": [
    {"name": "target", "components": [
      {"type": "BoxCollider2D", "fields": {"m_Size": [40, 80], "m_Offset": [5, 0], "m_IsTrigger": true}}]},
    {"name": "note", "components": [
      {"type": "CircleCollider2D", "fields": {"m_Radius": 12}},
      {"type": "Rigidbody2D", "fields": {"m_BodyType": 1, "m_GravityScale": 0}}]},
    {"name": "crate", "components": [
      {"type": "BoxCollider", "fields": {"m_Size": [2, 1, 3], "m_Center": [0, 0.5, 0]}},
      {"type": "Rigidbody", "fields": {"m_Mass": 4, "m_UseGravity": false, "m_Constraints": 112}}]},
    {"name": "walker", "components": [
      {"type": "NavMeshAgent", "fields": {"m_Speed": 2, "m_StoppingDistance": 0.5, "m_AutoTraverseOffMeshLink": false}},
      {"type": "OffMeshLink", "fields": {"m_Start": "walker", "m_End": "target", "m_BiDirectional": false}}]}
  ]
})";

// Uses no fixture, so it builds its own runtime. The directory is declared first because locals
// are destroyed in reverse order, which keeps it in place until the runtime that was given its
// path is gone.
TEST(PhysicsTemplateTest, TemplatesCarryPhysicsAndNavigationComponents) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    zytest::LogCapture log;
    // Makes the type names used in the JSON known; it has to run in this runtime before the
    // template is parsed and instantiated.
    RegisterPhysicsTypes();
    RegisterNavTypes();
    std::string error;
    auto tpl = Template::Parse("track", kTemplate, nullptr, &error);
    // Shows the parser's own message when there is no template, and stops before it is used.
    ASSERT_TRUE(tpl) << error;
    GameObject* root = tpl->Instantiate();
    ASSERT_TRUE(root);

    auto* target = root->FindChild("target")->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->size(), (Vector2{40, 80}));
    EXPECT_EQ(target->offset(), (Vector2{5, 0}));
    EXPECT_TRUE(target->isTrigger());
    auto* note = root->FindChild("note")->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(note);
    EXPECT_FLOAT_EQ(note->radius(), 12);
    // The stored number 1 has to read back as Kinematic.
    EXPECT_EQ(root->FindChild("note")->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
    auto* crate = root->FindChild("crate");
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->size(), (Vector3{2, 1, 3}));
    EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody>()->mass(), 4);
    // The stored 112 is 16 + 32 + 64, three bits that together have to equal the combined rotation
    // freeze.
    EXPECT_EQ(crate->GetComponent<Rigidbody>()->constraints(), RigidbodyConstraints::FreezeRotation);
    auto* walker = root->FindChild("walker");
    auto* agent = walker->GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed, 2);
    EXPECT_FALSE(agent->autoTraverseOffMeshLink);
    auto* link = walker->GetComponent<OffMeshLink>();
    // The text names the end by object name. The target is a sibling of the walker, so the name
    // has to be looked up beyond the walker itself and become a reference to this instance's
    // transform.
    EXPECT_EQ(link->endTransform.get(), root->FindChild("target")->transform());
    EXPECT_FALSE(link->biDirectional);

    // The note, moved onto the target, overlaps it by their bounds.
    root->FindChild("note")->transform()->SetLocalPosition({30, 0, 0});
    EXPECT_TRUE(note->bounds().Intersects(target->bounds()));
    root->FindChild("note")->transform()->SetLocalPosition({60, 0, 0});
    EXPECT_FALSE(note->bounds().Intersects(target->bounds()));

    // A copy copies the settings and points its link into itself.
    GameObject* copy = Instantiate(root);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->FindChild("target")->GetComponent<BoxCollider2D>()->size(), (Vector2{40, 80}));
    // Compared with the copy's own target: a reference copied as it is would still point into the
    // first tree.
    EXPECT_EQ(copy->FindChild("walker")->GetComponent<OffMeshLink>()->endTransform.get(),
              copy->FindChild("target")->transform());
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
