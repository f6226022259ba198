/*
 * Spawns xdg-open with posix_spawnp, which returns a start failure as an error code to log, and
 * leaves the child to a detached thread.
 */
#include "services/SystemBrowser.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

void StartBrowser(const std::string& address, const std::string& who, engine::Log& log) {
  // argv takes writable char pointers, hence these local copies.
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
    log.Write(fmt::format("{}: cannot start xdg-open: {}", who, std::strerror(error)));
    return;
  }
  // Reaped aside, so that the game never waits for the browser.
  std::thread([pid] {
    // Without waitpid, a finished child would stay a zombie while the game runs.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}
