/*
 * Finds on-screen texts in the table GameMultiLang::Fields, or takes the English passed in; the
 * time units and durations rest on the same lookup.
 */
#include "localisation/ShownText.h"

#include "localisation/GameMultiLang.h"

std::string ShownText(const std::string& key, std::string_view english) {
  if (GameMultiLang::Fields)
    if (auto it = GameMultiLang::Fields->find(key); it != GameMultiLang::Fields->end()) return it->second;
  return std::string(english);
}

std::string FillIn(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + name + "}";
    // The search goes on behind the inserted value, so a value that contains its own mark is not
    // filled again and the loop ends.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

TimeUnits ShownTimeUnits() {
  const TimeUnits english;
  return {ShownText("time.days", english.days), ShownText("time.hours", english.hours),
          ShownText("time.minutes", english.minutes), ShownText("time.seconds", english.seconds),
          ShownText("time.secondsAlone", english.secondsAlone)};
}

std::string ShownDuration(int64_t seconds) { return MTime::GetTime(seconds, ShownTimeUnits()); }
