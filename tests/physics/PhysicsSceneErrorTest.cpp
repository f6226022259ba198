#include "data/DataFixture.h"
#include "engine/RegisterEngineTypes.h"

namespace {

// component is raw JSON for one component; expected is the message from the component name on,
// without the file and object path.
struct Broken {
  const char* component;
  const char* expected;
};

// Values that parse but cannot work: each is one scene error naming the file, object and field.
const Broken kBroken[] = {
    {R"({"type": "RigidBody", "mass": -1})", R"(component RigidBody, field "mass": must be above zero, found -1)"},
    {R"({"type": "RigidBody", "drag": 2})", R"(component RigidBody, field "drag": must be from 0 to 1, found 2)"},
    {R"({"type": "BoxCollider"})",
     R"(component BoxCollider, field "size": every edge must be above zero, found [0, 0, 0] (no size given))"},
    {R"({"type": "BoxCollider", "size": [1, 0, 1]})",
     R"(component BoxCollider, field "size": every edge must be above zero, found [1, 0, 1])"},
    {R"({"type": "SphereCollider", "isTrigger": true})",
     R"(component SphereCollider, field "radius": must be above zero, found 0)"},
    {R"({"type": "CapsuleCollider", "radius": 1, "height": 1})",
     R"(component CapsuleCollider, field "height": must be at least twice the radius (2), found 1)"},
    {R"({"type": "BoxListCollider", "boxes": [{"size": [1, 1, 1]}, {"center": [1, 0, 0]}]})",
     R"(component BoxListCollider, field "boxes": box 1: every edge must be above zero, found [0, 0, 0] (no size given))"},
    {R"({"type": "BoxListCollider", "boxes": [{"size": [1, 1, 1], "centre": [0, 0, 0]}]})",
     R"(component BoxListCollider, field "boxes": a box has "center", "size" and "rotation", found "centre")"},
    {R"({"type": "PhysicsSettings", "fixedStep": 0})",
     R"(component PhysicsSettings, field "fixedStep": must be from 0.001 to 0.1 seconds, found 0)"},
};

}  // namespace

TEST_F(DataTest, PhysicsValuesThatCannotWorkAreSceneErrors) {
  engine::RegisterEngineTypes(engine::Registry::Get());
  for (const Broken& c : kBroken) EXPECT_EQ(ComponentError(c.component), c.expected) << c.component;
}
