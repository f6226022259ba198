/*
 * Carries one volume between the prefs, the slider and whichever output the fields select.
 * OnBecomeLive applies the stored value, or stores the first-run one; after that the slider leads,
 * and OnLateFrame copies its value to the output every frame. Without a slider OnLateFrame does
 * nothing.
 */
#include "screens/VolumeSlider.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void VolumeSlider::OnBecomeLive() {
  if (saveVolumeKey.empty()) throw std::runtime_error(fmt::format("{} has no saveVolumeKey", DebugName()));
  auto& prefs = world().prefs();
  if (prefs.HasKey(saveVolumeKey)) {
    volume = prefs.GetFloat(saveVolumeKey, 0);
    SetSourceVolume(volume);
    if (slider) slider->SetValueWithoutNotify(volume);
  } else {
    volume = kFirstRunVolume;
    prefs.SetFloat(saveVolumeKey, volume);
    SetSourceVolume(volume);
  }
}

void VolumeSlider::OnLateFrame() {
  if (!slider) return;
  volume = slider->value;
  // Compared with the output itself, since `volume` has just been overwritten. The prefs are
  // written only on a difference; with no output SourceVolume returns `volume`, so nothing is
  // stored.
  if (SourceVolume() != volume) world().prefs().SetFloat(saveVolumeKey, volume);
  SetSourceVolume(volume);
}

float VolumeSlider::SourceVolume() const {
  if (music) {
    auto* player = world().service<engine::MusicPlayer>();
    return player ? player->volume() : volume;
  }
  if (audio) return audio->volume;
  auto* output = world().service<engine::AudioOutput>();
  return output ? output->masterVolume() : volume;
}

void VolumeSlider::SetSourceVolume(float value) {
  if (music) {
    if (auto* player = world().service<engine::MusicPlayer>()) player->SetVolume(value);
    // Returns even without a player, so a music slider never falls through to the master volume.
    return;
  }
  if (audio) return audio->SetVolume(value);
  if (auto* output = world().service<engine::AudioOutput>()) output->SetMasterVolume(value);
}

void VolumeSlider::Describe(engine::Describer<VolumeSlider>& d) {
  d.Field("music", &VolumeSlider::music)
      .Field("audio", &VolumeSlider::audio)
      .Field("slider", &VolumeSlider::slider)
      .Field("text", &VolumeSlider::text)
      .Field("saveVolumeKey", &VolumeSlider::saveVolumeKey)
      .Field("sliderTag", &VolumeSlider::sliderTag)
      .Field("volume", &VolumeSlider::volume);
}
