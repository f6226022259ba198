/*
 * Drives a UI world one frame at a time and records what its control events call. A control's
 * event binding names an operation on the probe object, the probe appends a text entry to the
 * fixture's journal, and the test takes the journal and compares it. The probe reaches that
 * journal through a static pointer, which the fixture sets on construction and clears on
 * destruction, so one fixture at a time can record.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RegisterEngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/Binding.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiSystem.h"

// What control events call: each call goes into the journal as "Op(arg)".
class UiProbe : public engine::Component {
 public:
  static inline std::vector<std::string>* journal = nullptr;

  void Note(const std::string& entry) {
    if (journal) journal->push_back(entry);
  }
  // Logs the bare text without an operation name, so a binding can carry the exact entry a test
  // expects.
  void Say(const std::string& text) { Note(text); }
  void TakeInt(int n) { Note("int(" + std::to_string(n) + ")"); }
  // std::to_string prints six decimals, so 2.5f is logged as "float(2.500000)".
  void TakeFloat(float v) { Note("float(" + std::to_string(v) + ")"); }

  static void Describe(engine::Describer<UiProbe>& d) {
    d.Operation("Say", &UiProbe::Say)
        .Operation("TakeInt", &UiProbe::TakeInt)
        .Operation("TakeFloat", &UiProbe::TakeFloat);
  }
};

// A world with a UiSystem and a probe to bind to. Positions are scene units (origin at the
// canvas centre); pointer points are canvas units (origin bottom-left).
class UiTest : public ::testing::Test {
 protected:
  static constexpr engine::Vec2 kCentre{540, 960};

  UiTest() : world(prefs, clock, log), ui(world) {
    log.Capture();
    auto& registry = engine::Registry::Get();
    engine::RegisterEngineTypes(registry);
    // The registry outlives a single test, so the probe type is registered only when an earlier
    // test has not done it already.
    if (!registry.Find("UiProbe")) registry.Register<UiProbe>("UiProbe");
    UiProbe::journal = &journal;
    world.AddSystem(ui);
    probe = &world.CreateObject("Probe").AddComponent<UiProbe>();
  }
  // The journal is declared after world and ui and is therefore destroyed before them; with the
  // pointer cleared first, a call during their teardown records nothing.
  ~UiTest() override { UiProbe::journal = nullptr; }

  engine::Object& Box(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                      engine::Object* parent = nullptr) {
    engine::Object& object = world.CreateObject(name, parent);
    object.position = {position.x, position.y, 0};
    object.size = size;
    object.AddComponent<engine::Image>();
    return object;
  }

  // A binding to the probe's Say(text).
  engine::EventBinding Says(const std::string& text) const { return {&probe->object(), "UiProbe", "Say", text}; }
  engine::EventBinding Calls(const std::string& operation, engine::OperationArg arg) const {
    return {&probe->object(), "UiProbe", operation, arg};
  }

  // Relays each pointer event of the object into the journal as "name:enter" and so on.
  engine::PointerEvents& Relays(engine::Object& object) {
    auto& events = object.AddComponent<engine::PointerEvents>();
    events.onPointerEnter.push_back(Says(object.name + ":enter"));
    events.onPointerExit.push_back(Says(object.name + ":exit"));
    events.onPointerDown.push_back(Says(object.name + ":down"));
    events.onPointerUp.push_back(Says(object.name + ":up"));
    return events;
  }

  void Frame() { world.Frame(1.0 / 60); }
  void Down(engine::Vec2 at) {
    world.input().BeginFrame();
    world.input().PointerDown(at);
    Frame();
  }
  void Move(engine::Vec2 at) {
    world.input().BeginFrame();
    world.input().PointerMove(at);
    Frame();
  }
  void Up(engine::Vec2 at) {
    world.input().BeginFrame();
    world.input().PointerUp(at);
    Frame();
  }
  // Press and release run in separate frames.
  void Tap(engine::Vec2 at) {
    Down(at);
    Up(at);
  }
  // Leaves the journal empty, so the next Take returns just the entries made since this one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::World world;
  engine::UiSystem ui;
  std::vector<std::string> journal;
  UiProbe* probe = nullptr;
};
