/*
 * Gathers frame time and spends it in steps of interval, creating one copy per step until the
 * limit is reached. The check in Describe keeps interval above zero, without which the loop in
 * OnFrame might never end.
 */
#include "samples/Spawner.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"

void Spawner::OnBecomeLive() { _random.Seed(static_cast<uint64_t>(seed)); }

void Spawner::OnFrame() {
  if (!prefab || (count > 0 && _made >= count)) return;
  _waited += world().time().deltaTime;
  // A long frame catches up: with interval 1 and 2.5 seconds gathered, two copies appear and 0.5
  // remains.
  while (_waited >= interval && (count == 0 || _made < count)) {
    _waited -= interval;
    SpawnOne();
  }
}

void Spawner::SpawnOne() {
  engine::Object& under = parent ? *parent : object();
  engine::Object& copy = world().Instantiate(*prefab, under);
  // An axis without spread draws no number, so giving it one shifts the later draws.
  auto jitter = [&](float reach) { return reach > 0 ? _random.Range(-reach, reach) : 0.0f; };
  const engine::Vec3 at =
      engine::WorldPose(object()).position + engine::Vec3{jitter(spread.x), jitter(spread.y), jitter(spread.z)};
  engine::SetWorldPose(copy, at, {});
  copy.SetActive(true);
  ++_made;
}

void Spawner::Describe(engine::Describer<Spawner>& d) {
  d.Field("prefab", &Spawner::prefab)
      .Field("parent", &Spawner::parent)
      .Field("interval", &Spawner::interval)
      .Field("count", &Spawner::count)
      .Field("spread", &Spawner::spread)
      .Field("seed", &Spawner::seed)
      .Check([](const Spawner& s) {
        // Written as a negation so that NaN is refused too, since NaN > 0 is false.
        if (!(s.interval > 0))
          throw engine::FieldValueError("interval", fmt::format("must be above zero, found {}", s.interval));
      });
}
