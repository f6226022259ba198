/*
 * Drives a slider and a dropdown through simulated presses and direct calls, then checks their
 * state and the events they send. Each fixture builds its control in the fixture's world and hooks
 * event calls that leave text records, which the tests collect with Take(). Since Take() also
 * empties the record, each expectation covers what happened since the previous one. Positions are
 * canvas coordinates with y growing upwards, so the numbers in the tests follow from the sizes set
 * in the constructors.
 */
#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SliderTest : public UiTest {
 protected:
  SliderTest() {
    engine::Object& object = world.CreateObject("Volume");
    object.size = {400, 40};  // canvas x 340..740
    slider = &object.AddComponent<engine::Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->interactable = true;
    // The 0.0f is a placeholder: the slider's new value is passed in its place, so a drag to 2.5
    // records "float(2.500000)".
    slider->onValueChanged.push_back(Calls("TakeFloat", 0.0f));
    slider->onValueChanged.push_back(Says("changed"));
  }
  engine::Slider* slider = nullptr;
};

TEST_F(SliderTest, DraggingSetsTheValueAlongTheBar) {
  // The bar starts at x 340 and is 400 wide, so (440 - 340) / 400 = 0.25 of the range 0..10, which
  // is 2.5.
  Down({440, 960});
  EXPECT_FLOAT_EQ(slider->value, 2.5f);
  EXPECT_THAT(Take(), ElementsAre("float(2.500000)", "changed"));
  Move({1000, 1500});  // far off the bar: the drag goes on, clamped
  EXPECT_FLOAT_EQ(slider->value, 10);
  Move({640, 0});
  Up({640, 0});
  EXPECT_FLOAT_EQ(slider->value, 7.5f);
  // Drops the drag's records so that the empty check below sees the tap alone.
  Take();

  slider->interactable = false;
  // The left end of the bar would give 0 if the slider still took input.
  Tap({340, 960});
  EXPECT_FLOAT_EQ(slider->value, 7.5f);
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(SliderTest, SetValueClampsRoundsAndTellsOnlyOfChanges) {
  std::vector<float> heard;
  // The address of heard is the key by which Remove finds this listener later.
  slider->listeners.Add(&heard, [&](float v) { heard.push_back(v); });
  slider->SetValue(12);
  // The 12 was already clamped to 10, so this is no change and nobody is told.
  slider->SetValue(10);
  slider->SetValueWithoutNotify(3);
  slider->wholeNumbers = true;
  slider->SetValue(4.4f);
  slider->listeners.Remove(&heard);
  // Rounds to nothing new for heard, which has been removed, but the onValueChanged calls still
  // record the 6.
  slider->SetValue(6);
  EXPECT_THAT(heard, ElementsAre(10.0f, 4.0f));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);
  EXPECT_THAT(Take(),
              ElementsAre("float(10.000000)", "changed", "float(4.000000)", "changed", "float(6.000000)", "changed"));
}

TEST_F(SliderTest, AFillImageFollowsTheValue) {
  engine::Object& fill = Box("Fill", {0, 0}, {400, 40});
  auto* image = fill.GetComponent<engine::Image>();
  slider->fillImage = image;
  slider->vertical = true;
  slider->SetValue(5);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
  EXPECT_TRUE(image->fillVertical);
  slider->value = 2;  // written directly, as a business does every frame
  // A direct write bypasses SetValue, so the fill catches up when the frame runs: 2 / 10 = 0.2.
  Frame();
  EXPECT_FLOAT_EQ(image->fillAmount, 0.2f);
}

class DropdownTest : public UiTest {
 protected:
  DropdownTest() {
    under = &Box("Under", {0, -100}, {1080, 400});  // a button that the open list lies over
    auto& button = under->AddComponent<engine::Button>();
    button.onClick.push_back(Says("under clicked"));
    engine::Object& object = world.CreateObject("Language");
    object.size = {400, 100};  // box at canvas y 910..1010; options 100 high below it
    dropdown = &object.AddComponent<engine::Dropdown>();
    dropdown->options = {"English", "Français", "Deutsch"};
    dropdown->onValueChanged.push_back(Calls("TakeInt", 0));
    world.ActivatePending();
  }
  // Centre of option i in a list opening downwards: option 0 is at y 860, option 2 at 660.
  Vec2 Option(int i) const { return {540, 910 - 100 * (static_cast<float>(i) + 0.5f)}; }
  engine::Dropdown* dropdown = nullptr;
  engine::Object* under = nullptr;
};

TEST_F(DropdownTest, AClickOpensTheListAndAnOptionIsChosen) {
  std::vector<int> heard;
  dropdown->listeners.Add(&heard, [&](int v) { heard.push_back(v); });
  Tap(kCentre);
  EXPECT_TRUE(dropdown->isOpen());
  // The open list takes hits for the dropdown, although it reaches outside the object's own box
  // and covers the button.
  EXPECT_EQ(ui.Hit(Option(2)), &dropdown->object());
  Tap(Option(2));
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_EQ(dropdown->value, 2);
  EXPECT_EQ(dropdown->caption(), "Deutsch");
  EXPECT_THAT(heard, ElementsAre(2));
  EXPECT_THAT(Take(), ElementsAre("int(2)"));

  // The chosen option again: no change, no event.
  Tap(kCentre);
  Tap(Option(2));
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_THAT(heard, ElementsAre(2));
}

TEST_F(DropdownTest, APressOutsideTheOpenListOnlyClosesIt) {
  Tap(kCentre);
  Tap({100, 800});  // beside the list, on the button under it
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_THAT(Take(), IsEmpty());
  // With the list closed, the same point reaches the button.
  Tap({100, 800});
  EXPECT_THAT(Take(), ElementsAre("under clicked"));

  // The box itself closes it again.
  Tap(kCentre);
  Tap(kCentre);
  EXPECT_FALSE(dropdown->isOpen());
  EXPECT_EQ(dropdown->value, 0);
}

TEST_F(DropdownTest, NearTheBottomTheListOpensUpwards) {
  engine::Object& box = dropdown->object();
  box.position = {0, -800};  // canvas y 110..210: three options do not fit below
  Tap({540, 160});
  ASSERT_TRUE(dropdown->isOpen());
  EXPECT_TRUE(dropdown->opensUpward());
  // The list now spans y 210..510, so the first option's centre is at 460 and the last one's at
  // 260.
  Tap({540, 210 + 250});  // the first option is on top, as in a list opening downwards
  EXPECT_EQ(dropdown->value, 0);
  Tap({540, 160});
  Tap({540, 210 + 50});
  EXPECT_EQ(dropdown->value, 2);
  // Choosing option 0 left the value at 0, so the second choice alone sent an event.
  EXPECT_THAT(Take(), ElementsAre("int(2)"));

  box.position = {0, 0};
  // The direction is worked out anew on opening: from the centre, the three options fit below
  // again.
  dropdown->Show();
  EXPECT_FALSE(dropdown->opensUpward());
}

TEST_F(DropdownTest, ValuesAreClampedAndTheCaptionFollows) {
  engine::Object& label = world.CreateObject("Caption", &dropdown->object());
  auto& caption = label.AddComponent<engine::Text>();
  dropdown->captionText = &caption;
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(caption.text, "Français");
  // Three options make 2 the highest index, so 7 becomes 2.
  dropdown->SetValue(7);
  EXPECT_EQ(dropdown->value, 2);
  EXPECT_EQ(caption.text, "Deutsch");
  EXPECT_THAT(Take(), ElementsAre("int(2)"));
  dropdown->ClearOptions();
  EXPECT_EQ(caption.text, "");
  dropdown->Show();
  EXPECT_FALSE(dropdown->isOpen());  // nothing to choose from

  dropdown->AddOptions({"A", "B"});
  dropdown->Show();
  // Deactivating the object must not leave its list open.
  dropdown->object().SetActive(false);
  EXPECT_FALSE(dropdown->isOpen());
}

}  // namespace
