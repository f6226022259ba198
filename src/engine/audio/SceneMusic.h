#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {

class AudioClip;

// The music of a scene: once live, the run's MusicPlayer changes to `music` (with a fade), or
// keeps it playing when it already is. A scene without one leaves the music as it was.
class SceneMusic : public Component {
 public:
  AudioClip* music = nullptr;

  void OnBecomeLive() override;
  static void Describe(Describer<SceneMusic>& d);
};

}  // namespace engine
