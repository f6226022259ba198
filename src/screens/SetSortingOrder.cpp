/*
 * Finds the renderer by its type name and writes the field by name, once; a later change of
 * `sortingOrder` isn't passed on.
 */
#include "screens/SetSortingOrder.h"

#include "engine/core/Object.h"
#include "engine/data/FieldValue.h"

void SetSortingOrder::OnBecomeLive() {
  if (engine::Component* renderer = object().GetComponentByType("MeshRenderer"))
    engine::SetFieldValue(*renderer, "sortingOrder", sortingOrder);
}

void SetSortingOrder::Describe(engine::Describer<SetSortingOrder>& d) {
  d.Field("sortingOrder", &SetSortingOrder::sortingOrder);
}
