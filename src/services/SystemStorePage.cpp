/*
 * Answers a store page request in one of three ways: it logs that no address is set, logs the
 * address alone, or logs it and starts the browser.
 */
#include "services/SystemStorePage.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "services/SystemBrowser.h"

// The log is held by reference and must outlive this object.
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
  StartBrowser(_address, "store page", _log);
}
