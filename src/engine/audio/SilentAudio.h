#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Plays nothing and remembers what would have played: headless runs and tests.
class SilentAudio final : public AudioOutput {
 public:
  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMasterVolume(float volume) override;
  float masterVolume() const override { return _volume; }

  // How many plays are remembered: a game that runs for hours plays sounds without end.
  static constexpr size_t kRemembered = 256;

  // Names of the last clips played (at most kRemembered), oldest first, and beside each the
  // volume it would have had (the source's times the master volume).
  std::vector<std::string> played;
  std::vector<float> playedVolumes;

 private:
  float _volume = 1;
};

}  // namespace engine
