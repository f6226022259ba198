/*
 * Records each play instead of sounding it; a play at volume 2 with the master at 0.5 is stored as
 * 0.5.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

void SilentAudio::PlayOneShot(const AudioClip& clip, float volume) {
  played.push_back(clip.name);
  playedVolumes.push_back(std::clamp(volume, 0.0f, 1.0f) * _volume);
}

void SilentAudio::SetMasterVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
