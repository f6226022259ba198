#pragma once
#include <cstdint>
#include <string>

// "7/10": a count and its target, as every progress text of the progression screens shows them.
inline std::string CountOf(int64_t done, int64_t of) { return std::to_string(done) + "/" + std::to_string(of); }
