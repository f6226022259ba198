#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class AudioClip;
class AudioSource;
class Object;
}  // namespace engine

// One character of the pair board. A tap selects it; tapping its twin next removes both. The
// selection lives in the store ("peopleClickID", "peopleClickName"), and the character tapped
// first removes itself when it finds its own identifier under "destroyID".
class RandomPeople : public engine::Component {
 public:
  engine::Object* check = nullptr;  // the selection marker
  engine::AudioSource* fx = nullptr;
  engine::AudioClip* found = nullptr;  // played when the twin is tapped

  void OnChangePeople();

  int32_t id() const { return _id; }
  void OnBecomeLive() override;
  static void Describe(engine::Describer<RandomPeople>& d);

 private:
  engine::Task Check();
  void CheckStep();

  int32_t _id = 0;
};
