#pragma once
#include <string>

#include "services/StorePage.h"

namespace engine {
class Log;
}

// Opens the configured store address in the system's browser (xdg-open, started directly with
// the address as its one argument, no shell). With no address configured, or when `openPages`
// is false (the headless driver, tests), it only writes the address to the log.
class SystemStorePage final : public StorePage {
 public:
  SystemStorePage(std::string address, bool openPages, engine::Log& log);
  void OpenAppPage() override;

 private:
  std::string _address;
  bool _openPages;
  engine::Log& _log;
};
