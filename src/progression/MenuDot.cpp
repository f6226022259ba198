/*
 * Drives the dot by polling: a task started when the component becomes live runs the same test
 * over and over and shows or hides the dot by its result.
 */
#include "progression/MenuDot.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "progression/MissionBoard.h"
#include "state/Keys.h"

bool MenuDot::Waiting() const {
  const auto& prefs = world().prefs();
  for (int kind = 1; kind <= keys::chestKinds; ++kind)
    if (keys::Chest(kind).Get(prefs) > 0) return true;
  // With no board set, only the chests can light the dot.
  return board && board->AnyClaimable();
}

void MenuDot::OnBecomeLive() { StartTask("Look", Look()); }

engine::Task MenuDot::Look() {
  for (;;) {
    controls::Show(dot, Waiting());
    co_await engine::Wait(kLookSeconds);
  }
}

void MenuDot::Describe(engine::Describer<MenuDot>& d) { d.Field("dot", &MenuDot::dot).Field("board", &MenuDot::board); }
