/*
 * Gives engine tests a world they step by hand, with an in-memory store, a virtual clock and
 * components that note the hooks called on them. AddRecorder ties a component to the fixture's
 * journal, Frames steps the world, and a test then compares the journal's order or counts its
 * entries.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"

// A component that writes each hook it sees into a shared journal: "name:hook".
class Recorder : public engine::Component {
 public:
  std::string label;
  engine::Object* other = nullptr;
  Recorder* peer = nullptr;
  std::vector<std::string>* journal = nullptr;
  bool throwOnFrame = false;

  void Note(const std::string& hook) {
    if (journal) journal->push_back(label + ":" + hook);
  }
  void OnBecomeLive() override { Note("live"); }
  void OnShow() override { Note("show"); }
  void OnHide() override { Note("hide"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override {
    // Noted before the throw, so a failing frame still leaves its entry.
    Note("frame");
    if (throwOnFrame) throw std::runtime_error("boom");
  }
  void OnDestroy() override { Note("destroy"); }

  static void Describe(engine::Describer<Recorder>& d) {
    d.Field("label", &Recorder::label).Field("other", &Recorder::other).Field("peer", &Recorder::peer);
  }
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : world(prefs, clock, log) {
    log.Capture();
    auto& registry = engine::Registry::Get();
    // The registry is shared by all tests in the process while this constructor runs for each one,
    // so the type is registered only once.
    if (!registry.Find("Recorder")) registry.Register<Recorder>("Recorder");
  }

  Recorder& AddRecorder(engine::Object& object, std::string label) {
    auto& r = object.AddComponent<Recorder>();
    r.label = std::move(label);
    r.journal = &journal;
    return r;
  }
  void Frames(int count, double dt = 1.0 / 60) {
    for (int i = 0; i < count; ++i) world.Frame(dt);
  }
  size_t Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }

  std::vector<std::string> journal;  // outlives the world, whose end still calls OnDestroy
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  // Declared last because it is built from the three members above and must be destroyed before
  // them.
  engine::World world;
};
