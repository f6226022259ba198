#include "engine/render/ControlKind.h"

#include <typeinfo>
#include <utility>
#include <vector>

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
ControlKind Classify(const Component& c) {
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

ControlKind KindOf(const Component& component) {
  // A few dozen component types at most: a short list searched by the address of the type's
  // descriptor. A type seen through two descriptors is only classified twice, never wrongly.
  static std::vector<std::pair<const std::type_info*, ControlKind>> known;
  const std::type_info* type = &typeid(component);
  for (const auto& [seen, kind] : known)
    if (seen == type) return kind;
  const ControlKind kind = Classify(component);
  known.emplace_back(type, kind);
  return kind;
}

}  // namespace engine
