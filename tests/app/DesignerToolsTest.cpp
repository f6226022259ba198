/*
 * Runs the game binary with its format and duration commands and checks the exit status and both
 * output streams. Each good case must give status 0, the exact answer with its line end, and
 * nothing on standard error. Each bad one must give status 2; a text that does not parse must also
 * leave standard output empty.
 */
#include <gtest/gtest.h>

#include "app/GameProcess.h"

namespace app_test {
namespace {

// The designer tools answer on standard output alone, so `energy-idle format 1500` can feed a
// spreadsheet; a text that does not parse is an error with status 2.
TEST(DesignerToolsTest, AnswersOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* answer;
  };
  // 12345 is 12.345 thousand, rounded to 12.35K; 90061 seconds are 86400 + 3600 + 60 + 1, one of
  // each unit; -75 keeps its sign and shows what is left past a whole minute, -15.
  const Case cases[] = {
      {{"format", "1500"}, "1.5K\n"},
      {{"format", "999"}, "999\n"},
      {{"format", " 12070000 "}, "12.07M\n"},
      {{"format", "-1500"}, "-1500\n"},
      {{"format", "12345", "--notation", "scientific"}, "1.23e4\n"},
      {{"format", "12345", "--notation", "engineering"}, "12.3e3\n"},
      {{"format", "12345", "--notation", "letters"}, "12.35K\n"},
      {{"duration", "-75"}, "-15 S\n"},
      {{"duration", "59"}, "59 S\n"},
      {{"duration", "90061"}, "1 d. 1 h. 1 m. 1 s\n"},
  };
  for (const Case& c : cases) {
    const GameRun run = RunGame(c.args);
    EXPECT_EQ(run.status, 0) << c.args[0] << " " << c.args[1] << ": " << run.err;
    EXPECT_EQ(run.out, c.answer) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(run.err, "");
  }
}

TEST(DesignerToolsTest, TextThatDoesNotParseIsAnError) {
  const std::vector<std::vector<std::string>> cases{
      {"format", "1.5"}, {"format", "12abc"}, {"format", ""},
      {"duration", "1.5"}, {"duration", "ten"}, {"duration", "99999999999999999999"},
  };
  for (const auto& args : cases) {
    const GameRun run = RunGame(args);
    EXPECT_EQ(run.status, 2) << args[0] << " " << args[1];
    EXPECT_EQ(run.out, "");
    // For the empty argument this looks for a bare pair of quotes.
    EXPECT_NE(run.err.find("\"" + args[1] + "\""), std::string::npos) << "names the text: " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_EQ(RunGame({"format"}).status, 2) << "a missing value is a usage error";
  EXPECT_EQ(RunGame({"format", "1500", "--notation", "roman"}).status, 2) << "an unknown notation is a usage error";
}

}  // namespace
}  // namespace app_test
