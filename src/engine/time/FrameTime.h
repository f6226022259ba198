#pragma once
#include <cstdint>

namespace engine {

// Game time: advanced once per frame by the front end (real frame time in the window, a fixed
// step in the headless driver). Timed tasks and animation run on it.
struct FrameTime {
  double deltaTime = 0;              // duration of the last frame, seconds
  double fixedDeltaTime = 1.0 / 50;  // physics step, seconds
  double time = 0;                   // game seconds since start
  int64_t frameCount = 0;
};

}  // namespace engine
