/*
 * Turns the content of a language file into a table and tests whether a string has the shape of a
 * language code. Neither function opens a file, and a repeated key is reported in the result, not
 * thrown.
 */
#include "localisation/LanguageFile.h"

#include <fmt/format.h>

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text or precedes another character is copied as it stands.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

LanguageFile ParseLanguageFile(std::string_view content) {
  LanguageFile file;
  size_t start = 0;
  // For "a=1" end becomes 3 and start 4, which stops the loop. The number counts skipped lines
  // too, so errors name the real line.
  for (int number = 1; start <= content.size(); ++number) {
    size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    start = end + 1;

    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.starts_with('#')) continue;
    std::string key(line.substr(0, equals));
    if (file.table.contains(key)) {
      file.error = fmt::format("line {}: the key \"{}\" is there twice", number, key);
      break;
    }
    file.table.emplace(std::move(key), WithLineBreaks(line.substr(equals + 1)));
  }
  return file;
}

bool IsLanguageCode(std::string_view code) {
  size_t letters = 0;
  while (letters < code.size() && IsLetter(code[letters])) ++letters;
  if (letters < 2 || letters > 3) return false;
  if (letters == code.size()) return true;
  const std::string_view region = code.substr(letters);
  // The size includes the hyphen: "pt-BR" leaves "-BR", size 3, the shortest region accepted.
  if (region.size() < 3 || region.size() > 5 || region[0] != '-') return false;
  for (char c : region.substr(1))
    if (!IsLetter(c) && !IsDigit(c)) return false;
  return true;
}
