#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefOptions.h"
#include "prefs/FaultyVfs.h"
#include "prefs/TempFolder.h"

namespace prefs_test {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline int CountLines(const engine::Log& log, const std::string& part) {
  int count = 0;
  for (const auto& line : log.Lines()) count += line.find(part) != std::string::npos;
  return count;
}

// A save path in a fresh folder, a captured log, and the faulty VFS ready and healed.
class SaveTest : public testing::Test {
 protected:
  void SetUp() override {
    log.Capture();
    FaultyVfs::Install();
  }
  void TearDown() override { FaultyVfs::Heal(); }

  // Through the faulty VFS, with quick retries so a fault plays out in a fraction of a second.
  static engine::SqlitePrefOptions Faulty() {
    using namespace std::chrono_literals;
    engine::SqlitePrefOptions options;
    options.vfs = FaultyVfs::kName;
    options.firstRetry = 20ms;
    options.maxRetry = 160ms;
    options.flushTimeout = 2s;
    return options;
  }

  TempFolder folder;
  std::filesystem::path path = folder.path / "save.db";
  engine::Log log;
};

}  // namespace prefs_test
