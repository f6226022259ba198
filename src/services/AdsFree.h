#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The offer panel of a tapped life: the pending energy or rubies, to be collected by watching
// a rewarded video (reward 3 of AdMob).
class AdsFree : public engine::Component {
 public:
  engine::Object* ads = nullptr;
  engine::Object* freeRubiesBlock = nullptr;
  engine::Object* freeEnergyBlock = nullptr;
  engine::Text* textEnergy = nullptr;
  engine::Text* textRubies = nullptr;

  void On();
  static void Describe(engine::Describer<AdsFree>& d);
};
