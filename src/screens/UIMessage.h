#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// A message panel with the studio's logo: shown when it is created; the logo opens the address
// of links.logo in settings.json in the system's browser; closing it lets the free-look camera
// (if the main camera has one) follow the pointer again.
class UIMessage : public engine::Component {
 public:
  engine::Object* MessageGO = nullptr;  // NOLINT(readability-identifier-naming): the scenes name it so

  void OnLogoClick();
  void CloseMessage();

  void OnBecomeLive() override;
  static void Describe(engine::Describer<UIMessage>& d);
};
