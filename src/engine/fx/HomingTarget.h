#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/CanvasSpace.h"

namespace engine {

class Object;
class World;

// Where an emitter's particles are to arrive: its target object's position, read again each
// frame, in the particles' own units. For canvas particles that is where the target is drawn
// at that frame (a fixed header seen from a card in a scrolling page), taken back into the
// emitter's placement. The target is held by its id, so a target destroyed meanwhile is found
// gone rather than read.
class HomingTarget {
 public:
  enum class Found { yes, hidden, gone };

  // `target` is the emitter's field as it stands now; it is taken again only when it changes.
  Found Locate(const Object* target, const Object& emitter, bool worldSpace, Vec3& out);
  // The camera is looked for in the tree at the next Locate that needs one and has none: once a
  // play, not every frame.
  void LookForCamera() { _lookForCamera = true; }
  // The target's path as it was when the emitter took it, for the log.
  const std::string& path() const { return _path; }

 private:
  void Take(const Object* target);
  View CurrentView(World& world);

  const Object* _taken = nullptr;
  uint64_t _id = 0;
  std::string _path;
  uint64_t _cameraId = 0;
  bool _lookForCamera = true;
  Vec3 _last;  // the last position found, kept while the emitter is shrunk to nothing
};

}  // namespace engine
