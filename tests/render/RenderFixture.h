/*
 * Base fixture for the render tests: it owns a world along with the preferences, virtual clock and
 * log that world is built from, and offers helpers that fill it with objects. The log is captured
 * from the start, so a test can assert on what was written.
 */
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/RegisterEngineTypes.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A world to draw: objects placed in scene units (origin at the canvas centre).
class RenderTest : public ::testing::Test {
 protected:
  RenderTest() : world(prefs, clock, log) {
    log.Capture();
    engine::RegisterEngineTypes(engine::Registry::Get());
  }

  engine::Object& Place(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                        engine::Object* parent = nullptr) {
    engine::Object& object = world.CreateObject(name, parent);
    object.position = {position.x, position.y, 0};
    object.size = size;
    return object;
  }
  engine::Image& Rect(const std::string& name, engine::Vec2 position, engine::Vec2 size, engine::Color color,
                      engine::Object* parent = nullptr) {
    // The image sits on an object of its own, which callers reach through object() to turn, scale
    // or hide it.
    auto& image = Place(name, position, size, parent).AddComponent<engine::Image>();
    image.color = color;
    return image;
  }

  // Members are built in this order and destroyed in reverse, so world must stay last, after the
  // three it is constructed with.
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::World world;
};
