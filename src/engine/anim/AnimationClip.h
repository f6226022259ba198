#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

// Frame times add up in floating point: ten frames of 0.1 s must reach a key, an event or the
// end at 1 s.
inline constexpr double kClipTimeSlack = 1e-6;

// What a track moves. Colour and alpha act on the target's Image and Text controls.
enum class ClipProperty { Position, Scale, Rotation, Color, Alpha, Active };

// One keyframe: up to four numbers (x, y, z / r, g, b, a / a single value).
struct ClipKey {
  double time = 0;
  std::array<float, 4> value{};
};

struct ClipTrack {
  std::string path;  // child path below the animated object; "" is the object itself
  ClipProperty property = ClipProperty::Position;
  // How many numbers each key holds. Position [x, y] leaves z alone; rotation as one number
  // turns about z only.
  int width = 0;
  std::vector<ClipKey> keys;  // ascending time

  // Linear between keys, held before the first and after the last; "active" steps.
  std::array<float, 4> Sample(double at) const;
};

// Calls `operation` of the animated object's (or a child's) component of type `component`.
// The argument is kept as written and checked against the operation when the clip is loaded.
struct ClipEvent {
  double time = 0;
  std::string path;
  std::string component;
  std::string operation;
  nlohmann::json arg;
};

// A named clip from assets/clips/ (JSON): keyframed tracks on the transform, colour and
// visibility of the animated object or a child, and events that call bound operations.
class AnimationClip : public Asset {
 public:
  double length = 1;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;  // ascending time
};

}  // namespace engine
