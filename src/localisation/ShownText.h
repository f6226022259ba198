#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/MTime.h"

// Texts the code puts on screen, in the chosen language. Each falls back to its English text
// when no table is loaded (tools, tests without a language) or the table lacks the key.
std::string ShownText(const std::string& key, std::string_view english);

// `text` with each "{name}" replaced by its value; an unknown or unclosed brace stays as written,
// so a damaged language file shows a wrong text, never stops the game.
std::string FillIn(std::string text, const std::vector<std::pair<std::string, std::string>>& values);

// The duration marks of the chosen language.
TimeUnits ShownTimeUnits();

// A duration as the screens show it, in the chosen language.
std::string ShownDuration(int64_t seconds);
