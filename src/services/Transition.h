#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}
class AnalyticsService;

// The one-time invitation to rate the game: pressing it gives six chests (3, 2 and 1 of the
// three kinds), hides the control for good and opens the app's page in the store.
class Transition : public engine::Component {
 public:
  engine::Object* buttonUI = nullptr;

  void OnClick();

  void OnBecomeLive() override;
  static void Describe(engine::Describer<Transition>& d);

 private:
  AnalyticsService* _analytics = nullptr;
};
