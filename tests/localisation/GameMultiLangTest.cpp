// Loading the chosen language, translating texts, and choosing a language.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/World.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "game/RegisterGameTypes.h"
#include "localisation/GameMultiLang.h"
#include "localisation/LangDropDown.h"
#include "localisation/TextTranslator.h"
#include "prefs/TempFolder.h"
#include "state/Keys.h"

namespace {

// A world whose asset folder holds the language files the test writes.
class Languages : public testing::Test {
 protected:
  Languages() {
    log.Capture();
    RegisterGameTypes(engine::Registry::Get());
    std::filesystem::create_directories(folder.path / "Languages");
    // The two files end their lines differently, \n here and \r\n in ru. The tests expect "Привет"
    // with no trailing \r, so both endings must read alike.
    Write("en", "Hello=Hello\nBye=Bye");
    Write("ru", "Hello=Привет\r\nBye=Пока");
    assets = std::make_unique<engine::AssetLibrary>(folder.path);
    world.SetService<engine::AssetLibrary>(assets.get());
  }
  ~Languages() override {
    world.DestroyNow(world.root());  // before the table goes: Instance points into this world
    // Fields is static and outlives the fixture, so a table left here would reach the next test.
    GameMultiLang::Fields.reset();
  }

  // Replaces the whole file. Binary mode keeps \r\n as written, and the temporary stream closes at
  // the end of the statement, so the content is complete before a loader reads it.
  void Write(const std::string& code, const std::string& content) {
    std::ofstream(folder.path / "Languages" / code, std::ios::binary) << content;
  }
  GameMultiLang& Loader(const std::string& name = "Languages") {
    return world.CreateObject(name).AddComponent<GameMultiLang>();
  }
  // The starting text differs both from a translation and from the empty string a missing key
  // gives, so a text left alone can be told from one that was blanked.
  engine::Text& Translated(const std::string& key) {
    engine::Object& object = world.CreateObject("Label " + key);
    auto& text = object.AddComponent<engine::Text>();
    text.text = "as the scene wrote it";
    object.AddComponent<TextTranslator>().key = key;
    return text;
  }
  void Frame() {
    clock.Advance(0.1);
    world.Frame(0.1);
  }

  // The order matters: world comes last because it is made from prefs, clock and log, and it is
  // destroyed first, while the library it holds a raw pointer to still exists.
  prefs_test::TempFolder folder;
  std::unique_ptr<engine::AssetLibrary> assets;
  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{1'700'000'000};
  engine::Log log;
  engine::World world{prefs, clock, log};
};

// No loader is made here, and the reset makes sure no table is present. Unlike a missing key in a
// loaded table, which blanks the text, this lookup must not touch it.
TEST_F(Languages, ALookupBeforeAnyLoadFailsAndLeavesTheTextAlone) {
  GameMultiLang::Fields.reset();
  engine::Text& text = Translated("Hello");
  world.ActivatePending();
  Frame();
  EXPECT_EQ(text.text, "as the scene wrote it");
  EXPECT_TRUE(log.Contains("no language is loaded yet"));
}

TEST_F(Languages, TheFirstRunShowsTheDefaultLanguageAndStoresPositionZero) {
  Loader();
  engine::Text& hello = Translated("Hello");
  engine::Text& missing = Translated("Nowhere");
  world.ActivatePending();
  Frame();
  EXPECT_EQ(hello.text, "Hello");
  EXPECT_EQ(missing.text, "");
  EXPECT_TRUE(log.Contains("There is no key with name: [Nowhere] in your text files"));
  // The fallback -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(keys::languageIndex.Get(prefs, -1), 0);
  EXPECT_EQ(GameMultiLang::Instance, world.Find("Languages")->GetComponent<GameMultiLang>());
}

TEST_F(Languages, TheStoredLanguageIsLoadedAndASecondLoaderGoesAfterReloading) {
  keys::language.Set(prefs, "ru");
  keys::languageIndex.Set(prefs, 1);
  Loader();
  world.ActivatePending();
  EXPECT_EQ(GameMultiLang::Fields->at("Hello"), "Привет");
  keys::language.Set(prefs, "en");
  Loader("Second");
  world.ActivatePending();
  EXPECT_EQ(GameMultiLang::Fields->at("Hello"), "Hello");  // the copy still reloads the table
  Frame();
  EXPECT_EQ(world.Find("Second"), nullptr);
  EXPECT_NE(world.Find("Languages"), nullptr);
  // The position stays 1 although the language is now en: a loader does not overwrite a position
  // already stored.
  EXPECT_EQ(keys::languageIndex.Get(prefs, -1), 1);
}

// The names are a step out of the folder, an absolute path, a code with no file, and a roundabout
// path ending in en. Each must be named in the log as refused, and the table then comes from en.
TEST_F(Languages, AStoredLanguageThatNamesNoShippedFileFallsBackToTheDefault) {
  for (const char* stored : {"../en", "/etc/hostname", "de", "ru/../en"}) {
    SCOPED_TRACE(stored);
    keys::language.Set(prefs, stored);
    auto& loader = Loader();
    world.ActivatePending();
    EXPECT_EQ(loader.ChosenLanguage(), "en");
    EXPECT_EQ(GameMultiLang::Fields->at("Hello"), "Hello");
    EXPECT_TRUE(log.Contains(std::string("the stored language \"") + stored));
    // Without this the next round's loader would be a second copy beside a live one, which is a
    // different case.
    world.DestroyNow(loader.object());
  }
}

TEST_F(Languages, AMissingFileOrADuplicateKeyIsLoggedWithTheFile) {
  keys::language.Set(prefs, "ru");
  Write("ru", "Hello=Привет\nBye=Пока\nHello=Again\nLater=never read");
  auto& loader = Loader();
  world.ActivatePending();
  EXPECT_EQ(GameMultiLang::Fields->size(), 2u);
  EXPECT_TRUE(log.Contains("Languages/ru, line 3: the key \"Hello\" is there twice"));

  std::filesystem::remove(folder.path / "Languages" / "en");
  loader.defaultLang = "en";
  keys::language.Set(prefs, "en");
  // Called by hand, as the loader is already active. The default is en too, so there is no other
  // file to fall back to, and ru's two entries must not survive the failed read.
  world.Guard(&loader, "LoadLanguage", [&] { loader.LoadLanguage(); });
  EXPECT_TRUE(GameMultiLang::Fields->empty());
  EXPECT_TRUE(log.Contains("cannot read the language file"));
}

// A wrong pairing costs a log line and nothing else: the plain text keeps its words, and the rich
// one is still translated.
TEST_F(Languages, TheRichKindsNeedTheirRichControls) {
  Loader();
  engine::Object& rich = world.CreateObject("Rich");
  auto& richText = rich.AddComponent<engine::Text>();
  richText.richText = true;
  rich.AddComponent<RichTextTranslator>().key = "Hello";
  engine::Object& plain = world.CreateObject("Plain");
  auto& plainText = plain.AddComponent<engine::Text>();
  plainText.text = "unchanged";
  plain.AddComponent<RichTextTranslator>().key = "Hello";
  engine::Object& chooser = world.CreateObject("PlainChooser");
  chooser.AddComponent<engine::Dropdown>();
  chooser.AddComponent<RichLangDropDown>();
  world.ActivatePending();
  Frame();
  EXPECT_EQ(richText.text, "Hello");
  EXPECT_EQ(plainText.text, "unchanged");
  EXPECT_TRUE(log.Contains("needs a Text with richText"));
  EXPECT_TRUE(log.Contains("needs a Dropdown with richText"));
}

// Dropdown entries and myLangs pair up by position, so position 1 is both Русский and ru. No
// loader is created here, so a language key found in prefs was written by the chooser.
class Chooser : public Languages {
 protected:
  Chooser() {
    engine::Object& object = world.CreateObject("Chooser");
    dropdown = &object.AddComponent<engine::Dropdown>();
    dropdown->options = {"English", "Русский"};
    chooser = &object.AddComponent<LangDropDown>();
    chooser->myLangs = {"en", "ru"};
  }
  engine::Dropdown* dropdown = nullptr;
  LangDropDown* chooser = nullptr;
};

TEST_F(Chooser, ShowsTheStoredPositionWithoutCountingItAsAChange) {
  keys::languageIndex.Set(prefs, 1);
  world.ActivatePending();
  EXPECT_EQ(dropdown->value, 1);
  EXPECT_FALSE(prefs.HasKey("_language"));
  EXPECT_FALSE(log.Contains("language changed"));
}

TEST_F(Chooser, AnotherPositionStoresBothKeysAndAsksForSceneZero) {
  world.ActivatePending();
  dropdown->SetValue(0);  // the position already chosen: nothing
  EXPECT_FALSE(prefs.HasKey("_language"));
  dropdown->SetValue(1);
  EXPECT_EQ(keys::languageIndex.Get(prefs, 0), 1);
  EXPECT_EQ(keys::language.Get(prefs, ""), "ru");
  EXPECT_TRUE(log.Contains("language changed to ru"));
}

// A chooser and its dropdown go with their object, whichever the object lists first: the
// chooser lets go of the dropdown in its OnDestroy, while both are still in memory (the asan
// preset reports any touch of one already gone).
TEST_F(Languages, AChooserAndItsDropdownGoTogetherWhicheverComesFirst) {
  for (const bool chooserFirst : {true, false}) {
    SCOPED_TRACE(chooserFirst ? "chooser first" : "dropdown first");
    engine::Object& panel = world.CreateObject("Settings");
    engine::Object& object = world.CreateObject("Chooser", &panel);
    // Null means the dropdown goes in first and the chooser is added after it.
    LangDropDown* chooser = chooserFirst ? &object.AddComponent<LangDropDown>() : nullptr;
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.options = {"English", "Русский"};
    if (!chooser) chooser = &object.AddComponent<LangDropDown>();
    chooser->myLangs = {"en", "ru"};
    world.ActivatePending();
    ASSERT_EQ(chooser->drp, &dropdown);
    EXPECT_EQ(dropdown.listeners.size(), 1u);
    // Destroying the panel takes its child along, and the frame after it would run into anything
    // left behind. From here on chooser and dropdown dangle.
    world.DestroyNow(panel);
    Frame();
  }
  EXPECT_FALSE(log.Contains("OnDestroy"));
}

}  // namespace
