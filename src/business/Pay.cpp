/*
 * Takes rubies out of the stored balance by adding the negated count, widened to 64 bits first so
 * that the lowest int negates too.
 */
#include "business/Pay.h"

#include "engine/core/World.h"
#include "state/Keys.h"

void Pay::Minus(int count) {
  auto& prefs = world().prefs();
  keys::rubies.Add(prefs, -static_cast<int64_t>(count));
}

void Pay::Describe(engine::Describer<Pay>& d) { d.Operation("Minus", &Pay::Minus); }
