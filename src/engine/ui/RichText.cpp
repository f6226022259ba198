/*
 * Turns marked-up text into styled runs in a single pass. ParseInto cuts the text at complete tags
 * and hands the pieces to a RunBuilder, whose Tag changes the current style and whose Add writes
 * text in that style. The builder writes over the caller's vector, so Finish must come last to
 * drop what remains of a longer earlier result. Plain text skips the parser and goes through the
 * same builder as one run.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/data/HexColor.h"

namespace engine {

namespace {

struct Named {
  std::string_view name;
  Color color;
};
constexpr std::array kNamedColors{
    Named{"black", {0, 0, 0, 1}},
    Named{"white", {1, 1, 1, 1}},
    Named{"red", {1, 0, 0, 1}},
    Named{"green", {0, 0.5f, 0, 1}},
    Named{"lime", {0, 1, 0, 1}},
    Named{"blue", {0, 0, 1, 1}},
    Named{"yellow", {1, 0.92f, 0.016f, 1}},
    Named{"orange", {1, 0.65f, 0, 1}},
    Named{"grey", {0.5f, 0.5f, 0.5f, 1}},
    Named{"gray", {0.5f, 0.5f, 0.5f, 1}},
    Named{"cyan", {0, 1, 1, 1}},
    Named{"magenta", {1, 0, 1, 1}},
    Named{"purple", {0.5f, 0, 0.5f, 1}},
    Named{"brown", {0.65f, 0.16f, 0.16f, 1}},
};

std::string_view Unquote(std::string_view v) {
  // Both ends must carry the same quote; the length test keeps a lone quote from matching itself.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> ParseSize(std::string_view v) {
  v = Unquote(v);
  float value = 0;
  auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
  // The number must fill the whole value, so "12px" is refused, and 0 is too because a run's size
  // 0 stands for the control's own.
  if (error != std::errc() || end != v.data() + v.size() || value <= 0) return std::nullopt;
  return value;
}

// Builds runs while the style changes; adjacent text in one style stays in one run. Writes over
// the runs `out` already holds, so that their strings keep their room.
class RunBuilder {
 public:
  explicit RunBuilder(std::vector<TextRun>& out) : _runs(out) {}

  void Add(std::string_view text) {
    if (text.empty()) return;
    const TextRun style = Current();
    // Also joins a refused tag, added as plain text, to the text before it.
    if (_used > 0 && SameStyle(_runs[_used - 1], style)) {
      _runs[_used - 1].text += text;
      return;
    }
    if (_used == _runs.size()) _runs.emplace_back();
    // An old run may lie here, so every style field is overwritten, the unset ones included.
    TextRun& run = _runs[_used++];
    run.text.assign(text);
    run.bold = style.bold;
    run.italic = style.italic;
    run.color = style.color;
    run.size = style.size;
  }

  // Returns false when the tag is not one we read; the caller then keeps it as text.
  bool Tag(std::string_view tag) {
    // Bold is a count, not a flag: opened twice and closed once, it still holds.
    if (tag == "b") return ++_bold, true;
    if (tag == "i") return ++_italic, true;
    // With nothing open this is false and the count stays at 0, so the closing tag is kept as
    // text.
    if (tag == "/b") return _bold > 0 && (--_bold, true);
    if (tag == "/i") return _italic > 0 && (--_italic, true);
    if (tag == "/color") return Pop(_colors);
    if (tag == "/size") return Pop(_sizes);
    if (tag.starts_with("color=")) {
      auto color = ParseColorName(Unquote(tag.substr(6)));
      if (!color) return false;
      _colors.push_back(*color);
      return true;
    }
    if (tag.starts_with("size=")) {
      auto size = ParseSize(tag.substr(5));
      if (!size) return false;
      _sizes.push_back(*size);
      return true;
    }
    return false;
  }

  // Drops the runs of a longer text that were not written over.
  void Finish() { _runs.erase(_runs.begin() + static_cast<std::ptrdiff_t>(_used), _runs.end()); }

 private:
  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }
  TextRun Current() const {
    TextRun run;
    run.bold = _bold > 0;
    run.italic = _italic > 0;
    if (!_colors.empty()) run.color = _colors.back();
    if (!_sizes.empty()) run.size = _sizes.back();
    return run;
  }
  static bool SameStyle(const TextRun& a, const TextRun& b) {
    return a.bold == b.bold && a.italic == b.italic && a.color == b.color && a.size == b.size;
  }

  std::vector<TextRun>& _runs;
  // Runs before this index are written; those from it on are left from an earlier text.
  size_t _used = 0;
  int _bold = 0, _italic = 0;
  // Innermost last, so closing one brings back the colour or size around it.
  std::vector<Color> _colors;
  std::vector<float> _sizes;
};

void ParseInto(std::string_view text, RunBuilder& builder) {
  size_t start = 0;  // beginning of the text not yet added
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const size_t close = text.find('>', at + 1);
    // An unclosed tag ends the search; the rest is added as plain text below.
    if (close == std::string_view::npos) break;
    // A "<" inside the would-be tag starts over from there ("a < b <b>c</b>").
    const size_t inner = text.find('<', at + 1);
    if (inner != std::string_view::npos && inner < close) {
      at = inner;
      continue;
    }
    // Text before the tag is added first, while its own style still holds.
    builder.Add(text.substr(start, at - start));
    if (!builder.Tag(text.substr(at + 1, close - at - 1))) builder.Add(text.substr(at, close + 1 - at));
    start = at = close + 1;
  }
  builder.Add(text.substr(start));
}

}  // namespace

std::optional<Color> ParseColorName(std::string_view text) {
  if (text.starts_with('#')) return ParseHexColor(text);
  for (const auto& named : kNamedColors)
    if (named.name == text) return named.color;
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text) { return TextRuns(text, true); }

void TextRuns(std::string_view text, bool rich, std::vector<TextRun>& out) {
  RunBuilder builder(out);
  if (rich)
    ParseInto(text, builder);
  else
    builder.Add(text);
  builder.Finish();
}

std::vector<TextRun> TextRuns(std::string_view text, bool rich) {
  std::vector<TextRun> runs;
  TextRuns(text, rich, runs);
  return runs;
}

}  // namespace engine
