#pragma once
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class ParticleSystem;
class WorldShape;

// Puts the 3D shapes seen through `camera` at the front of `out.items` (under everything else),
// farthest first, in canvas units: boxes as their visible faces, spheres as discs, capsules as
// their outline, quads with their pictures, world particles as discs. Shapes behind the camera's
// near plane, and those wholly off the canvas, are left out.
void AddWorldView(const Camera& camera, std::span<const WorldShape* const> shapes,
                  std::span<const ParticleSystem* const> particles, DrawList& out);

}  // namespace engine
