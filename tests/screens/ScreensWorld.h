/*
 * Gives the screen tests a world whose time and input they control completely. A test builds
 * objects with the helpers, calls world.ActivatePending() to start their components, and then
 * steps through Frame or the pointer helpers built on it. Each step moves the virtual clock and
 * the world by the same length, so clock-based and frame-based timing agree.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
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
#include "game/RegisterGameTypes.h"
#include "state/Keys.h"

namespace screens_test {

// A world on a memory store and a virtual clock whose frames the test paces, with the pointer
// driven as the front end would.
class ScreensWorld : public testing::Test {
 protected:
  ScreensWorld() {
    log.Capture();
    RegisterGameTypes(engine::Registry::Get());
  }

  engine::Object& Obj(const std::string& name, engine::Object* parent = nullptr) {
    return world.CreateObject(name, parent);
  }
  std::vector<engine::Object*> Objs(const std::string& prefix, int count) {
    std::vector<engine::Object*> list;
    for (int i = 0; i < count; ++i) list.push_back(&Obj(prefix + std::to_string(i)));
    return list;
  }
  // An animation knowing the clips named, so that IsPlaying tells what was played.
  engine::Animation& AnimationOn(engine::Object& object, std::initializer_list<const char*> clipNames) {
    // The animation holds plain pointers, while _clips owns the clips. Ten seconds is long enough
    // for a clip to be still playing when a test asks after a short step.
    auto& animation = object.AddComponent<engine::Animation>();
    for (const char* clipName : clipNames) {
      auto clip = std::make_unique<engine::AnimationClip>();
      clip->name = clipName;
      clip->length = 10;
      animation.clips.push_back(clip.get());
      _clips.push_back(std::move(clip));
    }
    return animation;
  }

  void Frame(double seconds = 1.0 / 60, const std::function<void(engine::Input&)>& act = {}) {
    clock.Advance(seconds);
    // The order matters: BeginFrame opens the frame's input, act adds its events, and world.Frame
    // then lets the components see them.
    world.input().BeginFrame();
    if (act) act(world.input());
    world.Frame(seconds);
  }
  void Run(double seconds, double frame = 0.05) {
    // Whole frames are run, rounding up: 0.12 s at 0.05 takes three. The small margin keeps a
    // rounding error in t from adding a frame, so 0.8 s takes sixteen.
    for (double t = 0; t < seconds - 1e-9; t += frame) Frame(frame);
  }
  void Press(engine::Vec2 at, double seconds = 0.05) {
    Frame(seconds, [at](engine::Input& in) { in.PointerDown(at); });
  }
  void Hold(double seconds = 0.05) { Frame(seconds); }
  void MoveTo(engine::Vec2 at, double seconds = 0.05) {
    Frame(seconds, [at](engine::Input& in) { in.PointerMove(at); });
  }
  void Release(engine::Vec2 at, double seconds = 0.05) {
    Frame(seconds, [at](engine::Input& in) { in.PointerUp(at); });
  }
  // A hidden parent counts too, so an object that is active itself may still not be shown.
  static bool Shown(const engine::Object* object) { return object->activeInHierarchy(); }

  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::World world{prefs, clock, log};

 private:
  std::vector<std::unique_ptr<engine::AnimationClip>> _clips;
};

}  // namespace screens_test
