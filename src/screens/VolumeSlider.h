#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class AudioSource;
class Slider;
class Text;
}  // namespace engine

// A volume slider remembered between runs under `saveVolumeKey`. It drives the music's volume
// (`music`), the volume of `audio`, or, with neither set, the output's master volume (every
// sound effect the game plays).
class VolumeSlider : public engine::Component {
 public:
  bool music = false;
  engine::AudioSource* audio = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* text = nullptr;  // declared; not used
  std::string saveVolumeKey;
  std::string sliderTag;  // declared; not used
  float volume = 0;

  static constexpr float kFirstRunVolume = 0.5f;

  void OnBecomeLive() override;
  // After every per-frame step: the slider's value becomes the volume, stored when it moved.
  void OnLateFrame() override;
  static void Describe(engine::Describer<VolumeSlider>& d);

 private:
  float SourceVolume() const;
  void SetSourceVolume(float value);
};
