#include <gtest/gtest.h>

#include "app/DriverFixture.h"
#include "prefs/SaveFixture.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// A language file is the translator's: a byte that is not UTF-8 in one text leaves `texts`
// answering, the byte written \xNN as `dump` writes it.
TEST_F(DriverFixture, TextsAnswersWhenALanguageFileHoldsBytesThatAreNotUtf8) {
  const fs::path languages = UseOwnAssetsBut("Languages");
  std::string english = prefs_test::ReadBytes(languages / "en");
  const std::string caption = "main.energyCaption=Energy";
  ASSERT_NE(english.find(caption), std::string::npos);
  english.replace(english.find(caption), caption.size(), "main.energyCaption=Ener\xff\xfegy");
  fs::remove(languages / "en");
  prefs_test::WriteBytes(languages / "en", english);
  const GameRun run = RunScript("advance 0.1\ntexts\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(R"("text":"Ener\\xFF\\xFEgy")"), std::string::npos) << run.out.substr(0, 2000);
}

}  // namespace
}  // namespace app_test
