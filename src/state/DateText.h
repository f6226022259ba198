#pragma once
#include <cstdint>
#include <string>

// The calendar day of a point in time, in Unix seconds, as "2027-01-02" (UTC): the same in every
// language and on every device, whatever its time zone.
std::string DateText(int64_t unixSeconds);
