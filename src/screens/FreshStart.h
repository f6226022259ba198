#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// "Start over" in the settings: it asks twice, and only the second yes wipes the game, after a
// backup of the save is kept.
class FreshStart : public engine::Component {
 public:
  engine::Object* firstQuestion = nullptr;
  engine::Object* secondQuestion = nullptr;

  // The "Start over" button: the first question.
  void Ask();
  // A yes: the second question after the first, the fresh start after the second.
  void Confirm();
  void Cancel();

  static void Describe(engine::Describer<FreshStart>& d);

 private:
  int _yes = 0;
};
