#include "services/SystemBrowser.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/log/Log.h"
#include "engine/process/ChildProcess.h"

void StartBrowser(const std::string& address, const std::string& who, engine::Log& log) {
  const engine::StartedProcess browser = engine::StartProcess({"xdg-open", address});
  if (browser.error != 0) {
    log.Write(fmt::format("{}: cannot start xdg-open: {}", who, std::strerror(browser.error)));
    return;
  }
  engine::ReapAside(browser.pid);  // the game never waits for the browser
}
