/*
 * Binds the inherited enter and exit events as `on` and `off`.
 */
#include "screens/PointerLongClick.h"

void PointerLongClick::Describe(engine::Describer<PointerLongClick>& d) {
  d.Field("on", &PointerLongClick::onPointerEnter).Field("off", &PointerLongClick::onPointerExit);
}
