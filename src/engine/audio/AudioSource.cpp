/*
 * Passes a component's sounds to the world's AudioOutput. Play and OnShow both end in PlayOneShot,
 * which holds the checks for a null clip, mute and a missing output.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::PlayOneShot(AudioClip* oneShot) {
  if (!oneShot || mute) return;
  // Clamped here as well because volume is a public field and can be set without SetVolume.
  if (auto* out = world().service<AudioOutput>()) out->PlayOneShot(*oneShot, std::clamp(volume, 0.0f, 1.0f));
}

void AudioSource::Play() { PlayOneShot(clip); }

void AudioSource::SetVolume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::OnShow() {
  if (playOnShow) Play();
}

void AudioSource::Describe(Describer<AudioSource>& d) {
  d.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("mute", &AudioSource::mute)
      .Field("playOnShow", &AudioSource::playOnShow)
      .Operation("Play", &AudioSource::Play)
      .Operation("SetVolume", &AudioSource::SetVolume);
}

}  // namespace engine
