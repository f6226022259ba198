/*
 * Keeps the panel's membership of OpenPanels in step with its being shown, and closes it on
 * request.
 */
#include "screens/Closable.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "screens/OpenPanels.h"

void Closable::Close() {
  // With events bound the object isn't deactivated here, so they must do the hiding.
  if (onClose.empty()) return object().SetActive(false);
  engine::InvokeAll(onClose, world());
}

void Closable::OnShow() { OpenPanels::Join(*this); }

void Closable::OnHide() { OpenPanels::Leave(*this); }

void Closable::OnDestroy() { OpenPanels::Leave(*this); }

void Closable::Describe(engine::Describer<Closable>& d) {
  d.Field("onClose", &Closable::onClose).Operation("Close", &Closable::Close);
}
