#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/data/Binding.h"
#include "engine/data/Registry.h"

// Marks a panel that the back key closes (see BackKey): Close calls `onClose`, which plays the
// panel's own closing (its "hide" clip, say); with nothing bound it simply hides the panel.
class Closable : public engine::Component {
 public:
  engine::EventList onClose;

  void Close();
  static void Describe(engine::Describer<Closable>& d);
};

// Whether a panel is open under `root`: a shown object with an enabled Closable, for which
// `counts` (when given) says yes.
bool PanelShown(const engine::Object& root, const std::function<bool(const engine::Object&)>& counts = {});
