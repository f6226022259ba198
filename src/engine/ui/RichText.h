#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text in one style. Parsed runs leave `color` and `size` unset where the text
// uses the control's own; runs in a draw list have both filled in.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;
  float size = 0;  // canvas units; 0 = the control's size

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits marked-up text into runs: <b>, <i>, <color=#rrggbb[aa]> or <color=name>, <size=N>,
// each closed by its </tag>. A tag that is not understood, or a closing tag with nothing open,
// stays in the text as written, so a stray "<" never swallows a message. Tags left open run
// to the end.
std::vector<TextRun> ParseRichText(std::string_view text);

// A control's text as runs: parsed as above when `rich`, else one plain run (none when empty).
std::vector<TextRun> TextRuns(std::string_view text, bool rich);
// The same written over `out`: the runs it holds keep their strings' room.
void TextRuns(std::string_view text, bool rich, std::vector<TextRun>& out);

// "#rrggbb", "#rrggbbaa" or a common colour name ("red", "white", ...).
std::optional<Color> ParseColorName(std::string_view text);

}  // namespace engine
