/*
 * Turns the styled runs of a text item into lines of positioned pieces, then either reports the
 * size they take or draws them into a new surface. Measuring and drawing go through the same
 * LayOut, so both see the same line breaks and sizes. LayOut picks a font for each run, cuts its
 * text into words, spaces and line breaks, and feeds them in order to a Layout, whose Finish must
 * come last because line widths and heights are only known then. The result sits in one block per
 * thread, overwritten by the next layout on that thread.
 */
#include "engine/backends/SdlTextBlock.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backends/SdlColor.h"
#include "engine/backends/SdlFonts.h"

namespace engine {

namespace {

// A stretch of one run's text on one line. `run` indexes the span given to LayOut, so drawing must
// use that same span; `x` counts pixels from the line's left end, before alignment.
struct Segment {
  size_t run;
  TTF_Font* font;
  std::string text;
  int x = 0, width = 0;
};

// `ascent` is the distance from the line's top to the baseline its segments share.
struct Line {
  std::vector<Segment> segments;
  int width = 0, ascent = 0, height = 0;
};

// Text that is empty or cannot be measured counts as 0 pixels wide.
int Width(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Lays a block out into `lines`, which keep their storage from one block to the next: one
// line, the most texts have, then takes no allocation.
class Layout {
 public:
  Layout(int wrapWidth, float lineSpacing, TTF_Font* baseFont, std::vector<Line>& lines)
      : _wrapWidth(wrapWidth), _lineSpacing(lineSpacing), _baseFont(baseFont), _lines(lines) {
    // The first line survives the resize with its old contents, so it is emptied by hand; Measure
    // only ever raises a width, so a stale one would stick.
    _lines.resize(1);
    Line& first = _lines.front();
    first.segments.clear();
    first.width = first.ascent = first.height = 0;
  }

  void AddWord(size_t run, TTF_Font* font, const std::string& word) {
    if (word.empty()) return;
    Line& line = _lines.back();
    const int w = Width(font, word);
    // A word too wide for the whole line still goes on an empty one and sticks out. With a wrap
    // width of 100, a 30 pixel word at 80 would end at 110, so it starts a new line.
    if (_wrapWidth > 0 && !line.segments.empty() && _x + w > _wrapWidth) {
      NewLine();
    }
    // NewLine may move the lines in memory, so `line` must not be used from here on.
    Append(run, font, word, w);
  }

  void AddSpace(size_t run, TTF_Font* font, const std::string& spaces) {
    if (_lines.back().segments.empty() && _lines.size() > 1 && _wrapped) return;  // no space leads a wrapped line
    Append(run, font, spaces);
  }

  void Break() {
    NewLine();
    _wrapped = false;
  }

  void Finish() {
    for (Line& line : _lines) Measure(line);
  }

 private:
  // `width`: the text's own, when it is known already.
  void Append(size_t run, TTF_Font* font, const std::string& text, int width = -1) {
    Line& line = _lines.back();
    // One run has one font, so text following in the same run can join its last segment.
    if (!line.segments.empty() && line.segments.back().run == run) {
      Segment& last = line.segments.back();
      last.text += text;
      last.width = Width(font, last.text);  // measured whole, so kerning across the join counts
      _x = last.x + last.width;
      return;
    }
    Segment& added = line.segments.emplace_back(Segment{run, font, text, _x, 0});
    added.width = width >= 0 ? width : Width(font, text);
    _x += added.width;
  }

  void NewLine() {
    TrimTrailingSpace(_lines.back());
    _lines.emplace_back();
    _x = 0;
    _wrapped = true;
  }

  // Drops spaces at the end of a finished line, through several segments if need be, so that they
  // don't shift centred or right-aligned text.
  static void TrimTrailingSpace(Line& line) {
    while (!line.segments.empty()) {
      Segment& last = line.segments.back();
      const size_t end = last.text.find_last_not_of(' ');
      if (end == std::string::npos) {
        line.segments.pop_back();
        continue;
      }
      if (end + 1 < last.text.size()) {
        last.text.resize(end + 1);
        last.width = Width(last.font, last.text);
      }
      break;
    }
  }

  void Measure(Line& line) const {
    int ascent = 0, descent = 0, skip = 0;
    for (const Segment& s : line.segments) {
      ascent = std::max(ascent, TTF_FontAscent(s.font));
      // SDL_ttf gives the descent as a negative number, hence the sign.
      descent = std::max(descent, -TTF_FontDescent(s.font));
      skip = std::max(skip, TTF_FontLineSkip(s.font));
      line.width = std::max(line.width, s.x + s.width);
    }
    // An empty line has no font of its own, so it takes its height from the item's.
    if (line.segments.empty() && _baseFont) {
      ascent = TTF_FontAscent(_baseFont);
      skip = TTF_FontLineSkip(_baseFont);
    }
    line.ascent = ascent;
    // With a skip of 30, an ascent of 24, a descent of 8 and a spacing of 1.5, the line is 32 *
    // 1.5 = 48 pixels high.
    line.height =
        std::max(static_cast<int>(std::lround(static_cast<float>(std::max(skip, ascent + descent)) * _lineSpacing)), 1);
  }

  int _wrapWidth;
  float _lineSpacing;
  TTF_Font* _baseFont;
  std::vector<Line>& _lines;
  int _x = 0;
  bool _wrapped = false;
};

}  // namespace

// A run without a colour counts as opaque; no runs at all give 0.
float StrongestAlpha(std::span<const TextRun> runs) {
  float alpha = 0;
  for (const TextRun& run : runs) alpha = std::max(alpha, run.color ? run.color->a : 1.0f);
  return alpha;
}

namespace {

struct Block {
  std::vector<Line> lines;
  int width = 0, height = 0;
  std::string piece;  // the word or spaces being added
};

// The block of the text being laid out: kept, with its storage, for the next (a text is laid
// out again whenever it changes, a pop's counter at every size it grows through).
thread_local Block laidOut;

// The returned block holds until the next call on this thread. Without a base font it has no lines
// and no size.
const Block& LayOut(SdlFonts& fonts, const DrawItem& item, std::span<const TextRun> runs, float pixelsPerUnit) {
  Block& block = laidOut;
  block.width = block.height = 0;
  const std::string& path = fonts.PathOf(item.font);
  TTF_Font* baseFont = fonts.Get(path, static_cast<int>(std::lround(item.fontSize * pixelsPerUnit)), false, false);
  if (!baseFont) {
    block.lines.clear();
    return block;
  }
  const int rectWidth = static_cast<int>(std::lround(item.size.x * pixelsPerUnit));
  Layout layout(item.wrap ? rectWidth : 0, item.lineSpacing, baseFont, block.lines);

  for (size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    const int px = static_cast<int>(std::lround(run.size * pixelsPerUnit));
    TTF_Font* font = px >= 1 ? fonts.Get(path, px, run.bold, run.italic) : nullptr;
    // A run that rounds to less than a pixel, or has no font, is left out together with its line
    // breaks.
    if (!font) continue;
    const std::string& text = run.text;
    size_t at = 0;
    while (at < text.size()) {
      const char c = text[at];
      if (c == '\n') {
        layout.Break();
        ++at;
        continue;
      }
      // Takes the longest stretch of only spaces or only other characters: "a  b" gives "a", two
      // spaces, "b". Both separators are single ASCII bytes, so no UTF-8 character is split.
      const bool space = c == ' ';
      size_t end = at;
      while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space) ++end;
      std::string& piece = block.piece;
      piece.assign(text, at, end - at);
      if (space) {
        layout.AddSpace(r, font, piece);
      } else {
        layout.AddWord(r, font, piece);
      }
      at = end;
    }
  }
  layout.Finish();
  // At least as wide as the rect, and wider when a line sticks out, so the offsets that align
  // lines are never negative.
  block.width = std::max(rectWidth, 0);
  for (const Line& line : block.lines) {
    block.width = std::max(block.width, line.width);
    block.height += line.height;
  }
  return block;
}

}  // namespace

Vec2 MeasureTextBlock(SdlFonts& fonts, const DrawItem& item, std::span<const TextRun> runs, float pixelsPerUnit) {
  const Block& block = LayOut(fonts, item, runs, pixelsPerUnit);
  return {static_cast<float>(block.width) / pixelsPerUnit, static_cast<float>(block.height) / pixelsPerUnit};
}

SDL_Surface* RenderTextBlock(SdlFonts& fonts, const DrawItem& item, std::span<const TextRun> runs, float pixelsPerUnit,
                             float alpha) {
  const Block& laid = LayOut(fonts, item, runs, pixelsPerUnit);
  const std::vector<Line>& lines = laid.lines;
  const int blockWidth = laid.width, blockHeight = laid.height;
  if (blockWidth <= 0 || blockHeight <= 0) return nullptr;

  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  SDL_FillRect(block, nullptr, 0);
  int top = 0;
  for (const Line& line : lines) {
    int left = 0;
    if (item.alignment == TextAlign::Center) left = (blockWidth - line.width) / 2;
    if (item.alignment == TextAlign::Right) left = blockWidth - line.width;
    for (const Segment& segment : line.segments) {
      if (segment.text.find_first_not_of(' ') == std::string::npos) continue;
      const TextRun& run = runs[segment.run];
      SDL_Surface* glyphs =
          TTF_RenderUTF8_Blended(segment.font, segment.text.c_str(), ToSdl(run.color.value_or(item.color), alpha));
      if (!glyphs) continue;
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);  // the segments do not overlap: copy, not blend
      // Puts smaller text on the shared baseline: with a line ascent of 40 and a font ascent of
      // 25, it starts 15 pixels below the line's top.
      SDL_Rect to{left + segment.x, top + line.ascent - TTF_FontAscent(segment.font), glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, block, &to);
      SDL_FreeSurface(glyphs);
    }
    top += line.height;
  }
  return block;
}

}  // namespace engine
