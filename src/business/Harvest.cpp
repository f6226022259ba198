/*
 * Starts the clips in list order within a single call; an empty list does nothing.
 */
#include "business/Harvest.h"

#include "business/SceneControls.h"
#include "engine/anim/Animation.h"

void Harvest::Check() {
  for (engine::Animation* animation : anim) controls::Play(animation, "hide");
}

void Harvest::Describe(engine::Describer<Harvest>& d) {
  d.Field("anim", &Harvest::anim).Operation("Check", &Harvest::Check);
}
