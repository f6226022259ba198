#pragma once
#include <string>
#include <string_view>

// A business's cycle progress as stored: a float written with a decimal point, in the shortest
// form that reads back as exactly the same float.
std::string WriteProgress(float progress);
// Throws ParseError naming the text when it is not a finite decimal number.
float ReadProgress(std::string_view text);
