#pragma once
#include "engine/core/Error.h"

namespace engine {

// An asset that cannot be found or read; the message names the asset and where it was looked for.
class AssetError : public EngineError {
 public:
  using EngineError::EngineError;
};

}  // namespace engine
