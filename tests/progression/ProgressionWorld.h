#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameTypes.h"
#include "services/AnalyticsService.h"
#include "services/RecordingAnalytics.h"
#include "state/Keys.h"

namespace progression_test {

inline constexpr int64_t kEpoch = 1'700'000'000;

using game_test::RecordingAnalytics;

// A world on a memory store and a virtual clock, with the game's types registered so that
// templates can be copied.
class ProgressionWorld : public testing::Test {
 protected:
  ProgressionWorld() {
    log.Capture();
    RegisterGameTypes(engine::Registry::Get());
    world.SetService<AnalyticsService>(&analytics);
  }

  engine::Object& Obj(const std::string& name, engine::Object* parent = nullptr) {
    return world.CreateObject(name, parent);
  }
  engine::Text& TextOn(engine::Object& parent, const std::string& name) {
    return parent.AddChild(name).AddComponent<engine::Text>();
  }
  engine::Image& ImageOn(engine::Object& parent, const std::string& name) {
    return parent.AddChild(name).AddComponent<engine::Image>();
  }
  // An animation that knows the clips named, so that IsPlaying tells what was played.
  engine::Animation& AnimationOn(engine::Object& parent, const std::string& name,
                                 std::initializer_list<const char*> clipNames) {
    auto& animation = parent.AddChild(name).AddComponent<engine::Animation>();
    for (const char* clipName : clipNames) {
      auto clip = std::make_unique<engine::AnimationClip>();
      clip->name = clipName;
      animation.clips.push_back(clip.get());
      _clips.push_back(std::move(clip));
    }
    return animation;
  }

  // Components added since the last call become live, as a scene's do after it is built.
  void Live() { world.ActivatePending(); }
  // Whole seconds of one-second frames: a one-second task takes one step each.
  void Seconds(int count) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(1);
      world.Frame(1);
    }
  }
  void ClearStore() {
    while (!prefs.All().empty()) prefs.DeleteKey(prefs.All().begin()->first);
  }
  bool Shown(const engine::Object* object) const { return object->activeInHierarchy(); }

  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{kEpoch};
  engine::Log log;
  engine::World world{prefs, clock, log};
  RecordingAnalytics analytics;

 private:
  std::vector<std::unique_ptr<engine::AnimationClip>> _clips;
};

}  // namespace progression_test
