/*
 * Plays sounds through AudioSource components and compares what reaches a silent output, which
 * records clip names and volumes instead of sounding. The fixture registers the engine types and
 * hands that output to the world as its AudioOutput service, so a source created in the world
 * finds it there. Names and volumes land in two parallel lists, entry by entry, which is why the
 * tests check both order and loudness.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/RegisterEngineTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"

using ::testing::ElementsAre;
using ::testing::FloatNear;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : world(prefs, clock, log) {
    log.Capture();
    engine::RegisterEngineTypes(engine::Registry::Get());
    world.SetService<engine::AudioOutput>(&audio);
    coins.name = "coins";
    up.name = "tone:660:0.2";
  }
  // The store, clock and log stand before the world because members are built in declaration order
  // and the world's initialiser takes all three.
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{0};
  engine::Log log;
  engine::World world;
  engine::SilentAudio audio;
  engine::AudioClip coins, up;
};

TEST_F(AudioSourceTest, OneShotsReachTheOutputWithTheSourceVolume) {
  auto& fx = world.CreateObject("Fx").AddComponent<engine::AudioSource>();
  fx.clip = &up;
  fx.volume = 0.4f;
  fx.PlayOneShot(&coins);
  fx.Play();
  // The master volume scales later plays only: the next one records 0.4 x 0.5 = 0.2, while the two
  // before it keep 0.4. The null clip after that adds no entry.
  audio.SetMasterVolume(0.5f);
  fx.PlayOneShot(&coins);
  fx.PlayOneShot(nullptr);

  EXPECT_THAT(audio.played, ElementsAre("coins", "tone:660:0.2", "coins"));
  EXPECT_THAT(audio.playedVolumes, ElementsAre(FloatNear(0.4, 1e-6), FloatNear(0.4, 1e-6), FloatNear(0.2, 1e-6)));
}

TEST_F(AudioSourceTest, MutedOrOutOfRangeSourcesAndAWorldWithoutOutput) {
  auto& fx = world.CreateObject("Fx").AddComponent<engine::AudioSource>();
  fx.volume = 3;
  fx.PlayOneShot(&coins);
  fx.mute = true;
  fx.PlayOneShot(&coins);
  EXPECT_THAT(audio.playedVolumes, ElementsAre(1.0f)) << "a volume above 1 plays at 1; a muted source plays nothing";

  world.SetService<engine::AudioOutput>(nullptr);
  // Unmuted first, so that the missing output is what the call meets and not the mute.
  fx.mute = false;
  EXPECT_NO_THROW(fx.PlayOneShot(&coins));
}

TEST_F(AudioSourceTest, BoundOperationsPlayAndSetTheVolume) {
  auto& fx = world.CreateObject("Fx").AddComponent<engine::AudioSource>();
  fx.clip = &coins;
  const engine::TypeInfo& type = engine::Registry::Get().Require("AudioSource");
  type.Invoke(fx, "SetVolume", 0.25f);
  // An operation without an argument is invoked with std::monostate. The volume 0.25 is exact in
  // binary, so the comparison below needs no tolerance.
  type.Invoke(fx, "Play", std::monostate{});
  EXPECT_THAT(audio.played, ElementsAre("coins"));
  EXPECT_THAT(audio.playedVolumes, ElementsAre(0.25f));
}

TEST_F(AudioSourceTest, PlayOnShowPlaysEachTimeTheObjectIsShown) {
  engine::Object& panel = world.CreateObject("Panel");
  auto& fx = panel.AddComponent<engine::AudioSource>();
  fx.clip = &coins;
  fx.playOnShow = true;
  // The first play comes from this activation, the second from hiding the panel and showing it
  // again.
  world.ActivatePending();
  panel.SetActive(false);
  panel.SetActive(true);
  EXPECT_THAT(audio.played, ElementsAre("coins", "coins"));
}

// A headless game plays sounds for hours: the silent output remembers only the last plays.
TEST_F(AudioSourceTest, TheSilentOutputRemembersOnlyTheLastPlays) {
  // The last index, 19999, is odd, so the newest entry has to be the tone.
  for (int i = 0; i < 20000; ++i) audio.PlayOneShot(i % 2 ? up : coins, 0.5f);
  EXPECT_LE(audio.played.size(), engine::SilentAudio::kRemembered);
  EXPECT_EQ(audio.played.size(), audio.playedVolumes.size());
  EXPECT_EQ(audio.played.back(), "tone:660:0.2") << "the newest is kept";
}

}  // namespace
