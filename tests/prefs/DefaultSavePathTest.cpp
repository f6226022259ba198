/*
 * Checks which folder the save path is built from, by setting the environment for each case and
 * restoring it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/DefaultSavePath.h"

namespace {

// Sets an environment variable for one scope, and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the literals used here do.
  const char* _name;
  std::optional<std::string> _old;
};

TEST(DefaultSavePath, FollowsTheUsersDataFolder) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const ScopedEnv home("HOME", "/home/player");
  // Only an absolute XDG_DATA_HOME counts: unset, empty and relative values fall back to HOME.
  for (const Case& c : {Case{"/data/xdg", "/data/xdg/energy-idle/save.db"},
                        Case{nullptr, "/home/player/.local/share/energy-idle/save.db"},
                        Case{"", "/home/player/.local/share/energy-idle/save.db"},
                        Case{"relative/dir", "/home/player/.local/share/energy-idle/save.db"}}) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(engine::DefaultSavePath(), std::filesystem::path(c.expected));
  }
}

}  // namespace
