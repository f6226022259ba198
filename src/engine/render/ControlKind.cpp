#include "engine/render/ControlKind.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
ControlKind ClassifyType(const Component& c) {
  if (dynamic_cast<const Image*>(&c)) return ControlKind::Image;
  if (dynamic_cast<const Text*>(&c)) return ControlKind::Text;
  if (dynamic_cast<const Slider*>(&c)) return ControlKind::Slider;
  if (dynamic_cast<const Dropdown*>(&c)) return ControlKind::Dropdown;
  if (dynamic_cast<const Canvas*>(&c)) return ControlKind::Canvas;
  if (dynamic_cast<const Camera*>(&c)) return ControlKind::Camera;
  if (dynamic_cast<const WorldShape*>(&c)) return ControlKind::WorldShape;
  if (dynamic_cast<const ParticleSystem*>(&c)) return ControlKind::Particles;
  return ControlKind::Other;
}
}  // namespace

// The kind follows from the class alone, so each class is worked out once (per thread): a scene
// that makes copies of a prefab would otherwise test each new component against every kind. By
// the address of the type's descriptor; a type seen through two is only worked out twice.
ControlKind ClassifyControl(const Component& c) {
  thread_local std::unordered_map<const std::type_info*, ControlKind> byType;
  auto [at, fresh] = byType.try_emplace(&typeid(c), ControlKind::Unknown);
  if (fresh) at->second = ClassifyType(c);
  return at->second;
}

}  // namespace engine
