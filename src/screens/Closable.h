#pragma once
#include "engine/core/Component.h"
#include "engine/data/Binding.h"
#include "engine/data/Registry.h"

// Marks a panel that the back key closes (see BackKey): Close calls `onClose`, which plays the
// panel's own closing (its "hide" clip, say); with nothing bound it simply hides the panel.
class Closable : public engine::Component {
 public:
  engine::EventList onClose;

  void Close();

  // While its object is shown the panel is among the world's OpenPanels.
  void OnShow() override;
  void OnHide() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<Closable>& d);
};
