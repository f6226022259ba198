/*
 * Checks how an asset library turns a name and a type into a loaded object, and which message it
 * gives when it can't. The tests write small files into the fixture's scratch folder, then build
 * an AssetLibrary over that folder and ask it by name. Error cases go through AssetMessage, which
 * turns the thrown error into text to compare. The last test uses the fixture's own library, so
 * that the names come from scene data.
 */
#include <filesystem>

#include "DataFixture.h"
#include "engine/anim/AnimationClip.h"
#include "engine/data/AssetError.h"

namespace {

// The first bytes of a PNG file: signature and the IHDR chunk with the picture's size.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string bytes = "\x89PNG\r\n\x1a\n";
  // The length is passed because the literal holds zero bytes: built from the pointer alone, the
  // string would end at the first one and be empty.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  // Highest byte first, as PNG stores its numbers: 120 becomes 00 00 00 78.
  for (uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  bytes += std::string("\x08\x06\0\0\0", 5);
  return bytes;
}

// An empty result means the asset was found. Only AssetError is caught, so an error of another
// type escapes and fails the test.
std::string AssetMessage(engine::AssetLibrary& assets, const std::string& name, const std::type_info& type) {
  try {
    assets.Find(name, type);
  } catch (const engine::AssetError& e) {
    return e.what();
  }
  return "";
}

class Curve : public engine::Asset {
 public:
  std::string text;
};

TEST_F(DataTest, PicturesAreFoundByNameAndKeepTheirSize) {
  Write("pictures/Coin.png", PngHeader(120, 64));
  Write("pictures/icons/Gem.png", PngHeader(1, 2));
  // The extension is right and the content wrong, so the message must be about the content and not
  // about a missing file.
  Write("pictures/Fake.png", "GIF89a, not a png at all");
  engine::AssetLibrary assets(folder);

  engine::Sprite* coin = assets.Find<engine::Sprite>("Coin");
  EXPECT_EQ(coin->name, "Coin");
  EXPECT_EQ(coin->width, 120);
  EXPECT_EQ(coin->height, 64);
  // A picture's file is relative to the asset folder, while the sounds and fonts below are
  // compared with a full path.
  EXPECT_EQ(coin->file, "pictures/Coin.png");
  EXPECT_EQ(assets.Find<engine::Sprite>("Coin"), coin);  // loaded once
  EXPECT_EQ(assets.Find<engine::Sprite>("icons/Gem")->height, 2);
  EXPECT_EQ(AssetMessage(assets, "Fake", typeid(engine::Sprite)), "assets/pictures/Fake.png is not a PNG picture");
  EXPECT_EQ(AssetMessage(assets, "Nope", typeid(engine::Sprite)),
            "missing asset \"Nope\": no file assets/pictures/Nope.png (nor .svg)");
}

TEST_F(DataTest, AnSvgPictureTakesItsSizeFromItsRootElement) {
  struct Case {
    const char* svg;
    int width, height;  // 0: not a picture, see `message`
    const char* message;
  };
  // Width and height win over the viewBox, and fractions are rounded: 10.6px gives 11. Without a
  // usable pair the last two viewBox numbers count, so "-4 -4 20 40" gives 20 by 40.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="24" viewBox="0 0 64 48"></svg>)", 32, 24, ""},
      {R"(<?xml version="1.0"?><svg viewBox="0 0 32 32" xmlns="http://www.w3.org/2000/svg"/>)", 32, 32, ""},
      {R"(<svg width='10.6px' height="5" viewBox="0,0,2,1"></svg>)", 11, 5, ""},
      {R"(<svg width="100%" height="100%" viewBox="-4 -4 20 40"></svg>)", 20, 40, ""},  // percentages are no size
      // Only a whole attribute counts, spaced or not around its '='.
      {"<svg stroke-width=\"3\" data-height='9'\n\twidth = \"12\" height\t=\t'7'></svg>", 12, 7, ""},
      {R"(<svg widths="3" width="8" height="6"></svg>)", 8, 6, ""},
      {R"(<svg width="32"></svg>)", 0, 0,
       "assets/pictures/S.svg: the SVG gives no size (width and height, or a viewBox)"},
      {"<html>no picture</html>", 0, 0, "assets/pictures/S.svg is not an SVG picture"},
  };
  for (const Case& c : cases) {
    Write("pictures/S.svg", c.svg);
    // A library keeps what it has loaded, so each round needs a new one to read the rewritten
    // S.svg.
    engine::AssetLibrary assets(folder);
    if (c.width == 0) {
      EXPECT_EQ(AssetMessage(assets, "S", typeid(engine::Sprite)), c.message) << c.svg;
      continue;
    }
    ASSERT_EQ(AssetMessage(assets, "S", typeid(engine::Sprite)), "") << c.svg;
    const engine::Sprite* sprite = assets.Find<engine::Sprite>("S");
    EXPECT_TRUE(sprite->scalable);
    EXPECT_EQ(sprite->width, c.width) << c.svg;
    EXPECT_EQ(sprite->height, c.height) << c.svg;
  }
  // A PNG of the same name comes first.
  Write("pictures/S.png", PngHeader(7, 7));
  // S.svg still holds the HTML page of the last case, so this passes only if the PNG is taken
  // without reading the SVG.
  engine::AssetLibrary assets(folder);
  EXPECT_FALSE(assets.Find<engine::Sprite>("S")->scalable);
}

// A new library knows every engine kind; the sound and clip loaders are tested with their folders.
TEST_F(DataTest, SoundsAndClipsAreKnownFromTheStart) {
  Write("sounds/Click.ogg", "OggS");
  Write("sounds/Both.wav", "RIFF");
  Write("sounds/Both.ogg", "OggS");
  Write("clips/Pulse.json", R"({"length": 1, "tracks": []})");
  engine::AssetLibrary assets(folder);

  EXPECT_EQ(std::filesystem::path(assets.Find<engine::AudioClip>("Click")->file), folder / "sounds/Click.ogg");
  // With both files present, the .wav is chosen over the .ogg.
  EXPECT_EQ(std::filesystem::path(assets.Find<engine::AudioClip>("Both")->file), folder / "sounds/Both.wav");
  // No file stands behind this name: the tone is described by the name itself, with 880 as its
  // frequency.
  EXPECT_EQ(assets.Find<engine::AudioClip>("tone:880:0.15")->toneHz, 880.0f);
  EXPECT_EQ(assets.Find<engine::AnimationClip>("Pulse")->name, "Pulse");
}

TEST_F(DataTest, FontsComeFromTheFolderElseTheSystem) {
  Write("fonts/Title.ttf", "ttf");
  engine::AssetLibrary assets(folder);
  EXPECT_EQ(std::filesystem::path(assets.Find<engine::Font>("Title")->file), folder / "fonts/Title.ttf");
  // The skip leaves the test here, so the check of the folder's own font has already run on a
  // machine without these fonts.
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"))
    GTEST_SKIP() << "no system DejaVu fonts here";
  EXPECT_EQ(std::filesystem::path(assets.Find<engine::Font>("Regular")->file).filename(), "DejaVuSans.ttf");
  EXPECT_EQ(std::filesystem::path(assets.Find<engine::Font>("HeaderBold")->file).filename(), "DejaVuSans-Bold.ttf");
}

TEST_F(DataTest, OtherFoldersAddTheirKinds) {
  Write("curves/Ease.json", "in-out");
  Write("curves/Broken.json", "");
  engine::AssetLibrary assets(folder);
  // The file exists, yet the request fails because the type is unknown. Only the start of the
  // message is compared.
  EXPECT_THAT(AssetMessage(assets, "Ease", typeid(Curve)),
              ::testing::HasSubstr("asset \"Ease\": no kind of asset is registered for"));

  // The loader gets the file already located and hands over ownership of the new asset. It may
  // throw a plain runtime_error: the library rethrows it as an AssetError with the asset's name
  // and path in front, as "Broken" shows.
  assets.AddKind<Curve>("curves", ".json", [](const engine::AssetFile& file) {
    std::ifstream in(file.path);
    auto curve = std::make_unique<Curve>();
    std::getline(in, curve->text);
    if (curve->text.empty()) throw std::runtime_error("empty curve");
    return curve;
  });
  EXPECT_EQ(assets.Find<Curve>("Ease")->text, "in-out");
  EXPECT_EQ(AssetMessage(assets, "Broken", typeid(Curve)), "asset \"Broken\" (assets/curves/Broken.json): empty curve");
  EXPECT_EQ(AssetMessage(assets, "Gone", typeid(Curve)), "missing asset \"Gone\": no file assets/curves/Gone.json");
}

TEST_F(DataTest, SceneFieldsTakeAssetsByName) {
  BuildList();
  Write("pictures/Coin.png", PngHeader(8, 8));
  Scene(R"([{"name": "A", "components": [{"type": "TestThing", "picture": "Coin", "sound": "tone:440:1"}]},
            {"name": "B", "components": [{"type": "TestThing", "picture": "Coin", "sound": null}]}])");
  Load();
  // Assets() is the library the scene was loaded through, so the same pointer is expected; a
  // separate library would load a sprite of its own.
  EXPECT_EQ(Get("A").picture, Assets().Find<engine::Sprite>("Coin"));
  EXPECT_EQ(Get("B").picture, Get("A").picture);
  EXPECT_EQ(Get("A").sound->toneHz, 440.0f);
  EXPECT_EQ(Get("B").sound, nullptr);
}

}  // namespace
