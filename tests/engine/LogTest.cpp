/*
 * Checks that a log whose file cannot be opened at first tries again on a later write, making the
 * folder then.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogTest, AFileThatCouldNotBeOpenedIsOpenedAtALaterLine) {
  prefs_test::TempFolder folder;
  const fs::path blocked = folder.path / "game";
  std::ofstream(blocked) << "a file where the log's folder should be";
  engine::Log log;
  log.Capture();
  log.OpenFile(blocked / "energy-idle.log");
  log.Write("lost: the folder cannot be made");
  fs::remove(blocked);
  log.Write("kept");
  // The first line is not held back, so the file begins with the line that managed to open it.
  EXPECT_EQ(Read(blocked / "energy-idle.log"), "kept\n");
}

}  // namespace
