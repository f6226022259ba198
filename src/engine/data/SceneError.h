#pragma once
#include "engine/core/Error.h"

namespace engine {

// A scene or template that cannot be built. One message names the file, the object path and
// the field: `assets/scenes/main.json: object "Page1/N3/Bubble", component Text, field
// "fontSize": expected number, found a text ("big")`.
class SceneError : public EngineError {
 public:
  using EngineError::EngineError;
};

}  // namespace engine
