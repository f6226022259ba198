#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The table of one language: key to text.
using LanguageTable = std::unordered_map<std::string, std::string>;

// What a language file gave: the entries read, in file order into `table`, and why the reading
// stopped early, if it did.
struct LanguageFile {
  LanguageTable table;
  std::optional<std::string> error;  // "line 12: the key \"Close\" is there twice"
};

// Reads a language file: one "key=text" a line (lines end at "\r\n" or "\n"); lines without
// "=" and lines starting with "#" say nothing; the key is everything before the first "=", the
// text everything after it, both untrimmed; "\n" (backslash, n) in a text is a line break. A key
// met a second time stops the reading at that line, keeping what came before.
LanguageFile ParseLanguageFile(std::string_view content);

// A plain language code: two or three letters, optionally a region ("en", "ru", "pt-BR"). Only
// such a code names a file, so a stored code can never reach outside the languages folder.
bool IsLanguageCode(std::string_view code);
