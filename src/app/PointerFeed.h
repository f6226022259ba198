#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Input;
}

namespace app {

// The mouse as the touch pointer. A press and its release never fall in one frame, so the game
// always sees the press: a quick click would otherwise be down and up before any frame ran.
class PointerFeed {
 public:
  // Before the frame's events: clears last frame's edges, hands over a held-back release.
  void BeginFrame(engine::Input& input);
  void Down(engine::Input& input, engine::Vec2 at);
  void Up(engine::Input& input, engine::Vec2 at);

 private:
  bool _pressedThisFrame = false;
  std::optional<engine::Vec2> _pendingUp;
};

}  // namespace app
