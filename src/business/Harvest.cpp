/*
 * Starts the clip "hide" on each bound animation in list order and waits for none.
 */
#include "business/Harvest.h"

#include "engine/anim/Animation.h"
#include "engine/ui/SceneControls.h"

void Harvest::Check() {
  for (engine::Animation* animation : anim) controls::Play(animation, "hide");
}

void Harvest::Describe(engine::Describer<Harvest>& d) {
  d.Field("anim", &Harvest::anim).Operation("Check", &Harvest::Check);
}
