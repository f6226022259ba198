#pragma once

namespace engine {

class AudioClip;

// Where sounds go: SDL_mixer in the window, a silent recorder headless and in tests. The master
// volume (0 to 1) scales every sound played after it is set and those still sounding.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // `volume` is the source's, 0 to 1; the output multiplies it by the master volume.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;
};

}  // namespace engine

// Whoever picks an output can make the silent one with this header alone.
#include "engine/audio/SilentAudio.h"
