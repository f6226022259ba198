/*
 * Shows the message as soon as the component goes live, then waits for its two bound operations:
 * one opens the configured logo address, the other hides the message and switches the free-look
 * component back on. A missing address, page service, camera or free-look component makes that
 * step do nothing, beyond a log line for the address.
 */
#include "screens/UIMessage.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/FieldValue.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/SceneControls.h"
#include "services/DeploymentSettings.h"
#include "services/WebPage.h"

namespace {

// The camera the view is drawn through: the first shown one in the tree.
engine::Camera* MainCamera(const engine::Object& under) {
  // Depth first, in child order: a hidden object rules out its whole subtree, while a disabled
  // camera does not stop the search below it.
  for (const auto& child : under.children()) {
    if (!child->activeInHierarchy()) continue;
    if (auto* camera = child->GetComponent<engine::Camera>(); camera && camera->enabled) return camera;
    if (engine::Camera* camera = MainCamera(*child)) return camera;
  }
  return nullptr;
}

}  // namespace

void UIMessage::OnBecomeLive() { controls::Show(MessageGO, true); }

void UIMessage::OnLogoClick() {
  const auto* settings = world().service<DeploymentSettings>();
  const std::string address = settings ? settings->links.logo : std::string();
  if (address.empty()) return world().log().Write("logo: no address configured (links.logo in settings.json)");
  if (auto* pages = world().service<WebPage>()) pages->Open(address);
}

void UIMessage::CloseMessage() {
  controls::Show(MessageGO, false);
  engine::Camera* camera = MainCamera(world().root());
  if (!camera) return;
  // Known here only by its type and its flag.
  if (engine::Component* look = camera->object().GetComponentByType("FreeCamMouseLook"))
    engine::SetFieldValue(*look, "active", true);
}

void UIMessage::Describe(engine::Describer<UIMessage>& d) {
  d.Field("MessageGO", &UIMessage::MessageGO)
      .Operation("OnLogoClick", &UIMessage::OnLogoClick)
      .Operation("CloseMessage", &UIMessage::CloseMessage);
}
