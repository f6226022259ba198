#pragma once
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Where sounds go: SDL_mixer in the window, a silent recorder headless and in tests.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;
};

class SilentAudio final : public AudioOutput {
 public:
  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMasterVolume(float volume) override { _volume = volume; }
  float masterVolume() const override { return _volume; }
  // Names of the clips played, oldest first.
  std::vector<std::string> played;

 private:
  float _volume = 1;
};

}  // namespace engine
