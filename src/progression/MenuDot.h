#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"

namespace engine {
class Object;
}

class MissionBoard;

// The dot on the menu button: shown while a mission can be claimed or a chest waits to be
// opened, so that the player knows the menu has something for them. Looks twice a second.
class MenuDot : public engine::Component {
 public:
  static constexpr double kLookSeconds = 0.5;

  engine::Object* dot = nullptr;
  MissionBoard* board = nullptr;  // the mission board, whose current missions are looked at

  // Whether anything waits now.
  bool Waiting() const;

  void OnBecomeLive() override;
  static void Describe(engine::Describer<MenuDot>& d);

 private:
  engine::Task Look();
};
