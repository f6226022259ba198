#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backends/SdlMixerAudio.h"
#include "engine/log/Log.h"
#include "prefs/TempFolder.h"

namespace {

// Picks SDL's audio driver for one test: "dummy" opens a device that plays nowhere, a name
// SDL does not know stands for a machine without sound.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver) {
    // The old value is copied, because the pointer from getenv may go stale once setenv runs.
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

// Sets an environment variable for a scope and removes it at the end, without restoring an earlier
// value. The name is kept as a pointer, so it must outlive the object, as a string literal does.
class Setting {
 public:
  Setting(const char* name, const std::string& value) : _name(name) { setenv(name, value.c_str(), 1); }
  ~Setting() { unsetenv(_name); }

 private:
  const char* _name;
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
  // Without a device no sound is even prepared, so repeated requests leave the cache empty and the
  // log at one line.
  EXPECT_EQ(audio->cachedSounds(), 0u);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("plays silently"));
}

// A machine whose sound system is there but whose device does not open (ALSA without a card,
// a device named that does not exist) leaves SDL's audio stopped: its device watch would
// otherwise go on reading the sound configuration for nothing.
TEST(SdlMixerAudio, ADeviceThatDoesNotOpenLeavesSdlAudioStopped) {
  AudioDriver alsa("alsa");
  Setting device("AUDIODEV", "no-such-device");
  engine::Log log;
  log.Capture();
  {
    engine::SdlMixerAudio audio(log);
    EXPECT_FALSE(audio.isOpen());
    // Stopped on the device's own thread, which waits for SDL's device watch to end.
    for (int i = 0; i < 300 && SDL_WasInit(SDL_INIT_AUDIO) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    audio.PlayOneShot(Tone(440, 0.1f), 1);
    audio.PauseMusic(true);
    EXPECT_EQ(audio.soundsPlaying(), 0);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_TRUE(log.Contains("plays silently"));
}

// A mono 16-bit WAV of a short square wave.
void WriteWav(const std::filesystem::path& file) {
  const int rate = 22050;
  std::vector<int16_t> samples(rate / 10);
  // The sign flips every 25 samples, a period of 50, so at 22050 Hz the wave is 441 Hz; a tenth of
  // a second takes 2205 samples.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 8000 : -8000;
  // These copy the value as it lies in memory, which gives WAV's little-endian fields on a
  // little-endian machine.
  auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // The size counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data
  // header, then the samples, so 36 + 4410 = 4446.
  u32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, 1);  // mono
  u32(out, rate);
  u32(out, rate * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(SdlMixerAudio, MakesEachSoundOnceAndReportsFilesItCannotLoad) {
  AudioDriver dummy("dummy");
  prefs_test::TempFolder assets;
  std::filesystem::create_directories(assets.path / "sounds");
  WriteWav(assets.path / "sounds" / "coins.wav");
  engine::Log log;
  log.Capture();
  engine::SdlMixerAudio audio(log, assets.path);
  if (!audio.isOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  const engine::AudioClip beep = Tone(880, 0.1f), chime = Tone(660, 0.2f);
  engine::AudioClip coins, missing;
  coins.name = "coins";
  coins.file = "sounds/coins.wav";
  missing.name = "bell";
  missing.file = "sounds/bell.wav";

  for (int i = 0; i < 3; ++i) {
    audio.PlayOneShot(beep, 0.5f);
    audio.PlayOneShot(coins, 1);
    audio.PlayOneShot(missing, 1);
  }
  audio.PlayOneShot(chime, 1);
  EXPECT_EQ(audio.cachedSounds(), 4u) << "two tones, the file and the failed file, each once";
  EXPECT_GT(audio.soundsPlaying(), 0);
  EXPECT_EQ(log.Lines().size(), 1u) << "a file that cannot load is reported once";
  EXPECT_TRUE(log.Contains("cannot load \"bell\""));
  // More sounds at once than there are channels: the oldest gives way.
  for (int i = 0; i < 40; ++i) audio.PlayOneShot(chime, 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The shipped OGG files decode: every effect as a sound, a music piece as a looping stream that
// pauses and goes on; a piece that cannot load is reported and leaves silence.
TEST(SdlMixerAudio, ShippedMusicStreamsAndPausesAndEffectsLoad) {
  AudioDriver dummy("dummy");
  engine::Log log;
  log.Capture();
  engine::SdlMixerAudio audio(log, ENERGY_IDLE_ASSETS);
  if (!audio.isOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  engine::AudioClip piece, effect, missing;
  piece.name = "music-businesses";
  piece.file = "sounds/music-businesses.ogg";
  effect.name = "coins";
  effect.file = "sounds/coins.ogg";
  missing.name = "nowhere";
  missing.file = "sounds/nowhere.ogg";
  audio.PlayOneShot(effect, 1);
  EXPECT_GT(audio.soundsPlaying(), 0);
  audio.PlayMusic(&piece);
  audio.SetMusicVolume(0.5f);
  EXPECT_TRUE(audio.musicPlaying());
  audio.PauseMusic(true);
  EXPECT_FALSE(audio.musicPlaying());
  audio.PauseMusic(false);
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  // A piece started while the app is away starts paused.
  audio.PauseMusic(true);
  audio.PlayMusic(&piece);
  EXPECT_FALSE(audio.musicPlaying());
  audio.PauseMusic(false);
  audio.PlayMusic(&missing);
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_TRUE(log.Contains("cannot load the music \"nowhere\""));
  audio.PlayMusic(nullptr);
  EXPECT_FALSE(audio.musicPlaying());
}

// SDL's "disk" driver writes what the device would have played into a file: the tone must be
// there, audible, at the source's volume and scaled by the master volume.
TEST(SdlMixerAudio, ATonePlaysAudiblyAtItsVolume) {
  prefs_test::TempFolder folder;
  // Plays one tone and returns the highest absolute sample written, or -1 when the device does not
  // open. Each pair of volumes gets its own output file.
  auto peakOf = [&](float volume, float master) {
    const std::string out = (folder.path / ("out" + std::to_string(volume) + std::to_string(master) + ".raw")).string();
    AudioDriver disk("disk");
    Setting file("SDL_DISKAUDIOFILE", out), delay("SDL_DISKAUDIODELAY", "1");
    engine::Log log;
    log.Capture();
    {
      // The inner block ends the audio object's life before the output file is read.
      engine::SdlMixerAudio audio(log);
      if (!audio.isOpen()) return -1;
      audio.SetMasterVolume(master);
      audio.PlayOneShot(Tone(880, 0.05f), volume);
      // Waits at most about 400 * 5 ms, two seconds, so a sound that does not end cannot hang the
      // test.
      for (int i = 0; i < 400 && audio.soundsPlaying() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      int16_t sample;
      std::memcpy(&sample, &bytes[i], sizeof sample);
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  };
  const int full = peakOf(1, 1);
  if (full < 0) GTEST_SKIP() << "SDL has no disk audio driver here";
  EXPECT_GT(full, 32767 / 4);
  // The tolerance is a tenth of the full peak: if that were 16000, half volume would have to land
  // between 6400 and 9600.
  EXPECT_NEAR(peakOf(0.5f, 1), full / 2, full / 10);
  EXPECT_NEAR(peakOf(1, 0.25f), full / 4, full / 10);
}

}  // namespace
