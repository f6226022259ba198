#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Registry.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

enum class TextAlign { Left, Center, Right };

// A text control: plain text, or rich text with <b>, <i>, <color=#rrggbb> and <size=N> tags.
// Lines wrap at the width of the object's rect (none when the rect has no width) and the block
// is centred vertically on the object.
class Text : public Component {
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 48;
  Font* font = nullptr;  // null: the default font
  int alignment = static_cast<int>(TextAlign::Center);
  bool richText = false;
  bool raycastTarget = false;  // a text rarely takes the pointer; a label on a button lets it through
  bool wrap = true;
  float lineSpacing = 1;
  // One line, drawn smaller when it is longer (or taller) than the rect: for amounts that grow.
  bool shrinkToFit = false;
  // The longest text the game writes here, when that is longer than `text`: what the layout
  // check measures so that the control is known to hold it.
  std::string longest;

  TextAlign align() const;
  // The size asked for this text: its own, times the player's text size.
  float askedSize() const { return fontSize * sizeScale(); }

  // The player's text size for every text drawn: 1, or larger. A text drawn larger that no longer
  // fits its rect is fitted into it, never below its own size (engine::FitText).
  static void SetSizeScale(float scale);
  static float sizeScale();
  // The text as styled runs; parsed again only when `text` or `richText` changed.
  const std::vector<TextRun>& Runs() const;

  static void Describe(Describer<Text>& d);

 private:
  mutable std::vector<TextRun> _runs;
  mutable std::string _parsedText;
  mutable bool _parsedRich = false;
  mutable bool _parsed = false;
};

}  // namespace engine
