#pragma once
#include "engine/core/Error.h"
#include "engine/core/PrintableText.h"

namespace engine {

// A scene or template that cannot be built. One message names the file, the object path and
// the field: `assets/scenes/main.json: object "Page1/N3/Bubble", component Text, field
// "fontSize": expected number, found a text ("big")`. Always one printable line, whatever
// bytes the names in it hold.
class SceneError : public EngineError {
 public:
  explicit SceneError(const std::string& message) : EngineError(PrintableText(message)) {}
};

}  // namespace engine
