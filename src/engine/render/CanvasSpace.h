#pragma once
#include <cmath>
#include <numbers>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

// The portrait canvas every position is given in: 1080 x 1920, y growing upwards, origin at
// the bottom-left of the screen. Scene positions have their origin at the canvas centre.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

// Where an object stands in the scene: its transform composed up the tree (2D, rotation about z
// in degrees, scale applied before rotation, as Object::WorldPosition does).
struct Placement {
  Vec2 position;
  Vec2 scale{1, 1};
  float rotation = 0;
  float cos = 1, sin = 0;  // of `rotation`, kept so that each child does not recompute them

  Vec2 ToWorld(Vec2 local) const {
    const Vec2 s{local.x * scale.x, local.y * scale.y};
    return {position.x + s.x * cos - s.y * sin, position.y + s.x * sin + s.y * cos};
  }
  // Back into the object's own units; a zero scale maps everything far away.
  Vec2 ToLocal(Vec2 world) const;
  // Inline: the walks work it out for every object they visit.
  Placement Child(const Object& child) const {
    Placement out;
    out.position = ToWorld({child.position.x, child.position.y});
    out.scale = {scale.x * child.scale.x, scale.y * child.scale.y};
    out.rotation = rotation + child.rotation.z;
    if (child.rotation.z == 0) {
      out.cos = cos;
      out.sin = sin;
    } else {
      out.Turn();
    }
    return out;
  }

 private:
  void Turn();  // cos and sin of `rotation` worked out again
};

Placement PlacementOf(const Object& object);

// Which canvas an object is drawn in: fixed to the screen or moving with the camera, and the
// sorting order of its canvas.
struct Space {
  bool screenSpace = false;
  int layer = 0;
};

// The nearest enabled Canvas at or above the object decides.
Space SpaceOf(const Object& object);

// The active camera's view, mapping scene units to canvas units.
struct View {
  Vec2 camera;
  float zoom = 1;

  static View Of(const Camera* camera, Vec2 cameraPosition);
  float Scale(bool screenSpace) const { return screenSpace ? 1.0f : zoom; }
  Vec2 ToCanvas(Vec2 world, bool screenSpace) const {
    const Vec2 centre{kCanvasWidth / 2, kCanvasHeight / 2};
    if (screenSpace) return world + centre;
    return (world - camera) * zoom + centre;
  }
  Vec2 ToWorld(Vec2 canvas, bool screenSpace) const {
    const Vec2 centre{kCanvasWidth / 2, kCanvasHeight / 2};
    if (screenSpace) return canvas - centre;
    const float z = zoom == 0 ? 1.0f : zoom;
    return (canvas - centre) * (1.0f / z) + camera;
  }
};

}  // namespace engine
