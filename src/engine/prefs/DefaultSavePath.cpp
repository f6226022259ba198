#include "engine/prefs/DefaultSavePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DefaultSavePath() {
  std::filesystem::path data;
  // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    data = xdg;
  else
    data = HomeFolder() / ".local" / "share";
  return data / "energy-idle" / "save.db";
}

}  // namespace engine
