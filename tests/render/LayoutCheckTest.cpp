#include "RenderFixture.h"
#include "engine/render/LayoutCheck.h"
#include "engine/ui/Button.h"

namespace {

using engine::Vec2;

// Each character as wide as 0.6 of the font size, a line 1.2 of it: simple numbers to lay out by.
Vec2 Measure(const engine::Text&, Vec2, const std::string& shown, float size) {
  return {static_cast<float>(shown.size()) * size * 0.6f, size * 1.2f};
}

class LayoutCheckTest : public RenderTest {
 protected:
  LayoutCheckTest() : root(world.CreateObject("Scene")) { check.measure = Measure; }

  engine::Text& Label(const std::string& name, Vec2 position, Vec2 size, const std::string& text, float fontSize,
                      engine::Object* parent) {
    auto& label = Place(name, position, size, parent).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
  }
  std::vector<std::string> Problems() {
    std::vector<std::string> problems;
    check.Check(root, "main", problems);
    return problems;
  }

  engine::Object& root;
  engine::LayoutCheck check;
};

TEST_F(LayoutCheckTest, ATextMustFitItsRectAtItsLongestAndStayReadable) {
  struct Case {
    const char* text;
    const char* longest;
    float fontSize;
    bool shrink;
    const char* problem;  // "" when it holds
  };
  const Case cases[] = {
      {"1.5K", "", 40, false, ""},
      {"1.5K", "999.99AB", 40, false, "scene main: Card/Price: \"999.99AB\" needs 192 x 48 and its rect is 160 x 50"},
      {"1.5K", "999.99AB", 40, true, ""},  // shrunk to 33
      {"1.5K", "999.99AB / sec", 40, true,
       "scene main: Card/Price: \"999.99AB / sec\" is drawn at size 19, under the smallest readable 28 (shrunk to fit "
       "its rect)"},
      {"X1", "", 20, false, "scene main: Card/Price: \"X1\" is drawn at size 20, under the smallest readable 28"},
      {"", "", 90, false, ""},  // nothing to show
  };
  engine::Object& card = Place("Card", {0, 0}, {}, &root);
  for (const Case& c : cases) {
    engine::Text& price = Label("Price", {0, 0}, {160, 50}, c.text, c.fontSize, &card);
    price.longest = c.longest;
    price.shrinkToFit = c.shrink;
    const auto problems = Problems();
    if (*c.problem) {
      EXPECT_THAT(problems, ::testing::ElementsAre(c.problem)) << c.text << " / " << c.longest;
    } else {
      EXPECT_THAT(problems, ::testing::IsEmpty()) << c.text << " / " << c.longest;
    }
    world.DestroyNow(price.object());
  }
  // Another text source (a language table) is measured the same way.
  Label("Title", {0, 0}, {160, 50}, "Build", 40, &card);
  check.shownTexts = [](const engine::Object&, const engine::Text&) { return std::vector<std::string>{"Construire"}; };
  EXPECT_THAT(Problems(), ::testing::ElementsAre(::testing::HasSubstr("Card/Title: \"Construire\" needs 240 x 48")));
}

// At the large text size a text is asked larger and fitted into its rect the renderer's way: a
// text that fits at its own size still fits, one that does not is still reported, at its own
// size.
TEST_F(LayoutCheckTest, AtTheLargeTextSizeTextsAreCheckedAsFitted) {
  check.textScale = 1.25f;
  engine::Object& card = Place("Card", {0, 0}, {}, &root);
  Label("Fits", {0, 100}, {160, 50}, "1.5K", 40, &card);          // 50 asked, scaled down to 41.7
  Label("TooLong", {0, 300}, {160, 50}, "999.99AB", 40, &card);   // too wide at 40 already
  EXPECT_THAT(Problems(), ::testing::ElementsAre(
                              "scene main: Card/TooLong: \"999.99AB\" needs 192 x 48 and its rect is 160 x 50"));
}

TEST_F(LayoutCheckTest, ControlsMayNotCoverPartOfEachOtherUnlessOneIsDrawnOnTheOther) {
  engine::Object& card = Place("Card", {0, 0}, {1000, 200}, &root);
  card.AddComponent<engine::Image>();
  Rect("Icon", {-400, 0}, {150, 150}, {1, 1, 1, 1}, &card).raycastTarget = false;
  Place("Badge", {-400, -80}, {150, 60}, &card).AddComponent<engine::Button>();  // over the icon: the fault
  // Pictures layered into one: meant.
  Rect("Face", {-400, 40}, {100, 100}, {1, 1, 1, 1}, &card).raycastTarget = false;
  Rect("Hair", {-400, 90}, {100, 60}, {1, 1, 1, 1}, &card).raycastTarget = false;
  Label("Name", {0, 0}, {300, 60}, "Sun", 40, &card);  // on the card: meant
  // A cover over the whole card, and a label on the cover that crosses the name beneath.
  engine::Image& cover = Rect("Offer", {100, 0}, {1200, 400}, {1, 1, 1, 1}, &root);
  Label("Hint", {0, 20}, {300, 60}, "Tap", 40, &cover.object());
  // Two looks of one control, each hidden by the file until the game shows one of them.
  engine::Object& closed = Place("Closed", {300, 0}, {}, &card);
  closed.SetActive(false);
  Rect("Lid", {0, 0}, {200, 180}, {1, 1, 1, 1}, &closed);
  engine::Object& open = Place("Open", {300, 0}, {}, &card);
  open.SetActive(false);
  Rect("Button", {50, 0}, {200, 100}, {1, 1, 1, 1}, &open);
  // The header is another canvas over the pages.
  engine::Object& header = Place("Header", {0, 0}, {}, &root);
  header.AddComponent<engine::Canvas>().screenSpace = true;
  Rect("Bar", {0, 0}, {1080, 180}, {1, 1, 1, 1}, &header);

  EXPECT_THAT(Problems(), ::testing::ElementsAre("scene main: Card/Badge: covers part of Card/Icon"));
}

// Every screen-space canvas is drawn over the same screen, so a strip of a later canvas can hide
// a text of the header; world-space canvases of different layers are not seen together.
TEST_F(LayoutCheckTest, ScreenCanvasesOfAnySortingOrderAreComparedWithEachOther) {
  const auto canvas = [&](const std::string& name, bool screenSpace, int order) -> engine::Object& {
    engine::Object& object = Place(name, {0, 0}, {}, &root);
    auto& c = object.AddComponent<engine::Canvas>();
    c.screenSpace = screenSpace;
    c.sortingOrder = order;
    return object;
  };
  engine::Object& header = canvas("Header", true, 10);
  Rect("Bar", {0, 870}, {1080, 180}, {1, 1, 1, 1}, &header);
  Label("Income", {-250, 801}, {360, 38}, "8.5K / sec", 28, &header);
  Label("Energy", {-250, 857}, {360, 70}, "48M", 50, &header);
  engine::Object& overlay = canvas("Overlay", true, 20);
  Rect("Strip", {0, 794}, {980, 34}, {1, 1, 1, 1}, &overlay).raycastTarget = false;
  Place("Menu", {-494, 912}, {70, 70}, &overlay).AddComponent<engine::Button>();  // on the bar: meant
  engine::Object& hidden = Place("Notice", {0, 0}, {}, &overlay);
  hidden.SetActive(false);
  Rect("Backdrop", {0, 0}, {1080, 1920}, {0, 0, 0, 1}, &hidden);  // shown alone, later
  // Two world-space layers: a page and a burst over it, never laid out against each other.
  Label("Title", {0, 850}, {600, 60}, "Sun", 40, &canvas("Page", false, 0));
  Rect("Spark", {0, 830}, {600, 60}, {1, 1, 1, 1}, &canvas("Burst", false, 25)).raycastTarget = false;

  EXPECT_THAT(Problems(), ::testing::UnorderedElementsAre("scene main: Overlay/Strip: covers part of Header/Bar",
                                                          "scene main: Overlay/Strip: covers part of Header/Income"));
}

}  // namespace
