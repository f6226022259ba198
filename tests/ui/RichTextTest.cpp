/*
 * Checks how text with style tags is split into runs that each carry their own bold, italic,
 * colour and size. One table of texts is gone through three times: once with a new result for each
 * text, then forward and backward over a single reused list. The last test covers the switch on
 * Text that turns parsing on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::TextRun;

TextRun Styled(std::string text, bool bold = false, bool italic = false, std::optional<Color> color = {},
               float size = 0) {
  return TextRun{std::move(text), bold, italic, color, size};
}

TEST(RichText, TagsSplitTheTextIntoStyledRuns) {
  const Color red{1, 0, 0, 1};
  // Each part of a colour is a byte over 255, so hex 80, which is 128, gives slightly more than a
  // half.
  const Color halfGreen{0, 1, 0, 128.0f / 255};
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Closing an inner tag brings the outer style back, so the c after the green b is red again. A
  // tag with a bad value is not opened, and its closing tag then stays in the text as well.
  const Case cases[] = {
      {"plain", {Styled("plain")}},
      {"", {}},
      {"a <b>bold</b> word", {Styled("a "), Styled("bold", true), Styled(" word")}},
      {"<b>x<i>y</i></b>z", {Styled("x", true), Styled("y", true, true), Styled("z")}},
      {"<color=#ff0000>red</color>", {Styled("red", false, false, red)}},
      {"<color=red>red</color>", {Styled("red", false, false, red)}},
      {"<color=\"#00ff0080\">g</color>", {Styled("g", false, false, halfGreen)}},
      {"<size=72>big</size> small", {Styled("big", false, false, {}, 72), Styled(" small")}},
      {"<color=#ff0000>a<color=#00ff0080>b</color>c</color>",
       {Styled("a", false, false, red), Styled("b", false, false, halfGreen), Styled("c", false, false, red)}},
      {"<b>open to the end", {Styled("open to the end", true)}},
      // What is not a tag we read stays as written.
      {"<u>x</u>", {Styled("<u>x</u>")}},
      {"x</b>y", {Styled("x</b>y")}},
      {"<color=#zz0000>x</color>", {Styled("<color=#zz0000>x</color>")}},
      {"<size=-3>x", {Styled("<size=-3>x")}},
      {"1 < 2 <b>yes</b>", {Styled("1 < 2 "), Styled("yes", true)}},
      {"a <b", {Styled("a <b")}},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParseRichText(c.text), c.runs) << c.text;
  // Written over the runs another text left (in either order), each comes out the same.
  std::vector<TextRun> reused;
  const auto writtenOver = [&](const Case& c) {
    engine::TextRuns(c.text, true, reused);
    EXPECT_EQ(reused, c.runs) << c.text << ", written over another text's runs";
  };
  // Each pair of neighbours is met in both orders, so the reused list has to shrink as well as
  // grow, and a style left from the previous text would show.
  std::for_each(std::begin(cases), std::end(cases), writtenOver);
  std::for_each(std::rbegin(cases), std::rend(cases), writtenOver);
}

TEST(RichText, ATextParsesOnlyWhenRich) {
  engine::Text text;
  text.text = "<b>1.5K</b>";
  EXPECT_EQ(text.Runs(), std::vector<TextRun>{Styled("<b>1.5K</b>")});
  text.richText = true;
  EXPECT_EQ(text.Runs(), std::vector<TextRun>{Styled("1.5K", true)});
  text.text = "2K";
  // Parsing is still on, and the new text must show at once: runs kept from the last call would
  // still say 1.5K.
  EXPECT_EQ(text.Runs(), std::vector<TextRun>{Styled("2K")});
}

}  // namespace
