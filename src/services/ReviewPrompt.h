#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// The desktop's in-app rating prompt (LocalReview): five stars and "Not now". Keep its object
// shown; it shows and hides `panel` itself.
class ReviewPrompt : public engine::Component {
 public:
  engine::Object* panel = nullptr;

  void Rate(int stars);
  void NotNow();

  void OnFrame() override;
  static void Describe(engine::Describer<ReviewPrompt>& d);
};
