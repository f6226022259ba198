/*
 * Trades the gem for a burst of its effect template when its trigger is entered; without a
 * template the gem stays.
 */
#include "minigames/ride/DownhillGem.h"

#include "engine/core/Object.h"
#include "engine/core/Pose.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"

void DownhillGem::OnTriggerEnter(engine::Object&) {
  if (!pickupEffect) return;
  engine::Object& gem = object();
  // The burst becomes the gem's sibling, not its child, so destroying the gem leaves it alone.
  engine::Object* parent = gem.parent() ? gem.parent() : &world().root();
  engine::Object& burst = world().Instantiate(*pickupEffect, *parent);
  engine::SetWorldPose(burst, engine::WorldPose(gem).position, {});
  burst.SetActive(true);
  if (auto* particles = burst.GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
  world().Destroy(gem);
}

void DownhillGem::Describe(engine::Describer<DownhillGem>& d) { d.Field("pickupEffect", &DownhillGem::pickupEffect); }
