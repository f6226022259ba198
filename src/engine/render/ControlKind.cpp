#include "engine/render/ControlKind.h"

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
  if (component._controlKind == ControlKind::Unknown) component._controlKind = Classify(component);
  return component._controlKind;
}

}  // namespace engine
