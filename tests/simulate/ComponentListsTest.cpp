// The simulated player's lists of components are found again only after the tree changed where
// it holds one of their types; whatever the change, they must read as a fresh walk would.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/simulate/ComponentLists.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"

namespace {

class Listed : public engine::Component {};
class DerivedListed : public Listed {};
class Other : public engine::Component {};
class AlsoListed : public engine::Component {};

using Lists = sim::ComponentLists<Listed, AlsoListed>;

template <class T>
std::vector<T*> Walked(engine::World& world) {
  std::vector<T*> found;
  world.root().CollectComponents(found);
  return found;
}

struct WorldOnStore {
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::World world{prefs, clock, log};
};

TEST(ComponentLists, ReadAsAFreshWalkAfterEveryChangeOfTheTree) {
  WorldOnStore w;
  engine::World& world = w.world;
  engine::Object& a = world.CreateObject("A");
  a.AddComponent<Listed>();
  engine::Object& b = world.CreateObject("B");
  b.AddComponent<Listed>();
  b.AddComponent<AlsoListed>();
  engine::Object& plain = world.CreateObject("Plain");
  plain.AddComponent<Other>();
  engine::Object& doomed = world.CreateObject("Doomed", &b);
  doomed.AddComponent<Listed>();
  Lists lists;

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"an object made", [&] { world.CreateObject("Empty"); }},
      {"a component of another type", [&] { plain.AddComponent<Other>(); }},
      {"an object of no listed type moved", [&] { plain.SetParent(a); }},
      {"one moved behind another", [&] { a.SetParent(world.CreateObject("Late")); }},
      {"one hidden", [&] { b.SetActive(false); }},
      {"one added", [&] { plain.AddComponent<Listed>(); }},
      {"a type first seen, listed as its base", [&] { world.CreateObject("New").AddComponent<DerivedListed>(); }},
      {"one destroyed", [&] { world.DestroyNow(doomed); }},
      {"the other list's type added", [&] { a.AddComponent<AlsoListed>(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    EXPECT_EQ(lists.Of<Listed>(world), Walked<Listed>(world));
    EXPECT_EQ(lists.Of<AlsoListed>(world), Walked<AlsoListed>(world));
  }
}

// A world built the same way as another (a restart) holds other components: the lists must not
// take it for the one they were found in.
TEST(ComponentLists, FollowTheWorldTheyAreAskedOf) {
  WorldOnStore first, second;
  for (WorldOnStore* w : {&first, &second}) w->world.CreateObject("A").AddComponent<Listed>();
  Lists lists;
  EXPECT_EQ(lists.Of<Listed>(first.world), Walked<Listed>(first.world));
  EXPECT_EQ(lists.Of<Listed>(second.world), Walked<Listed>(second.world));
}

}  // namespace
