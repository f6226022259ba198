#include "engine/backends/SdlTextMeasure.h"

#include <algorithm>
#include <vector>

#include "engine/backends/SdlFonts.h"
#include "engine/backends/SdlTextBlock.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

SdlTextMeasure::SdlTextMeasure(const std::filesystem::path& assetRoot)
    : _fonts(std::make_shared<SdlFonts>(assetRoot, nullptr)) {}

SdlTextMeasure::~SdlTextMeasure() = default;

Vec2 SdlTextMeasure::operator()(const Text& text, Vec2 rect, const std::string& shown, float size) {
  DrawItem item;
  item.kind = DrawKind::Text;
  item.size = rect;
  item.font = text.font;
  item.fontSize = size;
  item.alignment = text.align();
  item.wrap = text.wrap && !text.shrinkToFit;
  item.lineSpacing = text.lineSpacing;
  std::vector<TextRun> runs = TextRuns(shown, text.richText);
  const float ratio = text.fontSize > 0 ? size / text.fontSize : 1;
  for (TextRun& run : runs) run.size = run.size > 0 ? run.size * ratio : size;
  // Laid out at some 48 pixels a line whatever the units, so that a tile's text in board units
  // is measured as finely as a label's.
  const float pixelsPerUnit = size > 0 ? std::max(1.0f, 48 / size) : 1;
  return MeasureTextBlock(*_fonts, item, runs, pixelsPerUnit);
}

}  // namespace engine
