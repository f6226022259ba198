#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <thread>

#include "app/DriverFixture.h"
#include "app/GameProcess.h"
#include "engine/prefs/SaveLock.h"
#include "localisation/SaveTexts.h"

namespace app_test {
namespace {

// The window's loop on SDL's offscreen video driver (no display needed): it runs until a stop
// signal, then saves and ends with 128 + the signal.
TEST_F(DriverFixture, TheWindowRunsUntilAStopSignal) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Under the sanitizers: the system's sound and video libraries keep what they load till exit.
  ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  GameProcess game({"--save", save.string(), "--assets", assets.string()});
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("LSAN_OPTIONS");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  game.Signal(SIGTERM);
  const int status = game.Wait();
  if (status == 1 && game.err.find("no display") != std::string::npos)
    GTEST_SKIP() << "this SDL has no offscreen driver: " << game.err;
  EXPECT_EQ(status, 128 + SIGTERM) << game.err;
  EXPECT_TRUE(std::filesystem::exists(save));
}

// The game starts beside the window's opening; what stops its start still stops the window with
// the driver's one line and status: a scene that does not load, a save another copy holds.
TEST_F(DriverFixture, TheWindowStopsOnWhatStopsTheStart) {
  ::setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  auto runWindow = [&] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameRun run = RunGame({"--frames", "1", "--save", save.string(), "--assets", assets.string()});
    ::unsetenv("SDL_VIDEODRIVER");
    return run;
  };
  const GameRun plain = runWindow();
  if (plain.status == 1 && plain.err.find("no display") != std::string::npos)
    GTEST_SKIP() << "this SDL has no offscreen driver: " << plain.err;
  EXPECT_EQ(plain.status, 0) << plain.err;

  {
    const engine::SaveLock held(save);
    const GameRun inUse = runWindow();
    EXPECT_EQ(inUse.status, 1);
    EXPECT_NE(inUse.err.find(std::string("energy-idle: ") + SaveOpenElsewhere(save.string()) + "\n"), std::string::npos)
        << inUse.err;
  }
  UseAssets({"demo"}, {{"demo", R"({"objects": [{"name": "A", "components": [{"type": "Nonesuch"}]}]})"}});
  const GameRun broken = runWindow();
  ::unsetenv("LSAN_OPTIONS");
  EXPECT_EQ(broken.status, 2) << broken.err;
  EXPECT_NE(broken.err.find("Nonesuch"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace app_test
