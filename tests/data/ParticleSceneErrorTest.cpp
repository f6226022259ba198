#include "data/DataFixture.h"
#include "engine/RegisterEngineTypes.h"

namespace {

struct Counts {
  const char* component;
  const char* expected;  // empty: the scene loads
};

// Each particle an emitter holds costs memory and a draw every frame: counts past the bound are
// scene errors that name it, before anything is made.
const Counts kCounts[] = {
    {R"({"type": "ParticleSystem", "maxParticles": 1000000000})",
     R"(component ParticleSystem, field "maxParticles": must be from 0 to 10000 (the most particles an emitter holds), found 1000000000)"},
    {R"({"type": "ParticleSystem", "burst": 10001})",
     R"(component ParticleSystem, field "burst": must be from 0 to 10000 (the most particles an emitter holds), found 10001)"},
    {R"({"type": "ParticleSystem", "burst": -1})",
     R"(component ParticleSystem, field "burst": must be from 0 to 10000 (the most particles an emitter holds), found -1)"},
    {R"({"type": "ParticleSystem", "maxParticles": 10000, "burst": 10000})", ""},
};

}  // namespace

TEST_F(DataTest, ParticleCountsPastTheirBoundAreSceneErrors) {
  engine::RegisterEngineTypes(engine::Registry::Get());
  for (const Counts& c : kCounts) EXPECT_EQ(ComponentError(c.component), c.expected) << c.component;
}
