// The browser is started with the address from the settings: whatever that address holds, it
// must reach the browser as one argument and never be read by a shell.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "services/SystemBrowser.h"

namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open first on PATH that writes down how many arguments it got and the first.
class FakeBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "browser-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    const fs::path program = folder / "xdg-open";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n";
    fs::permissions(program, fs::perms::owner_all);
    oldPath = getenv("PATH");
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
    log.Capture(false);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(folder);
  }

  // What the browser got: "COUNT\nFIRST", once it has run (the game does not wait for it).
  std::string Received() const {
    const fs::path args = folder / "xdg-open.args";
    for (int i = 0; i < 1000 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(args);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path folder;
  std::string oldPath;
  engine::Log log;
};

TEST_F(FakeBrowser, AnAddressWithShellCharactersArrivesAsOneArgument) {
  const std::string marker = (folder / "ran").string();
  const std::string address =
      "https://example.test/a b?q='x'&r=\"y\";touch " + marker + " $(touch " + marker + ") `touch " + marker + "` | *";
  StartBrowser(address, "logo", log);
  EXPECT_EQ(Received(), "1\n" + address);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FakeBrowser, NoBrowserToStartIsLoggedUnderTheCaller) {
  setenv("PATH", (folder / "empty").c_str(), 1);
  StartBrowser("https://example.test", "logo", log);
  EXPECT_TRUE(log.Contains("logo: cannot start xdg-open: No such file or directory"));
}

}  // namespace
