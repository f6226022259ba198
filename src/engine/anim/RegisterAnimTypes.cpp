/*
 * Enters two types, Animation and Animator, in the caller's registry, each under its own class
 * name.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/data/Registry.h"

namespace engine {

void RegisterAnimTypes(Registry& registry) {
  registry.Register<Animation>("Animation");
  registry.Register<Animator>("Animator");
}

}  // namespace engine
