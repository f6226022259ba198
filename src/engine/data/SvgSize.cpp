#include "engine/data/SvgSize.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/data/AssetError.h"

namespace engine {

namespace {

// The root element is all we need, and it comes first: a few kilobytes cover any prologue.
constexpr std::streamsize kHeadBytes = 4096;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The quoted value of attribute `name` in the root element: the first place where a blank is
// followed by the name, blanks, '=', blanks and a quoted text (either quote).
std::optional<std::string> Attribute(std::string_view element, std::string_view name) {
  for (size_t at = element.find(name, 1); at != std::string_view::npos; at = element.find(name, at + 1)) {
    if (!IsSpace(element[at - 1])) continue;
    size_t next = at + name.size();
    while (next < element.size() && IsSpace(element[next])) ++next;
    if (next >= element.size() || element[next] != '=') continue;
    ++next;
    while (next < element.size() && IsSpace(element[next])) ++next;
    if (next >= element.size() || (element[next] != '"' && element[next] != '\'')) continue;
    const size_t end = element.find_first_of("\"'", next + 1);
    if (end == std::string_view::npos) continue;
    return std::string(element.substr(next + 1, end - next - 1));
  }
  return std::nullopt;
}

// "32", "32px" or "32.5"; units other than pixels are not sizes we can draw by.
std::optional<double> Length(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  double value = 0;
  std::string unit;
  if (!(in >> value) || value <= 0) return std::nullopt;
  in >> unit;
  // "100%" or "10mm" counts as no size, which sends the caller to the viewBox.
  if (!unit.empty() && unit != "px") return std::nullopt;
  return value;
}

}  // namespace

PngSize ReadSvgSize(const std::filesystem::path& file, const std::string& shown) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(fmt::format("cannot read {}", shown));
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), kHeadBytes);
  // A short file ends the read early, and gcount tells how much arrived. Cutting there drops the
  // zero padding.
  head.resize(static_cast<size_t>(in.gcount()));
  const size_t start = head.find("<svg");
  // A missing tag passes its npos on to `end`, so the one test below covers both a missing tag and
  // an unclosed one.
  const size_t end = start == std::string::npos ? start : head.find('>', start);
  if (end == std::string::npos) throw AssetError(fmt::format("{} is not an SVG picture", shown));
  const std::string root = head.substr(start, end - start);

  std::optional<double> width = Length(Attribute(root, "width")), height = Length(Attribute(root, "height"));
  // Both values are replaced together to keep the proportions: width 100 with no height and a
  // viewBox of "0 0 24 24" gives 24 by 24.
  if (!width || !height) {
    std::string box = Attribute(root, "viewBox").value_or("");
    // A viewBox may separate its numbers with commas, which stream reading would stop at.
    std::replace(box.begin(), box.end(), ',', ' ');
    std::istringstream in(box);
    double x = 0, y = 0, w = 0, h = 0;
    if (in >> x >> y >> w >> h && w > 0 && h > 0) {
      width = w;
      height = h;
    }
  }
  // The upper bound also keeps the conversion to int in range.
  if (!width || !height || *width > 1 << 24 || *height > 1 << 24)
    throw AssetError(fmt::format("{}: the SVG gives no size (width and height, or a viewBox)", shown));
  // Sizes under one pixel become 1, so neither side is ever zero. Halves round up: 32.5 gives 33.
  return {static_cast<int>(std::lround(std::max(*width, 1.0))), static_cast<int>(std::lround(std::max(*height, 1.0)))};
}

}  // namespace engine
