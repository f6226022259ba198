/*
 * Exposes the four pointer event lists by name; UiSystem invokes them through pointers to these
 * same members.
 */
#include "engine/ui/PointerEvents.h"

namespace engine {

void PointerEvents::Describe(Describer<PointerEvents>& d) {
  d.Field("onPointerEnter", &PointerEvents::onPointerEnter)
      .Field("onPointerExit", &PointerEvents::onPointerExit)
      .Field("onPointerDown", &PointerEvents::onPointerDown)
      .Field("onPointerUp", &PointerEvents::onPointerUp);
}

}  // namespace engine
