#include <gtest/gtest.h>

#include "app/DriverFixture.h"

namespace app_test {
namespace {

// --scene starts the game (and every restart) in another scene of the build list.
TEST_F(DriverFixture, TheStartSceneIsChosenByNameOrIndex) {
  const std::string script = "expect visible AddButton = 1\nrestart\nexpect visible AddButton = 1\n";
  for (const char* scene : {"demo", "1"}) {
    const GameRun run = RunScript(script, {"--scene", scene});
    EXPECT_EQ(run.status, 0) << scene << "\n" << run.err;
  }
  const GameRun unknown = RunScript("get anything\n", {"--scene", "nowhere"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("no scene named \"nowhere\""), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace app_test
