/*
 * Helps word error messages: it finds the option closest to a mistyped name and joins names into a
 * list. DidYouMean measures every option with Distance and keeps the nearest one within a limit
 * that grows with the length of the typed name.
 */
#include "engine/data/Suggest.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Edit distance counting a swap of two neighbours as one edit, ignoring case (a wrong capital
// and swapped letters are the commonest slips).
size_t Distance(std::string_view a, std::string_view b) {
  const auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  // d[i][j] is the distance between the first i characters of `a` and the first j of `b`. The
  // borders compare against an empty text, which costs one edit per character.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      // A swap continues from before both characters, so "tpye" against "type" costs 1 instead of
      // 2.
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::string DidYouMean(std::string_view wrong, const std::vector<std::string>& options) {
  // One edit per three characters, held between 1 and 3: "size" allows 1, "fontsise" 2, and twelve
  // or more characters 3.
  const size_t allowed = std::max<size_t>(1, std::min<size_t>(3, wrong.size() / 3));
  const std::string* best = nullptr;
  size_t bestDistance = allowed + 1;
  for (const auto& option : options) {
    const size_t d = Distance(wrong, option);
    // Starting one above the limit shuts out distant options, and the strict comparison lets the
    // earliest of equally near ones win.
    if (d < bestDistance) {
      bestDistance = d;
      best = &option;
    }
  }
  return best ? fmt::format("; did you mean \"{}\"?", *best) : std::string();
}

std::string JoinNames(const std::vector<std::string>& names, std::string_view none) {
  if (names.empty()) return std::string(none);
  return fmt::format("{}", fmt::join(names, ", "));
}

}  // namespace engine
