/*
 * Starts real child processes and checks what comes back: a pid to wait on, or an errno value when
 * nothing was started. The scripts judge their own input and report through their exit status, so
 * the tests need a POSIX sh on the path.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "engine/process/ChildProcess.h"

namespace {

TEST(ChildProcess, WaitingGivesTheExitStatusOrNoneForASignal) {
  const struct {
    const char* script;
    std::optional<int> status;
  } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -9 $$", std::nullopt}};
  for (const auto& c : cases) {
    const engine::StartedProcess shell = engine::StartProcess({"sh", "-c", c.script});
    ASSERT_EQ(shell.error, 0) << c.script;
    EXPECT_EQ(engine::WaitForExit(shell.pid), c.status) << c.script;
  }
}

TEST(ChildProcess, EachArgumentArrivesWholeWithNoShellBetween) {
  // sh -c SCRIPT NAME ARG: the script exits 0 only when it got exactly one argument, unchanged.
  const char* argument = "a b;'c' \"d\" $(exit 9) `exit 8` | && *";
  // Inside the script's single quotes, '\'' closes the quote, adds a literal quote and opens it
  // again, so $(exit 9) is compared as text and not run.
  const engine::StartedProcess shell = engine::StartProcess(
      {"sh", "-c", "[ $# -eq 1 ] && [ \"$1\" = 'a b;'\\''c'\\'' \"d\" $(exit 9) `exit 8` | && *' ]", "sh", argument});
  ASSERT_EQ(shell.error, 0);
  EXPECT_EQ(engine::WaitForExit(shell.pid), 0);
}

TEST(ChildProcess, AMissingProgramIsAnErrorNotAProcess) {
  const engine::StartedProcess missing = engine::StartProcess({"no-such-program-anywhere"});
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_EQ(missing.pid, -1);
  EXPECT_EQ(engine::StartProcess({}).error, EINVAL);
}

}  // namespace
