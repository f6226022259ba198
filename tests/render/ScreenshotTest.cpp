#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "DifferingPixels.h"
#include "RenderFixture.h"
#include "engine/backends/SdlRenderer.h"
#include "engine/render/Sprite.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

struct Rgb {
  int r, g, b;
};

// A picture read back from its PNG file.
class Picture {
 public:
  explicit Picture(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) throw std::runtime_error(std::string("no picture: ") + IMG_GetError());
    _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() { SDL_FreeSurface(_surface); }
  int width() const { return _surface->w; }
  int height() const { return _surface->h; }
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }

 private:
  SDL_Surface* _surface = nullptr;
};

::testing::AssertionResult Near(Rgb got, Rgb want, int slack = 12) {
  if (std::abs(got.r - want.r) <= slack && std::abs(got.g - want.g) <= slack && std::abs(got.b - want.b) <= slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.r << "," << got.g << "," << got.b << ") is not near (" << want.r
                                       << "," << want.g << "," << want.b << ")";
}

class ScreenshotTest : public RenderTest {
 protected:
  ScreenshotTest() : folder(fs::temp_directory_path() / ("energy-idle-render-" + std::to_string(::getpid()))) {
    fs::create_directories(folder);
    auto& camera = Place("Camera", {0, 0}, {}).AddComponent<engine::Camera>();
    camera.backgroundColor = {0, 0, 1, 1};
  }
  ~ScreenshotTest() override { fs::remove_all(folder); }

  // Draws the world into a PNG of w x h and reads it back.
  Picture Shoot(int w = 108, int h = 192) {
    const fs::path file = folder / "shot.png";
    renderer.SaveScreenshot(engine::BuildDrawList(world), file, w, h);
    return Picture(file);
  }

  // An 8 x 8 picture saved as NAME.png, each rect filled with its colour in turn.
  engine::Sprite SavePicture(const std::string& name, std::initializer_list<std::pair<SDL_Rect, Rgb>> fills) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    for (const auto& [rect, c] : fills)
      SDL_FillRect(
          surface, &rect,
          SDL_MapRGBA(surface->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), 255));
    const fs::path file = folder / (name + ".png");
    const int saved = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) throw std::runtime_error("picture not saved: " + file.string());
    engine::Sprite sprite;
    sprite.file = file.string();
    sprite.width = sprite.height = 8;
    return sprite;
  }

  static constexpr Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlack{0, 0, 0}, kWhite{255, 255, 255};
  fs::path folder;
  engine::SdlRenderer renderer{ENERGY_IDLE_ASSETS, &log};
};

TEST_F(ScreenshotTest, ShapesLandWhereTheCanvasPutsThem) {
  // Canvas units are ten pixels each at 108 x 192; pixel rows count from the top.
  Rect("Red", {-270, 480}, {200, 200}, {1, 0, 0, 1});                     // pixels x 17..37, y 38..58
  Rect("Half", {270, -480}, {400, 200}, {0, 1, 0, 1}).fillAmount = 0.5f;  // x 61..81 of 61..101, y 134..154
  Rect("Dot", {0, 0}, {300, 300}, {1, 1, 1, 1}).shape = "circle";         // centre 54, 96, radius 15
  Rect("Hidden", {0, 480}, {200, 200}, {1, 1, 1, 1}).object().SetActive(false);

  const Picture shot = Shoot();
  ASSERT_EQ(shot.width(), 108);
  ASSERT_EQ(shot.height(), 192);
  struct Probe {
    int x, y;
    Rgb colour;
  };
  const Probe probes[] = {
      {27, 48, kRed},    {19, 40, kRed},    {35, 56, kRed},   {14, 48, kBlue},  {40, 48, kBlue},
      {66, 144, kGreen}, {79, 144, kGreen}, {86, 144, kBlue}, {96, 144, kBlue}, {54, 96, kWhite},
      {54, 84, kWhite},  {42, 84, kBlue},   {66, 108, kBlue},  // the circle's corners stay clear
      {54, 48, kBlue},   {100, 10, kBlue},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(shot.At(p.x, p.y), p.colour)) << "at " << p.x << "," << p.y;
}

TEST_F(ScreenshotTest, TheCameraAndAScreenSpaceCanvasPlaceThePicture) {
  world.Find("Camera")->position = {0, 1920, 0};
  Rect("Page0", {0, 0}, {1080, 1920}, {1, 0, 0, 1});
  Rect("Page1", {0, 1920}, {1080, 1920}, {0, 1, 0, 1});
  engine::Object& header = Place("Header", {}, {});
  header.AddComponent<engine::Canvas>();
  Rect("Bar", {0, 860}, {1080, 200}, {0, 0, 0, 1}, &header);  // pixel rows 0..19

  const Picture shot = Shoot();
  EXPECT_TRUE(Near(shot.At(54, 5), kBlack));
  EXPECT_TRUE(Near(shot.At(54, 100), kGreen));
  EXPECT_TRUE(Near(shot.At(5, 190), kGreen));
}

TEST_F(ScreenshotTest, AWiderTargetGetsBlackBarsBesideTheCanvas) {
  Rect("Everything", {0, 0}, {1080, 1920}, {1, 0, 0, 1});
  Rect("Beyond", {-1080, 0}, {1080, 1920}, {0, 1, 0, 1});  // off the canvas: not drawn into the bar

  const Picture shot = Shoot(216, 192);  // canvas at x 54..161
  EXPECT_TRUE(Near(shot.At(20, 96), kBlack));
  EXPECT_TRUE(Near(shot.At(200, 96), kBlack));
  EXPECT_TRUE(Near(shot.At(60, 96), kRed));
  EXPECT_TRUE(Near(shot.At(155, 10), kRed));
}

TEST_F(ScreenshotTest, PicturesAreTintedAndMissingOnesShowTheirRect) {
  engine::Sprite sprite = SavePicture("yellow", {{{0, 0, 8, 8}, {255, 255, 0}}});
  auto& tinted = Rect("Tinted", {-270, 0}, {300, 300}, {1, 0.5f, 1, 1});
  tinted.sprite = &sprite;
  engine::Sprite missing;
  missing.name = "missing";
  missing.file = "pictures/no-such-picture.png";
  Rect("Missing", {270, 0}, {300, 300}, {0, 1, 0, 1}).sprite = &missing;

  const Picture shot = Shoot();
  EXPECT_TRUE(Near(shot.At(27, 96), {255, 128, 0}));
  EXPECT_TRUE(Near(shot.At(81, 96), kGreen));
  EXPECT_TRUE(log.Contains("no-such-picture.png"));
}

TEST_F(ScreenshotTest, TurnedShapesAndPicturesTurnAboutTheirCentre) {
  engine::Sprite sprite = SavePicture("white", {{{0, 0, 8, 8}, kWhite}});

  // Upright bars 10 pixels wide, 60 high, centred at (27, 96) and (81, 96).
  auto& bar = Rect("Bar", {-270, 0}, {600, 100}, {1, 0, 0, 1});
  bar.object().rotation = {0, 0, 90};
  auto& picture = Rect("Picture", {270, 0}, {600, 100}, {0, 1, 0, 1});
  picture.object().rotation = {0, 0, 90};
  picture.sprite = &sprite;
  picture.fillAmount = 0.5f;  // its left half, turned to point down

  const Picture shot = Shoot();
  EXPECT_TRUE(Near(shot.At(27, 70), kRed));
  EXPECT_TRUE(Near(shot.At(27, 122), kRed));
  EXPECT_TRUE(Near(shot.At(40, 96), kBlue));
  EXPECT_TRUE(Near(shot.At(81, 110), kGreen));
  EXPECT_TRUE(Near(shot.At(81, 80), kBlue));
  EXPECT_TRUE(Near(shot.At(92, 110), kBlue));
}

TEST_F(ScreenshotTest, ANegativeScaleMirrorsAPicture) {
  // Red on its left half, green on its right.
  engine::Sprite sprite = SavePicture("halves", {{{0, 0, 4, 8}, kRed}, {{4, 0, 4, 8}, kGreen}});

  auto& plain = Rect("Plain", {0, 480}, {800, 200}, {1, 1, 1, 1});  // pixels x 14..93, y 38..58
  plain.sprite = &sprite;
  auto& mirrored = Rect("Mirrored", {0, -480}, {800, 200}, {1, 1, 1, 1});  // y 134..154
  mirrored.sprite = &sprite;
  mirrored.object().scale = {-1, 1, 1};
  auto& cut = Rect("Cut", {0, 0}, {800, 200}, {1, 1, 1, 1});  // y 86..106
  cut.sprite = &sprite;
  cut.object().scale = {-1, 1, 1};
  cut.fillAmount = 0.5f;  // the left half as shown: the picture's green half

  const Picture shot = Shoot();
  EXPECT_TRUE(Near(shot.At(20, 48), kRed));
  EXPECT_TRUE(Near(shot.At(88, 48), kGreen));
  EXPECT_TRUE(Near(shot.At(20, 144), kGreen));
  EXPECT_TRUE(Near(shot.At(88, 144), kRed));
  EXPECT_TRUE(Near(shot.At(20, 96), kGreen));
  EXPECT_TRUE(Near(shot.At(88, 96), kBlue));
}

TEST_F(ScreenshotTest, ANegativeScaleOnYTurnsAPictureUpsideDown) {
  // Red on its top half, green on its bottom; shown 30 x 60 pixels, centred at (27, 96) and (81, 96).
  engine::Sprite sprite = SavePicture("tiers", {{{0, 0, 8, 4}, kRed}, {{0, 4, 8, 4}, kGreen}});
  Rect("Upright", {-270, 0}, {300, 600}, {1, 1, 1, 1}).sprite = &sprite;
  auto& flipped = Rect("Flipped", {270, 0}, {300, 600}, {1, 1, 1, 1});
  flipped.sprite = &sprite;
  flipped.object().scale = {1, -1, 1};

  const Picture shot = Shoot();
  EXPECT_TRUE(Near(shot.At(27, 75), kRed));
  EXPECT_TRUE(Near(shot.At(27, 117), kGreen));
  EXPECT_TRUE(Near(shot.At(81, 75), kGreen));
  EXPECT_TRUE(Near(shot.At(81, 117), kRed));
}

TEST_F(ScreenshotTest, AnSvgPictureIsDrawnSharpAtTheSizeItIsShown) {
  // A 4 x 4 picture, red on its left half and green on its right. Drawn from a 4-pixel raster
  // and stretched to 80 pixels, the border would fade over some 20 pixels.
  const fs::path file = folder / "halves.svg";
  std::ofstream(file)
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)"
      << R"(<rect width="2" height="4" fill="#ff0000"/><rect x="2" width="2" height="4" fill="#00ff00"/></svg>)";
  engine::Sprite sprite;
  sprite.file = file.string();
  sprite.width = sprite.height = 4;
  sprite.scalable = true;
  auto& image = Rect("Halves", {0, 0}, {800, 800}, {1, 1, 1, 1});  // pixels x 14..93
  image.sprite = &sprite;

  const Picture shot = Shoot();
  EXPECT_TRUE(Near(shot.At(50, 96), kRed));
  EXPECT_TRUE(Near(shot.At(57, 96), kGreen));
  EXPECT_TRUE(Near(shot.At(20, 96), kRed));
  EXPECT_TRUE(Near(shot.At(88, 96), kGreen));
}

TEST_F(ScreenshotTest, TextIsDrawnInsideItsRect) {
  engine::Object& label = Place("Label", {0, 0}, {1000, 400});  // pixels x 4..103, y 76..115
  auto& text = label.AddComponent<engine::Text>();
  text.text = "<b>WWWW</b> <color=#ff0000>MMMM</color>";
  text.richText = true;
  text.fontSize = 200;
  text.color = {1, 1, 1, 1};
  text.wrap = false;

  const Picture shot = Shoot();
  int white = 0, red = 0, outside = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const Rgb c = shot.At(x, y);
      const bool inRect = x >= 0 && x < 108 && y >= 76 && y < 116;
      if (Near(c, kBlue, 40)) continue;
      if (!inRect) ++outside;
      if (Near(c, kWhite, 60)) ++white;
      if (Near(c, kRed, 60)) ++red;
    }
  EXPECT_GT(white, 20);
  EXPECT_GT(red, 20);
  EXPECT_EQ(outside, 0);
}

// One renderer drawing frame after frame keeps its laid-out texts and shape outlines: what
// changes between frames (a text's colour, a shape's size) must still be drawn as it now is.
TEST_F(ScreenshotTest, WhatChangesBetweenFramesIsDrawnAsItNowIs) {
  auto& text = Place("Label", {0, 480}, {1000, 400}).AddComponent<engine::Text>();  // pixels y 28..67
  text.text = "MMMM";
  text.fontSize = 300;
  text.color = {1, 0, 0, 1};
  text.wrap = false;
  engine::Image& dot = Rect("Dot", {0, -480}, {200, 200}, {1, 1, 1, 1});  // pixels y 134..154
  dot.shape = "circle";

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(target, nullptr);
  const auto count = [&](int fromY, int toY, Rgb colour) {
    SDL_RenderFlush(target);
    int found = 0;
    for (int y = fromY; y < toY; ++y)
      for (int x = 0; x < 108; ++x) {
        const Uint32 p =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
        found +=
            Near({static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)},
                 colour, 60);
      }
    return found;
  };
  renderer.Draw(engine::BuildDrawList(world), target, 108, 192);
  const int red = count(20, 76, kRed);
  const int small = count(120, 170, kWhite);
  EXPECT_GT(red, 20);

  text.color = {0, 1, 0, 1};
  dot.object().size = {400, 400};
  renderer.Draw(engine::BuildDrawList(world), target, 108, 192);
  EXPECT_EQ(count(20, 76, kRed), 0);
  EXPECT_GT(count(20, 76, kGreen), red / 2);
  EXPECT_GT(count(120, 170, kWhite), 3 * small);

  renderer.Forget(target);
  SDL_DestroyRenderer(target);
  SDL_FreeSurface(surface);
}

// Where the painter knows the target's pixels it blends most pictures and kept shapes straight
// into them and makes a texture only when one is drawn through the renderer (tinted, turned, in
// a shape, into a texture): every way of showing them, frame after frame, looks as on a target
// it does not know the pixels of.
TEST_F(ScreenshotTest, PicturesLookAlikeWhetherOrNotTheTargetsPixelsAreKnown) {
  // A kept shape under them, black, its smoothed edges off the canvas: the two ways of blending
  // round alike there.
  Rect("Panel", {0, 0}, {1300, 2200}, {0, 0, 0, 1}).shape = "round";
  engine::Sprite sprite = SavePicture("quarters", {{{0, 0, 4, 4}, kRed}, {{4, 0, 4, 4}, kGreen}, {{0, 4, 8, 4}, kWhite}});
  {  // its lower half see-through, where premultiplied pixels differ from straight ones
    SDL_Surface* picture = IMG_Load(sprite.file.c_str());
    ASSERT_NE(picture, nullptr);
    const SDL_Rect lower{0, 4, 8, 4};
    SDL_FillRect(picture, &lower, SDL_MapRGBA(picture->format, 255, 255, 255, 96));
    ASSERT_EQ(IMG_SavePNG(picture, sprite.file.c_str()), 0);
    SDL_FreeSurface(picture);
  }
  struct Shown {
    const char* name;
    engine::Vec2 position, size;
    Color tint;
    float turn, scaleX;
    const char* shape;
  };
  constexpr Shown kShown[] = {
      {"Own size", {-380, 700}, {80, 80}, {1, 1, 1, 1}, 0, 1, "rect"},
      {"Scaled", {0, 700}, {300, 200}, {1, 1, 1, 1}, 0, 1, "rect"},
      {"Scaled and tinted", {330, 700}, {300, 200}, {1, 0.5f, 0.5f, 1}, 0, 1, "rect"},
      {"Turned", {-300, 200}, {300, 300}, {1, 1, 1, 1}, 30, 1, "rect"},
      {"Mirrored and tinted", {300, 200}, {300, 300}, {0.5f, 1, 1, 0.8f}, 0, -1, "rect"},
      {"In a circle", {-300, -400}, {300, 300}, {1, 1, 1, 1}, 0, 1, "circle"},
  };
  std::vector<engine::Image*> images;
  for (const Shown& shown : kShown) {
    engine::Image& image = Rect(shown.name, shown.position, shown.size, shown.tint);
    image.sprite = &sprite;
    image.shape = shown.shape;
    image.object().rotation = {0, 0, shown.turn};
    image.object().scale = {shown.scaleX, 1, 1};
    images.push_back(&image);
  }
  auto& text = Place("Label", {300, -400}, {500, 200}).AddComponent<engine::Text>();
  text.text = "WM";
  text.fontSize = 150;
  text.color = {1, 1, 0, 1};

  const auto surface = [] { return SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888); };
  SDL_Surface *known = surface(), *unknown = surface();
  SDL_Renderer *onKnown = SDL_CreateSoftwareRenderer(known), *onUnknown = SDL_CreateSoftwareRenderer(unknown);
  ASSERT_TRUE(onKnown && onUnknown);
  renderer.PaintsOnto(onKnown, known);
  // The same pictures drawn again, then with their tints swapped about, once more as at first,
  // and then into the kept frame of a target that paints through a texture.
  for (int frame = 0; frame < 4; ++frame) {
    if (frame == 1)
      for (size_t i = 0; i < images.size(); ++i) images[i]->color = kShown[(i + 1) % images.size()].tint;
    if (frame == 2)
      for (size_t i = 0; i < images.size(); ++i) images[i]->color = kShown[i].tint;
    const engine::DrawList list = engine::BuildDrawList(world);
    if (frame < 3)
      renderer.Draw(list, onKnown, 108, 192);
    else
      ASSERT_TRUE(renderer.DrawChanges(list, nullptr, onKnown, 108, 192));
    renderer.Draw(list, onUnknown, 108, 192);
    SDL_RenderFlush(onKnown);
    SDL_RenderFlush(onUnknown);
    EXPECT_EQ(render_test::DifferingPixels(known, unknown), 0) << "frame " << frame;
  }
  for (SDL_Renderer* target : {onKnown, onUnknown}) {
    renderer.Forget(target);
    SDL_DestroyRenderer(target);
  }
  SDL_FreeSurface(known);
  SDL_FreeSurface(unknown);
}

// Plain shapes are kept as pictures of their own between frames: one drawn again in another
// colour or at another fill shows as it now is, and the smoothed edge of a see-through shape
// fades in its own colour, never darker than what it lies on and itself.
TEST_F(ScreenshotTest, AKeptShapeShowsItsColourAndFillAsTheyNowAre) {
  Rect("Under", {0, 0}, {1080, 1920}, {1, 0, 0, 1});
  engine::Image& ring = Rect("Ring", {0, 480}, {600, 600}, {1, 1, 1, 0.5f});  // pixels x 24..84, y 18..78
  ring.shape = "circle";
  engine::Image& bar = Rect("Bar", {0, -480}, {800, 200}, {0, 1, 0, 1});  // x 14..94, y 134..154
  bar.shape = "round";
  bar.cornerRadius = 100;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(target, nullptr);
  const auto at = [&](int x, int y) {
    const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
    return Rgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  };
  struct Frame {
    Color ring, bar;
    float fill;
    Rgb middle;   // of the ring, at (54, 48)
    int barEnd;   // the first column of the bar's row left red
  };
  const Frame frames[] = {
      {{1, 1, 1, 0.5f}, {0, 1, 0, 1}, 1.0f, {255, 128, 128}, 95},
      {{0, 0, 1, 0.5f}, {0, 1, 0, 1}, 0.5f, {128, 0, 128}, 54},
      {{0, 0, 1, 0.5f}, {0, 0, 1, 1}, 0.25f, {128, 0, 128}, 34},
  };
  for (const Frame& frame : frames) {
    ring.color = frame.ring;
    bar.color = frame.bar;
    bar.fillAmount = frame.fill;
    renderer.Draw(engine::BuildDrawList(world), target, 108, 192);
    SDL_RenderFlush(target);
    SCOPED_TRACE("fill " + std::to_string(frame.fill));
    EXPECT_TRUE(Near(at(54, 48), frame.middle));
    const Rgb barColour{static_cast<int>(frame.bar.r * 255), static_cast<int>(frame.bar.g * 255),
                        static_cast<int>(frame.bar.b * 255)};
    EXPECT_TRUE(Near(at(frame.barEnd - 4, 144), barColour));
    EXPECT_TRUE(Near(at(frame.barEnd + 1, 144), kRed));
    // Across the ring's edge each pixel lies between the red under it and the ring's colour.
    const Rgb ringColour{static_cast<int>(frame.ring.r * 255), static_cast<int>(frame.ring.g * 255),
                         static_cast<int>(frame.ring.b * 255)};
    for (int x = 18; x < 30; ++x) {
      const Rgb p = at(x, 48);
      const auto between = [](int v, int a, int b) { return v >= std::min(a, b) - 2 && v <= std::max(a, b) + 2; };
      EXPECT_TRUE(between(p.r, 255, ringColour.r) && between(p.g, 0, ringColour.g) && between(p.b, 0, ringColour.b))
          << "at " << x << ": " << p.r << "," << p.g << "," << p.b;
    }
  }
  renderer.Forget(target);
  SDL_DestroyRenderer(target);
  SDL_FreeSurface(surface);
}

// The window paints only what changed, into the frame it keeps or straight onto a surface that
// keeps its pixels; after each frame the picture must be the one a whole paint gives.
TEST_F(ScreenshotTest, PaintingOnlyTheChangesGivesTheWholePicture) {
  Rect("Panel", {0, 0}, {900, 1600}, {0.2f, 0.2f, 0.3f, 1}).shape = "round";
  engine::Image& bar = Rect("Bar", {0, 300}, {600, 80}, {0, 1, 0, 1});
  auto& text = Place("Total", {0, -300}, {600, 200}).AddComponent<engine::Text>();
  auto& free = Place("Free", {0, 600}, {0, 0}).AddComponent<engine::Text>();  // no rect: may reach anywhere
  free.fontSize = 120;
  engine::Image& dot = Rect("Dot", {200, -700}, {150, 150}, {1, 0, 0, 1});
  dot.shape = "circle";
  // Opaque shapes over the rest: a badge beside every change, which hides none of them, and a
  // cover over part of the free text's reach, under which nothing needs painting.
  Rect("Badge", {-350, -700}, {100, 100}, {1, 1, 0, 1});
  Rect("Cover", {0, 650}, {1000, 150}, {0.4f, 0.1f, 0.1f, 1});
  const auto surface = [] { return SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888); };
  struct Frame {
    float fill;
    const char *total, *free;
    float dotX;
  };
  // A longer text, then a shorter one (the old letters must go), a dot moved off canvas.
  constexpr Frame kFrames[] = {{0.3f, "12", "A", 200}, {0.8f, "1.5K", "WWW", -200}, {0.5f, "9", "", -200}};
  for (const bool onSurface : {false, true}) {
    SCOPED_TRACE(onSurface ? "painted onto the surface" : "painted into the kept frame");
    SDL_Surface* window = surface();
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(window);
    ASSERT_NE(target, nullptr);
    if (onSurface) renderer.PaintsOnto(target, window);  // shapes blended straight into its pixels
    std::optional<engine::DrawList> shown;
    const auto paintAndCompare = [&](const std::string& what) {
      const engine::DrawList list = engine::BuildDrawList(world);
      const engine::DrawList* before = shown ? &*shown : nullptr;
      if (onSurface)
        renderer.PaintChanges(list, before, target, 108, 192);
      else
        renderer.DrawChanges(list, before, target, 108, 192);
      shown = list;
      SDL_RenderFlush(target);
      SDL_Surface* whole = surface();
      SDL_Renderer* fresh = SDL_CreateSoftwareRenderer(whole);
      if (onSurface) renderer.PaintsOnto(fresh, whole);  // blended alike, to the last rounding
      renderer.Draw(list, fresh, 108, 192);
      SDL_RenderFlush(fresh);
      EXPECT_EQ(render_test::DifferingPixels(window, whole), 0) << what;
      renderer.Forget(fresh);
      SDL_DestroyRenderer(fresh);
      SDL_FreeSurface(whole);
    };
    for (const Frame& frame : kFrames) {
      bar.fillAmount = frame.fill;
      text.text = frame.total;
      free.text = frame.free;
      dot.object().position.x = frame.dotX;
      paintAndCompare(frame.total);
    }
    // A second of only the topmost item moving (the surface then restores what lies under it
    // from a picture of the rest), then a change under it, then the dot again.
    for (int step = 0; step < 60; ++step) {
      dot.object().position.x = static_cast<float>(-400 + 10 * step);
      paintAndCompare("dot at step " + std::to_string(step));
    }
    bar.fillAmount = 0.9f;
    paintAndCompare("the bar under the dot");
    dot.object().position.x = 300;
    paintAndCompare("the dot after the bar");
    // A dot that pulses and a bar that fills by less than a pixel a frame, now and then
    // crossing one.
    for (int step = 0; step < 12; ++step) {
      const float grown = 150 + 2.5f * static_cast<float>(step);
      dot.object().size = {grown, grown};
      bar.fillAmount = 0.5f + 0.004f * static_cast<float>(step);
      paintAndCompare("pulse " + std::to_string(step));
    }
    renderer.Forget(target);
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(window);
  }
}

// The window slows down while only the top of the list changes (the lives over a page at
// rest): the painter tells when that has lasted long enough to keep a backdrop, and stops at
// the first change under it.
TEST_F(ScreenshotTest, ThePainterTellsWhenOnlyTheTopOfTheListChanges) {
  engine::Image& panel = Rect("Panel", {0, 0}, {900, 1600}, {0.2f, 0.2f, 0.3f, 1});
  for (int i = 0; i < 4; ++i) Rect("Card" + std::to_string(i), {0, -600.0f + 400 * i}, {800, 300}, {0.3f, 0.3f, 0.4f, 1});
  engine::Image& dot = Rect("Dot", {200, -700}, {100, 100}, {1, 0, 0, 1});
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* target = SDL_CreateSoftwareRenderer(window);
  renderer.PaintsOnto(target, window);  // the backdrop is kept as the window's own pixels
  std::optional<engine::DrawList> shown;
  const auto paint = [&] {
    engine::DrawList list = engine::BuildDrawList(world);
    renderer.PaintChanges(list, shown ? &*shown : nullptr, target, 108, 192);
    shown = std::move(list);
  };
  paint();
  EXPECT_FALSE(renderer.OnlyTopChanging(target));
  int frames = 0;
  for (; frames < 120 && !renderer.OnlyTopChanging(target); ++frames) {
    dot.object().position.x = static_cast<float>(-400 + 5 * frames);
    paint();
  }
  EXPECT_TRUE(renderer.OnlyTopChanging(target));
  EXPECT_GE(frames, 20);  // not at the first few frames of it
  panel.color = {0.3f, 0.2f, 0.2f, 1};
  paint();
  EXPECT_FALSE(renderer.OnlyTopChanging(target));
  renderer.Forget(target);
  SDL_DestroyRenderer(target);
  SDL_FreeSurface(window);
}

// What the surface is told to show again: only where something changed.
TEST_F(ScreenshotTest, PaintingTheChangesNamesTheAreasPainted) {
  Rect("Panel", {0, 0}, {900, 1600}, {0.2f, 0.2f, 0.3f, 1});
  engine::Image& dot = Rect("Dot", {200, -700}, {100, 100}, {1, 0, 0, 1});
  auto& text = Place("Total", {0, 600}, {600, 200}).AddComponent<engine::Text>();
  text.text = "1";
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* target = SDL_CreateSoftwareRenderer(window);
  std::optional<engine::DrawList> shown;
  const auto paint = [&] {
    engine::DrawList list = engine::BuildDrawList(world);
    const auto areas = renderer.PaintChanges(list, shown ? &*shown : nullptr, target, 108, 192);
    shown = std::move(list);
    return std::vector<SDL_Rect>(areas.begin(), areas.end());
  };
  const auto first = paint();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].w * first[0].h, 108 * 192);
  EXPECT_TRUE(paint().empty());

  dot.object().position.x = 210;  // a tenth of a dot's width: one small area about it
  auto moved = paint();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_LT(moved[0].w * moved[0].h, 108 * 192 / 20);

  text.text = "2";  // a text's area is its block (60 x 20 pixels), not the band it might overflow to
  moved = paint();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_LT(moved[0].w, 80);
  EXPECT_LT(moved[0].h, 30);

  // A tenth of a pixel larger the dot shows the same pixels: nothing is painted; two pixels
  // larger, its area again.
  dot.object().size = {101, 101};
  EXPECT_TRUE(paint().empty());
  dot.object().size = {120, 120};
  moved = paint();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_LT(moved[0].w * moved[0].h, 108 * 192 / 20);

  dot.object().position.x = 2000;  // what moves off canvas leaves only where it was
  moved = paint();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_LT(moved[0].w * moved[0].h, 108 * 192 / 20);
  renderer.Forget(target);
  SDL_DestroyRenderer(target);
  SDL_FreeSurface(window);
}

TEST_F(ScreenshotTest, ALongLineOverflowsAwayFromItsAlignment) {
  struct Case {
    engine::TextAlign align;
    int firstColumn, lastColumn;  // where text may be, in pixels
  };
  // The rect spans pixel columns 44..63; the line is about twice as long.
  for (const Case c : {Case{engine::TextAlign::Left, 44, 107}, Case{engine::TextAlign::Right, 0, 63}}) {
    engine::Object& label = Place("Label", {0, 0}, {200, 200});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "WWWWWWWW";
    text.fontSize = 80;
    text.wrap = false;
    text.alignment = static_cast<int>(c.align);
    const Picture shot = Shoot();
    int inside = 0, outside = 0;
    for (int y = 80; y < 112; ++y)
      for (int x = 0; x < shot.width(); ++x) {
        if (Near(shot.At(x, y), kBlue, 60)) continue;
        (x >= c.firstColumn && x <= c.lastColumn ? inside : outside)++;
      }
    EXPECT_GT(inside, 20) << static_cast<int>(c.align);
    EXPECT_EQ(outside, 0) << static_cast<int>(c.align);
    world.DestroyNow(label);
  }
}

TEST_F(ScreenshotTest, AShrinkingTextStaysInsideItsRect) {
  engine::Object& label = Place("Label", {0, 0}, {200, 200});  // pixel columns 44..63
  auto& text = label.AddComponent<engine::Text>();
  text.text = "WWWWWWWW";
  text.fontSize = 80;
  text.shrinkToFit = true;
  const Picture shot = Shoot();
  int inside = 0, outside = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      if (Near(shot.At(x, y), kBlue, 60)) continue;
      (x >= 44 && x <= 63 && y >= 86 && y <= 106 ? inside : outside)++;
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

TEST_F(ScreenshotTest, ScreenshotsNeedNoDisplayAndFailClearlyOnABadPath) {
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_NO_THROW(Shoot(54, 96));
  const fs::path blocked = folder / "file";
  std::ofstream(blocked) << "x";
  EXPECT_THROW(renderer.SaveScreenshot(engine::BuildDrawList(world), blocked / "shot.png", 10, 10), std::runtime_error);
}

}  // namespace
