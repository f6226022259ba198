/*
 * Checks the address prefix first, then logs the address and, when pages may open, starts the
 * browser on it.
 */
#include "services/SystemWebPage.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "services/SystemBrowser.h"

void SystemWebPage::Open(const std::string& address) {
  if (!address.starts_with("https://") && !address.starts_with("http://"))
    return _log.Write(fmt::format("web page: \"{}\" is not an http:// or https:// address; not opened", address));
  if (!_openPages) return _log.Write(fmt::format("web page: {}", address));
  _log.Write(fmt::format("web page: opening {}", address));
  StartBrowser(address, "web page", _log);
}
