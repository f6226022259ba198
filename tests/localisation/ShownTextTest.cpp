// Texts the code fills in: the chosen language's text, its English fallback, and the fill-ins.
#include "localisation/ShownText.h"

#include <gtest/gtest.h>

#include <string>

#include "localisation/GameMultiLang.h"

namespace {

class ShownTexts : public testing::Test {
 protected:
  ~ShownTexts() override { GameMultiLang::Fields.reset(); }
};

TEST_F(ShownTexts, TheTableWinsAndEnglishStandsInForWhatItLacks) {
  EXPECT_EQ(ShownText("common.perSecond", " / sec"), " / sec");  // no table loaded: a tool's run
  GameMultiLang::Fields = LanguageTable{{"common.perSecond", " / сек"}};
  EXPECT_EQ(ShownText("common.perSecond", " / sec"), " / сек");
  EXPECT_EQ(ShownText("platform.rewardEarned", "Reward earned!"), "Reward earned!");
}

TEST_F(ShownTexts, DurationsUseTheTablesMarks) {
  GameMultiLang::Fields = LanguageTable{{"time.days", "д."}, {"time.hours", "ч."}, {"time.minutes", "мин."},
                                        {"time.seconds", "с"}, {"time.secondsAlone", "с"}};
  EXPECT_EQ(ShownDuration(90061), "1 д. 1 ч. 1 мин. 1 с");
  EXPECT_EQ(ShownDuration(61), "1 мин. 1 с");
  EXPECT_EQ(ShownDuration(5), "5 с");
}

TEST(FillIn, ReplacesEveryKnownMarkAndLeavesTheRestAsWritten) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"Buy {title} for {price}?", "Buy Sack for $9.99?"},
      {"{price} {price}", "$9.99 $9.99"},
      {"{title", "{title"},          // unclosed: shown as written
      {"{unknown} {}", "{unknown} {}"},  // not a value's name
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FillIn(c.text, {{"title", "Sack"}, {"price", "$9.99"}}), c.shown) << c.text;
  // A value that holds its own mark is put in once, not again and again.
  EXPECT_EQ(FillIn("{title}", {{"title", "{title}!"}}), "{title}!");
}

}  // namespace
