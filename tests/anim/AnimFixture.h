/*
 * Support for the clip tests: a probe component that clip events can call, and a fixture that
 * builds a world on in-memory prefs and a virtual clock, loads clips from JSON and steps frames.
 * The probe writes to a static journal pointer, which the fixture points at its own vector for the
 * length of one test.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/RegisterEngineTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/LoadAnimationClip.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"

// A component that clip events call: each call is written into the journal as "Op(arg)".
class AnimProbe : public engine::Component {
 public:
  static inline std::vector<std::string>* journal = nullptr;

  void Note(const std::string& entry) {
    if (journal) journal->push_back(entry);
  }
  void Ping() { Note("Ping"); }
  void Count(int n) { Note("Count(" + std::to_string(n) + ")"); }
  void Say(const std::string& text) { Note("Say(" + text + ")"); }
  void Point(engine::Object* at) { Note("Point(" + (at ? at->name : std::string("null")) + ")"); }
  void Fail() {
    // Noted before the throw, so the journal shows that the call arrived.
    Note("Fail");
    throw std::runtime_error("probe failed on purpose");
  }

  static void Describe(engine::Describer<AnimProbe>& d) {
    d.Operation("Ping", &AnimProbe::Ping)
        .Operation("Count", &AnimProbe::Count)
        .Operation("Say", &AnimProbe::Say)
        .Operation("Point", &AnimProbe::Point)
        .Operation("Fail", &AnimProbe::Fail);
  }
};

class AnimTest : public ::testing::Test {
 protected:
  AnimTest() : world(prefs, clock, log) {
    log.Capture();
    auto& registry = engine::Registry::Get();
    engine::RegisterEngineTypes(registry);
    // The registry outlives a single test, so the probe is registered just the first time.
    if (!registry.Find("AnimProbe")) registry.Register<AnimProbe>("AnimProbe");
    AnimProbe::journal = &journal;
  }
  // The journal vector is destroyed before the world, so the pointer is cleared first: a late
  // probe call then writes nothing.
  ~AnimTest() override { AnimProbe::journal = nullptr; }

  // A clip from its JSON text, kept for the test's length.
  engine::AnimationClip* Clip(const std::string& name, const std::string& text) {
    clips.push_back(engine::LoadAnimationClip(nlohmann::json::parse(text), name));
    // The pointer stays valid as the vector grows, since growth moves the unique_ptr and not the
    // clip.
    return clips.back().get();
  }
  // An object carrying an Animation with the given clips, live at once.
  engine::Animation& Animated(engine::Object& object, std::vector<engine::AnimationClip*> with) {
    auto& animation = object.AddComponent<engine::Animation>();
    animation.clips = std::move(with);
    world.ActivatePending();
    return animation;
  }
  void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) world.Frame(dt);
  }

  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  // Declared after prefs, clock and log, because members are built in this order and the world is
  // constructed from all three.
  engine::World world;
  std::vector<std::string> journal;
  std::vector<std::unique_ptr<engine::AnimationClip>> clips;
};
