#include "engine/audio/SilentAudio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

void SilentAudio::PlayOneShot(const AudioClip& clip, float volume) {
  if (played.size() >= kRemembered) {
    // The older half goes at once, so that forgetting costs a move per half of the plays.
    const auto half = static_cast<std::ptrdiff_t>(played.size() / 2);
    played.erase(played.begin(), played.begin() + half);
    playedVolumes.erase(playedVolumes.begin(), playedVolumes.begin() + half);
  }
  played.push_back(clip.name);
  ++playCount;
  playedVolumes.push_back(std::clamp(volume, 0.0f, 1.0f) * _volume);
}

void SilentAudio::SetMasterVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void SilentAudio::PlayMusic(const AudioClip* piece) { music = piece ? piece->name : std::string(); }

void SilentAudio::SetMusicVolume(float volume) { musicVolume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
