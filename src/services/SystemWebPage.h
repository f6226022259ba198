#pragma once
#include <string>

#include "services/WebPage.h"

namespace engine {
class Log;
}

// Opens http:// and https:// addresses in the system's browser; anything else (a file, a
// program) is refused and logged. With `openPages` false (the headless driver, tests) it only
// writes the address to the log.
class SystemWebPage final : public WebPage {
 public:
  SystemWebPage(bool openPages, engine::Log& log) : _openPages(openPages), _log(log) {}
  void Open(const std::string& address) override;

 private:
  bool _openPages;
  engine::Log& _log;
};
