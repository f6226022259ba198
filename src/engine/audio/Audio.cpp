/*
 * Sends one-shot sounds from a source to the world's AudioOutput; the silent output here records
 * the clip's name. Play goes through PlayOneShot, so a null clip or a world without an output
 * plays nothing.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

void SilentAudio::PlayOneShot(const AudioClip& clip, float) { played.push_back(clip.name); }

void AudioSource::PlayOneShot(AudioClip* oneShot) {
  if (!oneShot) return;
  if (auto* out = world().service<AudioOutput>()) out->PlayOneShot(*oneShot, volume);
}

void AudioSource::Play() { PlayOneShot(clip); }

void AudioSource::Describe(Describer<AudioSource>& d) {
  d.Field("clip", &AudioSource::clip).Field("volume", &AudioSource::volume).Operation("Play", &AudioSource::Play);
}

}  // namespace engine
