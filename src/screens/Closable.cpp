/*
 * Closes a panel through its bound actions or, when there are none, by deactivating its object.
 */
#include "screens/Closable.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

void Closable::Close() {
  if (onClose.empty()) return object().SetActive(false);
  engine::InvokeAll(onClose, world());
}

void Closable::Describe(engine::Describer<Closable>& d) {
  d.Field("onClose", &Closable::onClose).Operation("Close", &Closable::Close);
}
