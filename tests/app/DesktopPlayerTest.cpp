#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <thread>

#include "app/DriverFixture.h"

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

}  // namespace
}  // namespace app_test
