#pragma once
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// Draws where its object has been over the last `time` seconds as a fading line: round dots
// `width` wide, `spacing` apart along the path, each fading and thinning with its age.
class TrailLine : public engine::Component {
 public:
  float time = 0.35f;
  float width = 28;
  float spacing = 10;
  engine::Color color{1, 0.85f, 0.35f, 0.9f};

  void OnLateFrame() override;
  static void Describe(engine::Describer<TrailLine>& d);

 private:
  struct Mark {
    engine::Vec2 at;
    double when;
  };
  engine::Object& Dot(size_t index);

  std::deque<Mark> _marks;
  std::vector<engine::Object*> _dots;
};
