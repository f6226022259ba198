#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The desktop store's confirmation (LocalStore): names the product and its price and says that
// no money is charged. Keep its object shown; it shows and hides `panel` itself.
class PurchaseDialog : public engine::Component {
 public:
  engine::Object* panel = nullptr;
  engine::Text* message = nullptr;

  void Confirm();
  void Cancel();

  void OnFrame() override;
  static void Describe(engine::Describer<PurchaseDialog>& d);
};
