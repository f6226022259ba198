#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Text;
}

// Shows the frames per second of the last `interval` seconds in `text` ("60 FPS"). A figure for
// developers: in a build made without debugging its object hides itself.
class FpsDisplay : public engine::Component {
 public:
  engine::Text* text = nullptr;
  float interval = 0.5f;

  void OnBecomeLive() override;
  void OnFrame() override;
  static void Describe(engine::Describer<FpsDisplay>& d);

 private:
  double _time = 0;
  int _frames = 0;
};
