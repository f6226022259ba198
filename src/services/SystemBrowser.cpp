#include "services/SystemBrowser.h"

#include <fmt/format.h>

#include <cstring>

#include "engine/log/Log.h"
#include "engine/process/ChildProcess.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser build: a new tab, with no way back to the game's page from it.
void StartBrowser(const std::string& address, const std::string& who, engine::Log& log) {
  const int opened = EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') !== null ? 1 : 0; },
                                address.c_str());
  if (!opened) log.Write(fmt::format("{}: the browser opened no tab for {}", who, address));
}
#else
void StartBrowser(const std::string& address, const std::string& who, engine::Log& log) {
  const engine::StartedProcess browser = engine::StartProcess({"xdg-open", address});
  if (browser.error != 0) {
    log.Write(fmt::format("{}: cannot start xdg-open: {}", who, std::strerror(browser.error)));
    return;
  }
  engine::ReapAside(browser.pid);  // the game never waits for the browser
}
#endif
