#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

// Starts the app services at launch: starts their dependency check, and brings the default
// app up once the check says the dependencies are there. Reports "finally" at once, after
// "FirebaseInitCatch" when the check could not be started. Put it on the scene's first object,
// so that it runs before any other object becomes live.
class FirebaseInit : public engine::Component {
 public:
  void OnBecomeLive() override;
  static void Describe(engine::Describer<FirebaseInit>& d);
};
