#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {

class AudioClip;

// Plays sounds through the world's AudioOutput at its own volume (0 to 1). Each play is a
// one-shot: sounds overlap, and a later play never cuts an earlier one.
class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  float volume = 1;
  bool mute = false;
  bool playOnShow = false;  // plays `clip` each time the object is shown

  void PlayOneShot(AudioClip* oneShot);
  void Play();  // plays `clip`
  void SetVolume(float value);

  void OnShow() override;
  static void Describe(Describer<AudioSource>& d);
};

}  // namespace engine
