// Feedback effects: the touch trail, the remembered volume, rotation, and the back key.
#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "screens/BackKey.h"
#include "screens/Closable.h"
#include "screens/CursorTrail.h"
#include "screens/Rotate.h"
#include "screens/ShowHide.h"
#include "screens/VolumeSlider.h"

namespace screens_test {
namespace {

using Feedback = ScreensWorld;

TEST_F(Feedback, ATrailFollowsAHeldFingerAndGoesWithTheRelease) {
  auto& trail = Obj("Trail").AddComponent<CursorTrail>();
  trail.clickDuration = 0.1f;
  // The template is hidden, yet the copy made from it must be shown.
  trail.trailObj = &Obj("TrailTemplate");
  trail.trailObj->SetActive(false);
  world.ActivatePending();

  Press({100, 100}, 0.05);
  Release({100, 100}, 0.02);  // released before clickDuration: no trail
  EXPECT_FALSE(trail.trailing());
  // The two children are Trail and TrailTemplate themselves, so a third would be a copy left
  // behind.
  EXPECT_EQ(world.root().children().size(), 2u);

  Press({100, 100}, 0.05);
  // The press frame and this one add up to the clickDuration of 0.1 s.
  Hold(0.05);
  ASSERT_TRUE(trail.trailing());
  engine::Object* copy = trail.trail();
  EXPECT_TRUE(Shown(copy));
  // Measured from the canvas centre (540, 960), this point is 200 across and 200 up.
  MoveTo({740, 1160});
  EXPECT_NEAR(copy->WorldPosition().x, 200, 1e-3);  // the camera-less view is centred on the origin
  EXPECT_NEAR(copy->WorldPosition().y, 200, 1e-3);
  Hold(0.5);
  EXPECT_EQ(trail.trail(), copy);  // one trail a press
  Release({740, 1160});
  EXPECT_FALSE(trail.trailing());
  // The trail stops counting at the release, and by the end of the next frame its copy has left
  // the tree as well.
  Frame();
  EXPECT_EQ(world.root().children().size(), 2u);
}

// Here clickDuration keeps its default, and a single frame of 0.01 s is enough to start a trail.
TEST_F(Feedback, TheDefaultClickDurationMakesTheTrailInTheFirstFrame) {
  auto& trail = Obj("Trail").AddComponent<CursorTrail>();
  trail.trailObj = &Obj("TrailTemplate");
  world.ActivatePending();
  Press({100, 100}, 0.01);
  EXPECT_TRUE(trail.trailing());
}

class Volume : public ScreensWorld {
 protected:
  // Wires the source and the slider on one object and returns before anything is activated. The
  // caller can therefore seed the store first and decide when the controller starts by calling
  // ActivatePending.
  VolumeSlider& Controller(float sliderValue) {
    engine::Object& object = Obj("Music");
    auto& controller = object.AddComponent<VolumeSlider>();
    controller.audio = &object.AddComponent<engine::AudioSource>();
    controller.slider = &object.AddComponent<engine::Slider>();
    controller.slider->value = sliderValue;
    controller.saveVolumeKey = "MusicVolume";
    return controller;
  }
};

TEST_F(Volume, TheFirstRunStoresAHalfAndThenTheSlidersValue) {
  auto& controller = Controller(0.8f);
  world.ActivatePending();
  // The fallback of -1 tells a missing key from a stored volume. Activation with an empty store
  // writes 0.5 and ignores the slider's 0.8; the slider's value takes over in the first frame.
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", -1), 0.5f);
  EXPECT_FLOAT_EQ(controller.audio->volume, 0.5f);
  Frame();
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", -1), 0.8f);
  EXPECT_FLOAT_EQ(controller.audio->volume, 0.8f);
  controller.slider->SetValue(0.25f);
  Frame();
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", -1), 0.25f);
}

TEST_F(Volume, LaterRunsRestoreTheStoredVolume) {
  prefs.SetFloat("MusicVolume", 0.3f);
  // The slider starts at 1 on purpose. Activation must move it to the stored 0.3, or the following
  // frame would write 1 over the player's volume.
  auto& controller = Controller(1);
  world.ActivatePending();
  EXPECT_FLOAT_EQ(controller.audio->volume, 0.3f);
  EXPECT_FLOAT_EQ(controller.slider->value, 0.3f);
  Frame();
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", -1), 0.3f);
}

TEST_F(Volume, WithoutASourceItSetsTheMasterVolume) {
  engine::SilentAudio output;
  // With the controller's audio field left unset, the volume goes to the output registered here as
  // a service.
  world.SetService<engine::AudioOutput>(&output);
  prefs.SetFloat("EffectsVolume", 0.4f);
  engine::Object& object = Obj("Effects");
  auto& controller = object.AddComponent<VolumeSlider>();
  controller.slider = &object.AddComponent<engine::Slider>();
  controller.saveVolumeKey = "EffectsVolume";
  world.ActivatePending();
  EXPECT_FLOAT_EQ(output.masterVolume(), 0.4f);
  controller.slider->SetValue(0.9f);
  Frame();
  EXPECT_FLOAT_EQ(output.masterVolume(), 0.9f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("EffectsVolume", -1), 0.9f);
}

TEST_F(Feedback, RotateTurnsByDegreesPerSecond) {
  auto& rotate = Obj("Spinner").AddComponent<Rotate>();
  rotate.rotation = {0, 0, 90};
  world.ActivatePending();
  // Four frames of 0.25 s turn it 22.5 degrees each, 90 in all.
  Run(1, 0.25);
  EXPECT_NEAR(rotate.object().rotation.z, 90, 1e-3);
}

TEST_F(Feedback, TheBackKeyClosesTheTopmostShownPanel) {
  auto& back = Obj("Back").AddComponent<BackKey>();
  engine::Object& menu = Obj("Menu");
  menu.AddComponent<Closable>();
  engine::Object& overlay = Obj("Overlay");
  // The layer outranks the tree order: Settings closes first although Later comes after it. Among
  // the panels without a canvas the later one closes first, so Later goes before Menu.
  overlay.AddComponent<engine::Canvas>().sortingOrder = 20;
  engine::Object& settings = overlay.AddChild("Settings");
  settings.AddComponent<Closable>();
  engine::Object& lower = Obj("Later");  // later in the tree, but on a lower layer
  lower.AddComponent<Closable>();
  world.ActivatePending();

  // One call is one press of the key in one frame, and each press closes a single panel.
  auto backKey = [&] { Frame(1.0 / 60, [](engine::Input& in) { in.BackKey(); }); };
  backKey();
  EXPECT_FALSE(Shown(&settings));
  EXPECT_TRUE(Shown(&lower));
  backKey();
  EXPECT_FALSE(Shown(&lower));
  backKey();
  EXPECT_FALSE(Shown(&menu));
  EXPECT_EQ(back.Topmost(), nullptr);
  backKey();  // nothing open: nothing happens
  EXPECT_TRUE(Shown(&back.object()));
}

TEST_F(Feedback, AClosableWithABindingClosesThroughIt) {
  Obj("Back").AddComponent<BackKey>();
  engine::Object& panel = Obj("Panel");
  auto& closable = panel.AddComponent<Closable>();
  engine::Object& mark = Obj("Mark");
  Obj("Relay").AddComponent<ShowHide>();
  // The binding names a component and an operation on Relay and passes Mark as the argument, so
  // closing Panel hides Mark instead of Panel.
  closable.onClose = {engine::EventBinding{world.Find("Relay"), "ShowHide", "Hide", &mark}};
  world.ActivatePending();
  Frame(1.0 / 60, [](engine::Input& in) { in.BackKey(); });
  EXPECT_FALSE(Shown(&mark));
  EXPECT_TRUE(Shown(&panel));  // the binding decides how it closes (a clip, say)
}

}  // namespace
}  // namespace screens_test
