// The scene check's rule that a text holding words comes from the language table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TranslationCheck.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameTypes.h"
#include "localisation/TextTranslator.h"

namespace {

// The rows mark where an amount ends and a word begins: K, AB, X or S beside a number belong to
// the amount, while "sec" makes "1.5K / sec" a text with words. "×10" and "≡" are not ASCII yet
// hold no letters, and "Ё" lies outside the Unicode run from "А" to "я", so neither a test for
// high bytes nor a plain range test would pass every row.
TEST(TextsFromTable, WordsAreToldFromNumbersAndAmounts) {
  struct Case {
    std::string text;
    bool words;
  };
  const Case cases[] = {
      {"", false},          {"1.5K", false},   {"X2", false},        {"+5", false},
      {"$0.99", false},     {"999.99AB", false}, {"12 / 40", false}, {"Buy", true},
      {"1.5K / sec", true}, {"Рубины", true},  {"+ energy!", true},  {"5 S", false},
      {"×10", false},       {"≡", false},      {"Ёлка", true},
  };
  for (const auto& c : cases) EXPECT_EQ(app::HoldsWords(c.text), c.words) << c.text;
}

TEST(TextsFromTable, AnUntranslatedTextIsOneProblemNamingSceneObjectAndText) {
  RegisterGameTypes(engine::Registry::Get());
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::World world{prefs, clock, log};
  engine::Object& panel = world.CreateObject("Panel");
  auto add = [&](const std::string& name, const std::string& shown, bool translated) {
    engine::Object& object = world.CreateObject(name, &panel);
    object.AddComponent<engine::Text>().text = shown;
    // The translator is the one difference the check can go by: no frame runs here, so the text
    // shown is still the one set above.
    if (translated) object.AddComponent<TextTranslator>().key = "shop.panelTitle";
  };
  add("Title", "Rubies", true);         // the table's text replaces it
  add("Amount", "+250", false);         // an amount
  add("Caption", "Pile of rubies", false);  // the fault

  std::vector<std::string> problems;
  app::CheckTextsComeFromTable(world.root(), "shop", problems);
  // An assert, not an expect: with no problem found, reading problems[0] below would go past the
  // end.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("scene shop"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("Panel/Caption"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("\"Pile of rubies\""), std::string::npos) << problems[0];
}

}  // namespace
