#include "services/SystemStorePage.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

SystemStorePage::SystemStorePage(std::string address, bool openPages, engine::Log& log)
    : _address(std::move(address)), _openPages(openPages), _log(log) {}

void SystemStorePage::OpenAppPage() {
  if (_address.empty()) {
    _log.Write("store page: no address configured (store.address in settings.json)");
    return;
  }
  if (!_openPages) {
    _log.Write(fmt::format("store page: {}", _address));
    return;
  }
  _log.Write(fmt::format("store page: opening {}", _address));
  std::string program = "xdg-open";
  std::string address = _address;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); error != 0) {
    _log.Write(fmt::format("store page: cannot start xdg-open: {}", std::strerror(error)));
    return;
  }
  // Reaped aside, so that the game never waits for the browser.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
}
