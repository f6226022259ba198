#pragma once
#include <string>

namespace engine {
class Log;
}

// Starts the system's browser on an address (xdg-open, started directly with the address as its
// one argument, no shell; in the browser build a new tab) and never waits for it. A failure to start is logged as "`who`: ...".
void StartBrowser(const std::string& address, const std::string& who, engine::Log& log);
