#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioClip* clip = nullptr;
  float volume = 1;

  void PlayOneShot(AudioClip* oneShot);
  void Play();  // plays `clip`
  static void Describe(Describer<AudioSource>& d);
};

}  // namespace engine
