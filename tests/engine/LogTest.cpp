#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// True for "2027-01-02T15:22:07.045Z ": digits where the moment has them, its marks elsewhere.
bool IsStamp(std::string_view text) {
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd.dddZ ";
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) return false;
  return true;
}

// The file's lines without their time stamps; a line without one is marked.
std::string Unstamped(const fs::path& path) {
  std::istringstream lines(Read(path));
  std::string out;
  const size_t stampSize = engine::Log::Stamp({}).size();
  for (std::string line; std::getline(lines, line);)
    out += (IsStamp(line.substr(0, stampSize)) ? line.substr(stampSize) : "UNSTAMPED " + line) + '\n';
  return out;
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
  EXPECT_EQ(Unstamped(blocked / "energy-idle.log"), "kept\n");
}

// The file's lines carry the moment in UTC; what tests and stderr see does not.
TEST(LogTest, FileLinesStartWithTheirMomentInUtc) {
  using namespace std::chrono;
  const sys_days day = 2027y / January / 2;
  EXPECT_EQ(engine::Log::Stamp(day + 15h + 22min + 7s + 45ms), "2027-01-02T15:22:07.045Z ");
  EXPECT_EQ(engine::Log::Stamp(sys_days(1970y / January / 1)), "1970-01-01T00:00:00.000Z ");

  prefs_test::TempFolder folder;
  engine::Log log;
  log.Capture();
  log.OpenFile(folder.path / "energy-idle.log");
  log.Write("the game quit");
  EXPECT_EQ(Unstamped(folder.path / "energy-idle.log"), "the game quit\n") << Read(folder.path / "energy-idle.log");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"the game quit"});
}

// Past its size the file moves aside as .1 (older ones up to .2 ...), a line is never split
// over two files, and the oldest kept file goes.
TEST(LogTest, TheFileRotatesAtItsSizeKeepingAFewOlderFiles) {
  prefs_test::TempFolder folder;
  const fs::path file = folder.path / "energy-idle.log";
  const size_t lineBytes = engine::Log::Stamp({}).size() + std::string("line 0\n").size();
  {
    engine::Log log;
    log.Capture();
    log.OpenFile(file, 2 * lineBytes, 2);
    for (int i = 0; i < 7; ++i) log.Write("line " + std::to_string(i));
  }
  EXPECT_EQ(Unstamped(file), "line 6\n");
  EXPECT_EQ(Unstamped(engine::RotatingFile::Older(file, 1)), "line 4\nline 5\n");
  EXPECT_EQ(Unstamped(engine::RotatingFile::Older(file, 2)), "line 2\nline 3\n");
  EXPECT_FALSE(fs::exists(engine::RotatingFile::Older(file, 3)));

  // A later run that finds the file full moves it aside before its first line.
  engine::Log again;
  again.Capture();
  again.OpenFile(file, lineBytes, 2);
  again.Write("line 7");
  EXPECT_EQ(Unstamped(file), "line 7\n");
  EXPECT_EQ(Unstamped(engine::RotatingFile::Older(file, 1)), "line 6\n");
}

}  // namespace
