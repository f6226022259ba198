/*
 * Runs the game with unusable options, impossible times and a bare screenshot name. Bad options
 * must end with status 2 before the script touches a save; a bad time inside a script is a failed
 * line with status 1. The screenshot test checks which folder a relative name is resolved against.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DriverFixture.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// Each is a usage error (status 2, one line naming the option) before anything is written.
TEST_F(DriverFixture, OptionsTheGameCannotUseAreUsageErrors) {
  const fs::path folder = temp.path / "saves";
  fs::create_directories(folder);
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  const Case cases[] = {
      {{"--save", ""}, "--save"},
      {{"--save", folder.string()}, "folder"},
      {{"--save", (temp.path / "new").string() + "/"}, "folder"},
      {{"--save", save.string(), "--epoch", "9223372036854775807"}, "--epoch"},
      {{"--save", save.string(), "--epoch", "-1000000000001"}, "--epoch"},
  };
  for (const Case& c : cases) {
    // Built by hand because DriverArgs would add a --save of its own.
    std::vector<std::string> args{"--headless", "--script", "-", "--assets", assets.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const GameRun run = RunGame(args, "set answer int 1\n");
    EXPECT_EQ(run.status, 2) << c.args[1] << "\n" << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_FALSE(fs::exists(save));
}

TEST_F(DriverFixture, TimeTheClockCannotHoldIsAFailedLine) {
  for (const char* line : {"advance 1e18", "clock +1e13", "clock -1e13"}) {
    const GameRun run = RunScript(std::string(line) + "\nget answer\n");
    EXPECT_EQ(run.status, 1) << line << "\n" << run.err;
    // The error carries the script line number, here 1.
    EXPECT_NE(run.err.find(":1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("past any date"), std::string::npos) << run.err;
  }
}

TEST_F(DriverFixture, AScreenshotByNameGoesBesideTheSave) {
  // The process id keeps the name from matching a file already in the working directory.
  const std::string name = "beside-the-save-" + std::to_string(::getpid()) + ".png";
  const GameRun run = RunScript("scene demo\nscreenshot " + name + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(save.parent_path() / name));
  EXPECT_FALSE(fs::exists(fs::current_path() / name));
}

}  // namespace
}  // namespace app_test
