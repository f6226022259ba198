// The run's music: fades between pieces, the slider's volume, the background's pause.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/MusicPlayer.h"

namespace {

class MusicPlayerTest : public ::testing::Test {
 protected:
  MusicPlayerTest() {
    calm.name = "calm";
    calm.file = "sounds/calm.ogg";
    bright.name = "bright";
    bright.file = "sounds/bright.ogg";
  }
  // Steps of a tenth of a second.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) player.Step(0.1);
  }
  engine::SilentAudio audio;
  engine::MusicPlayer player{audio};
  engine::AudioClip calm, bright;
};

TEST_F(MusicPlayerTest, APieceFadesInAndAnotherReplacesItThroughSilence) {
  player.SetVolume(0.8f);
  player.Request(&calm);
  EXPECT_EQ(audio.music, "calm");
  EXPECT_FLOAT_EQ(audio.musicVolume, 0);  // starts silent
  Run(0.3);
  EXPECT_NEAR(audio.musicVolume, 0.4, 1e-4);
  Run(0.4);
  EXPECT_FLOAT_EQ(audio.musicVolume, 0.8f);
  player.Request(&bright);
  Run(0.3);
  EXPECT_EQ(audio.music, "calm");  // fading out first
  EXPECT_NEAR(audio.musicVolume, 0.4, 1e-4);
  Run(0.3);
  EXPECT_EQ(audio.music, "bright");
  EXPECT_NEAR(player.heard(), 0, 1e-4);
  Run(0.6);
  EXPECT_EQ(player.playing(), "bright");
  EXPECT_FLOAT_EQ(audio.musicVolume, 0.8f);
}

// A scene that asks for what already plays (a copy of the asset from a new world, too) neither
// restarts nor fades it; asking for another and then the first again before the fade ends
// brings the first back up without a restart.
TEST_F(MusicPlayerTest, TheSamePieceAgainPlaysOn) {
  player.Request(&calm);
  Run(1);
  engine::AudioClip sameFromAnotherWorld = calm;
  audio.music.clear();
  player.Request(&sameFromAnotherWorld);
  Run(0.2);
  EXPECT_EQ(audio.music, "");  // PlayMusic was not called again
  EXPECT_FLOAT_EQ(player.heard(), player.volume());
  player.Request(&bright);
  Run(0.2);
  player.Request(&calm);
  Run(0.6);
  EXPECT_EQ(audio.music, "");
  EXPECT_EQ(player.playing(), "calm");
  EXPECT_FLOAT_EQ(player.heard(), player.volume());
}

TEST_F(MusicPlayerTest, NoPieceFadesToSilenceAndStops) {
  player.Request(&calm);
  Run(1);
  player.Request(nullptr);
  Run(0.7);
  EXPECT_EQ(audio.music, "");
  EXPECT_EQ(player.playing(), "");
  EXPECT_FLOAT_EQ(audio.musicVolume, 0);
}

TEST_F(MusicPlayerTest, TheSliderAndTheBackgroundActAtOnce) {
  player.Request(&calm);
  Run(1);
  player.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.musicVolume, 0.25f);
  player.SetVolume(3);
  EXPECT_FLOAT_EQ(player.volume(), 1);
  player.SetInBackground(true);
  EXPECT_TRUE(audio.musicPaused);
  EXPECT_TRUE(player.inBackground());
  player.SetInBackground(false);
  EXPECT_FALSE(audio.musicPaused);
  EXPECT_EQ(audio.music, "calm");
}

}  // namespace
