/*
 * Binds the inherited onPointerEnter to data under the name `pointer`.
 */
#include "screens/PointerEnter.h"

void PointerEnter::Describe(engine::Describer<PointerEnter>& d) { d.Field("pointer", &PointerEnter::onPointerEnter); }
