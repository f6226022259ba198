#pragma once
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

class Closable;

// The phone's back key (Escape in the window): closes the topmost shown panel marked Closable,
// the one drawn last; with none shown it does nothing.
class BackKey : public engine::Component {
 public:
  void OnFrame() override;
  // The panel the back key would close now, or null.
  Closable* Topmost() const;
  static void Describe(engine::Describer<BackKey>& d);
};
