#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/DriverHelp.h"
#include "app/GameProcess.h"
#include "app/HeadlessDriver.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

const fs::path kManual = fs::path(ENERGY_IDLE_TESTS) / ".." / "docs" / "driver.md";
constexpr std::string_view kBegin = "<!-- made from the driver's command table: do not edit by hand -->\n";
constexpr std::string_view kEnd = "<!-- end of the part made from the table -->\n";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The manual's command part is the table the parser reads, written out. With
// ENERGY_IDLE_WRITE_DOCS=1 the test writes it instead, after a change to the table.
TEST(DriverManual, ItsCommandPartIsTheParsersTable) {
  std::string manual = ReadAll(kManual);
  const size_t begin = manual.find(kBegin);
  const size_t end = manual.find(kEnd);
  ASSERT_NE(begin, std::string::npos) << kManual << " lacks " << kBegin;
  ASSERT_NE(end, std::string::npos) << kManual << " lacks " << kEnd;
  ASSERT_LT(begin, end);
  const size_t from = begin + kBegin.size();
  const std::string wanted = app::MarkdownHelp(app::HeadlessDriver::Help());
  if (std::getenv("ENERGY_IDLE_WRITE_DOCS")) {
    manual.replace(from, end - from, wanted);
    std::ofstream(kManual, std::ios::binary) << manual;
    return;
  }
  EXPECT_EQ(manual.substr(from, end - from), wanted)
      << "docs/driver.md differs from the driver's command table; write it again with\n"
         "  ENERGY_IDLE_WRITE_DOCS=1 ./test -R DriverManual";
}

TEST(DriverHelp, TheGamesHelpListsEveryCommandOfTheTable) {
  const GameRun run = RunGame({"--help"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const app::CommandHelp& command : app::HeadlessDriver::Help())
    EXPECT_NE(run.out.find("\n  " + std::string(command.usage)), std::string::npos) << command.usage;
}

// Wrapping keeps every word, in order, within the width, and lays a long usage on a line of
// its own; a table cell escapes the bars of "a|b".
TEST(DriverHelp, PlainLinesWrapWithinTheWidthAndTableCellsEscapeBars) {
  const std::string longText =
      "a sentence long enough to need three lines of help at the width the help is written to, which is "
      "one hundred characters, with a last word at its very end";
  const app::CommandHelp commands[] = {
      {"short X", "brief", true},
      {"a usage that is too long for its column", "what it does", false},
      {"wrapped", longText, true},
      {"pick a|b", "one | the other", false},
  };
  const std::string help = app::PlainHelp(commands);
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 100u) << line;
  EXPECT_NE(help.find("  a usage that is too long for its column\n" + std::string(27, ' ') + "what it does\n"),
            std::string::npos)
      << help;
  const size_t wrappedAt = help.find("  wrapped");
  const size_t wrappedEnd = help.find("  pick");
  ASSERT_NE(wrappedAt, std::string::npos);
  std::vector<std::string> words = Words(help.substr(wrappedAt, wrappedEnd - wrappedAt));
  words.erase(words.begin());
  EXPECT_EQ(words, Words(longText));
  EXPECT_NE(help.find("`short`, `wrapped`"), std::string::npos) << help;

  const std::string table = app::MarkdownHelp(commands);
  EXPECT_NE(table.find("| `pick a\\|b` | one \\| the other |\n"), std::string::npos) << table;
}

}  // namespace
}  // namespace app_test
