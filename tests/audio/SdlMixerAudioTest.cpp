#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/backends/SdlMixerAudio.h"
#include "engine/log/Log.h"

namespace {

// Picks SDL's audio driver for one test: "dummy" opens a device that plays nowhere, a name
// SDL does not know stands for a machine without sound.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    if (const char* was = std::getenv("SDL_AUDIODRIVER")) _was = was;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    if (_was)
      setenv("SDL_AUDIODRIVER", _was->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> _was;
};

engine::AudioClip Tone(float hz, float seconds) {
  engine::AudioClip clip;
  clip.name = "tone";
  clip.toneHz = hz;
  clip.toneSeconds = seconds;
  return clip;
}

TEST(SdlMixerAudio, WithoutASoundDeviceItSaysSoOnceAndStaysSilent) {
  AudioDriver none("no-such-driver");
  engine::Log log;
  log.Capture();
  std::optional<engine::SdlMixerAudio> audio;
  ASSERT_NO_THROW(audio.emplace(log));
  EXPECT_FALSE(audio->isOpen());
  const engine::AudioClip beep = Tone(880, 0.1f);
  audio->PlayOneShot(beep, 1);
  audio->PlayOneShot(beep, 1);
  audio->SetMasterVolume(0.3f);
  EXPECT_FLOAT_EQ(audio->masterVolume(), 0.3f);
  EXPECT_EQ(audio->cachedSounds(), 0u);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("plays silently"));
}

TEST(SdlMixerAudio, MakesEachSoundOnceAndReportsFilesItCannotLoad) {
  AudioDriver dummy("dummy");
  engine::Log log;
  log.Capture();
  engine::SdlMixerAudio audio(log, "no-such-assets");
  if (!audio.isOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  const engine::AudioClip beep = Tone(880, 0.1f), chime = Tone(660, 0.2f);
  engine::AudioClip missing;
  missing.name = "coins";
  missing.file = "sounds/coins.wav";

  for (int i = 0; i < 3; ++i) {
    audio.PlayOneShot(beep, 0.5f);
    audio.PlayOneShot(missing, 1);
  }
  audio.PlayOneShot(chime, 1);
  EXPECT_EQ(audio.cachedSounds(), 3u) << "two tones and the failed file, each once";
  EXPECT_EQ(log.Lines().size(), 1u) << "a file that cannot load is reported once";
  EXPECT_TRUE(log.Contains("cannot load \"coins\""));
  // More sounds at once than there are channels: the oldest gives way.
  for (int i = 0; i < 40; ++i) audio.PlayOneShot(chime, 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
