/*
 * Exposes the two canvas settings to scene data by name.
 */
#include "engine/ui/Canvas.h"

namespace engine {

void Canvas::Describe(Describer<Canvas>& d) {
  d.Field("screenSpace", &Canvas::screenSpace).Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
