#include "screens/OpenPanels.h"

#include "ScreensWorld.h"
#include "engine/core/Object.h"
#include "screens/Closable.h"

namespace screens_test {
namespace {

// A panel counts as open exactly while its object is shown and its Closable enabled: shown with
// its parent, hidden with it, and gone with it (the asan preset reports a look at a panel that
// went).
class OpenPanelsTest : public ScreensWorld {
 protected:
  OpenPanelsTest() {
    screen = &Obj("Screen");
    panel = &Obj("Panel", screen);
    closable = &panel->AddComponent<Closable>();
    panel->SetActive(false);
    world.ActivatePending();
    Frame();
  }
  engine::Object* screen = nullptr;
  engine::Object* panel = nullptr;
  Closable* closable = nullptr;
};

TEST_F(OpenPanelsTest, APanelIsOpenWhileShownAndEnabled) {
  EXPECT_FALSE(OpenPanels::Any(world)) << "never shown";
  panel->SetActive(true);
  EXPECT_TRUE(OpenPanels::Any(world));
  screen->SetActive(false);
  EXPECT_FALSE(OpenPanels::Any(world)) << "hidden with its parent";
  screen->SetActive(true);
  EXPECT_TRUE(OpenPanels::Any(world)) << "shown again with it";
  closable->enabled = false;
  EXPECT_FALSE(OpenPanels::Any(world)) << "a disabled Closable is no panel";
  closable->enabled = true;
  closable->Close();
  EXPECT_FALSE(OpenPanels::Any(world)) << "closed";
}

TEST_F(OpenPanelsTest, AskingCanLeaveSomePanelsOutAndAPanelThatWentIsNoLongerOpen) {
  panel->SetActive(true);
  const auto notThisOne = [&](const engine::Object& open) { return &open != panel; };
  EXPECT_FALSE(OpenPanels::Any(world, notThisOne));
  engine::Object& other = Obj("Other");
  other.AddComponent<Closable>();
  world.ActivatePending();
  EXPECT_TRUE(OpenPanels::Any(world, notThisOne));
  world.DestroyNow(*screen);
  Frame();
  EXPECT_TRUE(OpenPanels::Any(world));
  world.DestroyNow(other);
  Frame();
  EXPECT_FALSE(OpenPanels::Any(world));
}

}  // namespace
}  // namespace screens_test
