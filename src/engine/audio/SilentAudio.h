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
  void PlayMusic(const AudioClip* piece) override;
  void SetMusicVolume(float volume) override;
  void PauseMusic(bool paused) override { musicPaused = paused; }

  // How many plays are remembered: a game that runs for hours plays sounds without end.
  static constexpr size_t kRemembered = 256;

  // Names of the last clips played (at most kRemembered), oldest first, and beside each the
  // volume it would have had (the source's times the master volume).
  std::vector<std::string> played;
  std::vector<float> playedVolumes;
  // Plays since the start, forgotten ones included.
  size_t playCount = 0;

  // The music piece playing (empty: none), its volume, and whether it is paused.
  std::string music;
  float musicVolume = 1;
  bool musicPaused = false;

 private:
  float _volume = 1;
};

}  // namespace engine
