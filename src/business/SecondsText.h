#pragma once
#include <cstdint>
#include <string_view>

// A number of seconds passed as text by a binding or built from the clock ("1700000000",
// "3600", "-5", "3600.9"): read as a decimal number and truncated toward zero, the way stored
// points in time are read. Throws ParseError naming the text.
int64_t ReadSeconds(std::string_view text);
