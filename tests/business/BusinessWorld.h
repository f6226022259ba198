/*
 * Gives the business tests a world they can run by hand: a memory store, a virtual clock, a silent
 * sound output and business cards with their references filled in. A test stores the keys a card
 * should start from, builds the card with MakeCard, activates it through the world and then
 * presses or runs frames. Results are read back from the store, from the card's texts and images,
 * or from the sounds played. Frame moves the clock and the game by the same step, so time kept by
 * either agrees.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "business/N1.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/Keys.h"

namespace business_test {

// A fixed start for the virtual clock, so that times in a test do not depend on the machine.
inline constexpr int64_t kEpoch = 1'700'000'000;

// A business card as the scene builds it, with every reference N1 uses.
struct Card {
  // These pointers own nothing. They are dead once the card's object is destroyed, so a Card must
  // not be used after that.
  engine::Object* object = nullptr;
  N1* business = nullptr;
  engine::Object* popUpBuild = nullptr;
  engine::Object* harvest = nullptr;
  engine::Object* upgradeBlock = nullptr;
  engine::Object* box = nullptr;
  engine::Object* isPay = nullptr;
  engine::Object* bgTotal = nullptr;
  engine::Text* total = nullptr;
  engine::Text* energy = nullptr;
  engine::Text* bafTotal = nullptr;
  engine::Text* bafIncome = nullptr;
  engine::Text* bafPrice = nullptr;
  engine::Text* bafLevel = nullptr;
  engine::Image* levelBar = nullptr;
  engine::Slider* slider = nullptr;
  engine::Animation* anim = nullptr;
};

// A world on a virtual clock and a memory store, whose frames move the clock with game time.
class BusinessWorld : public testing::Test {
 protected:
  BusinessWorld() {
    log.Capture();
    world.SetService<engine::AudioOutput>(&audio);
    for (const char* name : {"show", "N", "one", "hide", "Exp", "Energy", "Clock"}) {
      auto clip = std::make_unique<engine::AnimationClip>();
      clip->name = name;
      // Half a second is two frames of the default 0.25.
      clip->length = 0.5;
      clips.push_back(std::move(clip));
    }
    buildSound.name = "build";
    upSound.name = "up";
    coinsSound.name = "coins";
  }

  engine::Animation& AddAnimation(engine::Object& object) {
    auto& animation = object.AddComponent<engine::Animation>();
    // The component gets plain pointers; the fixture's clips vector keeps the clips alive.
    for (auto& clip : clips) animation.clips.push_back(clip.get());
    return animation;
  }

  // T may be a class derived from N1, for tests that need one; it has to convert to N1 because the
  // card keeps the component as an N1 pointer.
  template <class T = N1>
  Card MakeCard(const std::string& prefix) {
    Card card;
    card.object = &world.CreateObject(prefix);
    engine::Object& o = *card.object;
    auto text = [&](const char* name) { return &o.AddChild(name).AddComponent<engine::Text>(); };
    card.popUpBuild = &o.AddChild("PopUpBuild");
    card.harvest = &o.AddChild("Harvest");
    card.upgradeBlock = &o.AddChild("UpgradeBlock");
    card.box = &o.AddChild("Box");
    card.isPay = &o.AddChild("IsPay");
    card.bgTotal = &o.AddChild("Bubble");
    card.bgTotal->SetActive(false);
    card.total = text("Total");
    card.energy = text("Energy");
    card.bafTotal = text("BafTotal");
    card.bafIncome = text("BafIncome");
    card.bafPrice = text("BafPrice");
    card.bafLevel = text("BafLevel");
    card.levelBar = &o.AddChild("LevelBar").AddComponent<engine::Image>();
    card.slider = &o.AddChild("Slider").AddComponent<engine::Slider>();
    card.slider->maxValue = 10;
    card.anim = &AddAnimation(o);
    auto& fx = o.AddComponent<engine::AudioSource>();

    T& n = o.AddComponent<T>();
    // The prefix names the object and also begins the card's keys in the store: "N1" gives
    // "N1BafTotal". Two cards with one prefix would share their state.
    n.nName = prefix;
    n.popUpBuild = card.popUpBuild;
    n.harvest = card.harvest;
    n.upgradeBlock = card.upgradeBlock;
    n.box = card.box;
    n.isPay = card.isPay;
    n.bgTotal = card.bgTotal;
    n.total = card.total;
    n.energy = card.energy;
    n.bafTotal = card.bafTotal;
    n.bafIncome = card.bafIncome;
    n.bafPrice = card.bafPrice;
    n.bafLevel = card.bafLevel;
    n.bafNextLevelCount = card.levelBar;
    n.slider = card.slider;
    // One Animation serves all three references, so it carries every clip of the fixture, and a
    // clip started through one reference is seen through the others.
    n.anim = card.anim;
    n.animEnergy = card.anim;
    n.expAnim = card.anim;
    n.fx = &fx;
    n.built = &buildSound;
    n.up = &upSound;
    n.coins = &coinsSound;
    card.business = &n;
    return card;
  }

  // Frames of `dt` seconds for `seconds` in all; the wall clock follows.
  void Run(double seconds, double dt = 0.25) {
    // The small margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1, and
    // without it Run(1, 0.1) would do an eleventh frame. A time that is no multiple of dt is
    // rounded up: 0.6 at 0.25 gives three frames.
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
  }
  // Pointer edges set before a frame last that frame only, as the front end does it.
  void Frame(double dt = 0.25) {
    // The clock moves before the world does, so the components see the time at the end of this
    // frame.
    clock.Advance(dt);
    world.Frame(dt);
    world.input().BeginFrame();
  }

  size_t Played(const std::string& sound) const {
    // Counts within what the silent output still remembers; it drops the oldest plays in a long
    // run.
    return static_cast<size_t>(std::count(audio.played.begin(), audio.played.end(), sound));
  }

  std::string Get(const std::string& key, const std::string& fallback = "") const {
    return prefs.GetString(key, fallback);
  }
  int GetInt(const std::string& key, int fallback = 0) const { return prefs.GetInt(key, fallback); }

  // A built business, optionally automated, with its income and bookkeeping stored.
  void StoreBuilt(const std::string& prefix, bool automated) {
    // Only these flags are written. Counter, level and totals stay unset until a test stores them.
    keys::business::built.For(prefix).Set(prefs, 1);
    if (automated) keys::business::x10.For(prefix).Set(prefs, 1);
  }

  // Store, clock and log come before the world, whose initialiser takes them.
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{kEpoch};
  engine::Log log;
  engine::World world{prefs, clock, log};
  engine::SilentAudio audio;
  // Held by unique_ptr so that a clip keeps its address when the vector grows.
  std::vector<std::unique_ptr<engine::AnimationClip>> clips;
  engine::AudioClip buildSound;
  engine::AudioClip upSound;
  engine::AudioClip coinsSound;
};

}  // namespace business_test
