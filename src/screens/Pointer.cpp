/*
 * Binds the inherited enter event under the name `pointer`.
 */
#include "screens/Pointer.h"

void Pointer::Describe(engine::Describer<Pointer>& d) { d.Field("pointer", &Pointer::onPointerEnter); }
