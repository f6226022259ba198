/*
 * Reloads the running scene by passing its own index back to the world.
 */
#include "progression/StartOver.h"

#include "engine/core/World.h"

void StartOver::Reload() { world().LoadScene(world().sceneIndex()); }

void StartOver::Describe(engine::Describer<StartOver>& d) { d.Operation("Reload", &StartOver::Reload); }
