/*
 * Checks how one line of a driver script is split into words, and how Rest and Slice give back
 * parts of it. Word numbers start at 0 and a quoted stretch is one word.
 */
#include "app/ScriptLine.h"

#include <gtest/gtest.h>

#include "app/DriverError.h"

namespace app {
namespace {

TEST(ScriptLineTest, SplitsWordsAndQuotes) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  // A # opens a comment only at the start of the line, so #ffcc00 remains a word. A pair of quotes
  // with nothing between them is a word too, and its line is not empty.
  const Case cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"# a comment", {}},
      {"   # indented comment", {}},
      {"tap AddButton", {"tap", "AddButton"}},
      {"  tap   540\t960  ", {"tap", "540", "960"}},
      {"tap \"Play Button\"", {"tap", "Play Button"}},
      {R"(set k text "say \"hi\" \\ ok")", {"set", "k", "text", R"(say "hi" \ ok)"}},
      {"set colour text #ffcc00", {"set", "colour", "text", "#ffcc00"}},
      {"tap \"\"", {"tap", ""}},
  };
  for (const Case& c : cases) {
    const ScriptLine line(c.line);
    EXPECT_EQ(line.words(), c.words) << c.line;
    EXPECT_EQ(line.IsEmpty(), c.words.empty()) << c.line;
  }
}

TEST(ScriptLineTest, RestKeepsTheTextAsWritten) {
  const ScriptLine line("set greeting text  Hello,   world  ");
  // Word 3 is "Hello,": spaces around the rest go, those inside stay. Quotes keep outer spaces, as
  // the last check shows.
  EXPECT_EQ(line.Rest(3), "Hello,   world");
  EXPECT_EQ(line.Rest(9), "");
  EXPECT_EQ(ScriptLine("set k text \"  padded  \"").Rest(3), "  padded  ");
}

TEST(ScriptLineTest, SliceIsALineOfItsOwn) {
  const ScriptLine line("expect text \"Page 1/Title\" = Energy Idle");
  // The end is exclusive: words 1 and 2 are taken, and "=" at 3 is not.
  const ScriptLine query = line.Slice(1, 3);
  EXPECT_EQ(query.words(), (std::vector<std::string>{"text", "Page 1/Title"}));
  EXPECT_EQ(query.Rest(1), "Page 1/Title");
  EXPECT_EQ(line.Rest(4), "Energy Idle");
}

TEST(ScriptLineTest, AnUnclosedQuoteIsAnError) {
  EXPECT_THROW(ScriptLine("tap \"Play Button"), DriverError);
}

}  // namespace
}  // namespace app
