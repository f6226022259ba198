// The driver as the browser page uses it: the world runs on frames of its own, so a command's
// input is queued for those frames instead of running frames itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "app/DriverError.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/ScriptLine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "prefs/TempFolder.h"

namespace app {
namespace {

class RealTimeDriverTest : public ::testing::Test {
 protected:
  RealTimeDriverTest() {
    config.assetsDir = ENERGY_IDLE_ASSETS;
    config.savePath = temp.path / "save.db";
    config.epoch = 1'700'000'000;
    game = std::make_unique<GameApp>(config);
    driver = std::make_unique<HeadlessDriver>(*game, 60, out);
    driver->RunInRealTime();
  }
  std::string Ask(const std::string& line) {
    out.str("");
    driver->Execute(ScriptLine(line));
    return out.str();
  }
  // One frame of the page: whatever the driver queued acts, then the world runs.
  void PageFrame() {
    engine::World& world = game->world();
    world.input().BeginFrame();
    if (auto input = driver->TakeInput()) input(world.input());
    world.Frame(1.0 / 60);
    game->EndFrame();
  }

  prefs_test::TempFolder temp;
  GameConfig config;
  std::ostringstream out;
  std::unique_ptr<GameApp> game;
  std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(RealTimeDriverTest, ATapActsOnThePagesNextFramesNotAtOnce) {
  for (int i = 0; i < 60; ++i) PageFrame();
  const std::string where = Ask("where Page1/N1/PopUpBuild");
  float x = -1, y = -1;
  ASSERT_EQ(std::sscanf(where.c_str(), "%f %f", &x, &y), 2) << where;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 1080);
  EXPECT_GT(y, 0);
  EXPECT_LT(y, 1920);

  EXPECT_EQ(Ask("tap Page1/N1/PopUpBuild"), "");
  EXPECT_EQ(Ask("get step"), "(absent)\n") << "no frame ran yet";
  PageFrame();  // pointer down
  PageFrame();  // pointer up: the tap
  EXPECT_FALSE(driver->TakeInput()) << "a tap is two frames of input";
  for (int i = 0; i < 10; ++i) PageFrame();
  EXPECT_EQ(Ask("get step"), "1\n");
}

TEST_F(RealTimeDriverTest, CommandsThatRunGameTimeAreRefused) {
  for (const char* line : {"advance 1", "hold 0.5"}) EXPECT_THROW(Ask(line), DriverError) << line;
  EXPECT_FALSE(driver->TakeInput());
}

}  // namespace
}  // namespace app
