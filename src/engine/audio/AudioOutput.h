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

  // Music: one piece at a time, looping from its start, at a volume of its own (0 to 1) that
  // the master volume does not scale. Null stops it. A paused piece goes on where it stopped.
  virtual void PlayMusic(const AudioClip* piece) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void PauseMusic(bool paused) = 0;
};

}  // namespace engine

// Whoever picks an output can make the silent one with this header alone.
#include "engine/audio/SilentAudio.h"
