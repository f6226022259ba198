// The message panel: shown at creation, the logo opens the configured address, closing hides it.
#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "screens/UIMessage.h"
#include "services/DeploymentSettings.h"
#include "services/WebPage.h"

namespace screens_test {
namespace {

// Stands in for the browser and keeps each address in call order, so a test can also tell that
// nothing was opened.
class RecordingWebPage final : public WebPage {
 public:
  std::vector<std::string> opened;
  void Open(const std::string& address) override { opened.push_back(address); }
};

class Message : public ScreensWorld {
 protected:
  Message() {
    world.SetService<WebPage>(&pages);
    world.SetService<DeploymentSettings>(&settings);
    panel = &Obj("Panel");
    // Hidden beforehand, so that a visible panel in the tests proves the component turned it on.
    panel->SetActive(false);
    message = &Obj("Message").AddComponent<UIMessage>();
    message->MessageGO = panel;
    // Runs last, once the services and MessageGO are in place for the component's start.
    world.ActivatePending();
  }
  RecordingWebPage pages;
  DeploymentSettings settings;
  engine::Object* panel = nullptr;
  UIMessage* message = nullptr;
};

TEST_F(Message, ShowsAtCreationAndHidesOnClose) {
  EXPECT_TRUE(Shown(panel));
  message->CloseMessage();
  EXPECT_FALSE(Shown(panel));
}

TEST_F(Message, TheLogoOpensTheConfiguredAddressOnly) {
  message->OnLogoClick();
  EXPECT_TRUE(pages.opened.empty());
  EXPECT_TRUE(log.Contains("logo: no address configured"));
  // The service was registered by pointer, so this later change reaches the next click without
  // rebuilding the component.
  settings.links.logo = "https://example.org/studio";
  message->OnLogoClick();
  EXPECT_EQ(pages.opened, std::vector<std::string>{"https://example.org/studio"});
}

}  // namespace
}  // namespace screens_test
