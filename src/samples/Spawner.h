#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "engine/time/Random.h"

// Every `interval` seconds, shows a copy of `prefab` (a hidden template) under `parent` (its
// own object when none) at its place, moved by up to `spread` each way; `count` copies in all
// (0: no end). Its own seeded draws make a scene spawn the same things every time.
class Spawner : public engine::Component {
 public:
  engine::Object* prefab = nullptr;
  engine::Object* parent = nullptr;
  float interval = 1;
  int count = 0;
  engine::Vec3 spread;
  int seed = 1;

  void OnBecomeLive() override;
  void OnFrame() override;
  static void Describe(engine::Describer<Spawner>& d);

 private:
  void SpawnOne();
  engine::Random _random{1};
  double _waited = 0;
  int _made = 0;
};
