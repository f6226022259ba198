#pragma once
#include <cstdint>

namespace engine {

class Component;

// What a component is to drawing and pointing: a walk over a thousand objects asks this of
// every component every frame, so each component keeps its answer (Unknown until first asked).
enum class ControlKind : uint8_t { Unknown, Other, Image, Text, Slider, Dropdown, Canvas, Camera, WorldShape, Particles };

// What the component's class makes it, worked out by its type. Walks ask KindOf (in
// engine/core/Component.h), which asks this once per component and keeps the answer.
ControlKind ClassifyControl(const Component& component);

}  // namespace engine
