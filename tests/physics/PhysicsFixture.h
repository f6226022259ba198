/*
 * Runs physics tests on a real world and keeps what the bodies did for the checks. A test creates
 * its objects with the helpers, calls Run to step frames, then reads positions back from the
 * objects. A ContactLog added to an object collects the hooks that object gets in the meantime.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RegisterEngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"

// Writes every contact and trigger hook it sees: "begin Ground", "stay Ground", "trigger Gem".
class ContactLog : public engine::Component {
 public:
  // Begins, ends and triggers share one list, so a test can check their order against each other.
  std::vector<std::string> seen;
  // Full copies of the begun contacts, in the order of the "begin" lines in seen.
  std::vector<engine::Contact> begun;
  void OnContactBegin(const engine::Contact& c) override {
    seen.push_back("begin " + c.other->name);
    begun.push_back(c);
  }
  // Kept out of seen, where a body at rest would bury the other entries under repeats.
  void OnContactStay(const engine::Contact& c) override { stays.push_back(c.other->name); }
  void OnContactEnd(const engine::Contact& c) override { seen.push_back("end " + c.other->name); }
  void OnTriggerEnter(engine::Object& other) override { seen.push_back("trigger " + other.name); }
  std::vector<std::string> stays;
};

// A world with a physics world, as the app sets them up, and helpers to make bodies.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : world(prefs, clock, log) {
    log.Capture();
    engine::RegisterEngineTypes(engine::Registry::Get());
    world.AddSystem(physics);
    world.SetService<engine::PhysicsWorld>(&physics);
  }

  // A mass of 0 adds no RigidBody: the piece is then fixed or, under a parent with a body, part of
  // that body.
  engine::Object& Box(const std::string& name, engine::Vec3 at, engine::Vec3 size, float mass = 0,
                      engine::Object* parent = nullptr) {
    engine::Object& o = world.CreateObject(name, parent);
    o.position = at;
    o.AddComponent<engine::BoxCollider>().size = size;
    if (mass > 0) o.AddComponent<engine::RigidBody>().mass = mass;
    return o;
  }
  engine::Object& Ball(const std::string& name, engine::Vec3 at, float radius, float mass = 0) {
    engine::Object& o = world.CreateObject(name);
    o.position = at;
    o.AddComponent<engine::SphereCollider>().radius = radius;
    if (mass > 0) o.AddComponent<engine::RigidBody>().mass = mass;
    return o;
  }
  // A wide fixed floor whose top is at y = 0.
  engine::Object& Floor() { return Box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

  // Rounds to whole frames: 0.02 s at 60 fps is 1.2 + 0.5, cut to one frame of 1/60 s.
  void Run(double seconds, double fps = 60) {
    const int frames = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < frames; ++i) world.Frame(1.0 / fps);
  }

  // Members are destroyed in reverse order, so the world goes before the prefs, clock and log it
  // was built on.
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::PhysicsWorld physics;  // outlives the world, whose objects leave it
  engine::World world;
};
