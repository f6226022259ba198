/*
 * Holds the text size scale shared by every text, the reading of the stored alignment number, and
 * the cached parse into styled runs.
 */
#include "engine/ui/Text.h"

#include "engine/render/Sprite.h"

namespace engine {

namespace {
float gSizeScale = 1;
}  // namespace

// Zero, a negative number or NaN falls back to 1.
void Text::SetSizeScale(float scale) { gSizeScale = scale > 0 ? scale : 1; }

float Text::sizeScale() { return gSizeScale; }

TextAlign Text::align() const {
  switch (alignment) {
    case static_cast<int>(TextAlign::Left):
      return TextAlign::Left;
    case static_cast<int>(TextAlign::Right):
      return TextAlign::Right;
    // A number outside the enum, such as 7, reads as centred.
    default:
      return TextAlign::Center;
  }
}

const std::vector<TextRun>& Text::Runs() const {
  // The list returned is the member itself, so a call after a change rewrites what earlier callers
  // still refer to.
  if (_parsed && _parsedRich == richText && _parsedText == text) return _runs;
  _parsed = true;
  _parsedRich = richText;
  _parsedText = text;
  TextRuns(text, richText, _runs);
  return _runs;
}

void Text::Describe(Describer<Text>& d) {
  d.Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize)
      .Field("font", &Text::font)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("shrinkToFit", &Text::shrinkToFit)
      .Field("longest", &Text::longest);
}

}  // namespace engine
