#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SdlFonts;
class Text;

// Measures texts as the SDL renderer lays them out: what the layout check asks of a text.
class SdlTextMeasure {
 public:
  explicit SdlTextMeasure(const std::filesystem::path& assetRoot);
  ~SdlTextMeasure();

  // The block `shown` takes in canvas units, styled as `text` in a rect of `rect`, laid out at
  // `size` (the text's own size, or larger: every rich-text size grows alike).
  Vec2 operator()(const Text& text, Vec2 rect, const std::string& shown, float size);

 private:
  std::shared_ptr<SdlFonts> _fonts;
};

}  // namespace engine
