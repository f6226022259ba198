#pragma once
#include <cstdint>
#include <string_view>

// A number of seconds as text: a stored point in time, or a count passed by a binding
// ("1700000000", "3600", "-5", "3600.9"). Read as a decimal number and truncated toward zero;
// a text that does not read so, or does not fit 64 bits, throws ParseError naming it.
int64_t ReadSeconds(std::string_view text);
