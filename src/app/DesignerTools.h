#pragma once
#include <iosfwd>
#include <string>

#include "state/ToKMB.h"

namespace app {

// Tools for people writing language files and balancing: each prints one answer to `out` and
// returns 0, or prints a clear error to `err` and returns 2 when the text does not parse.
// `format` writes the amount in `notation`, as the game shows it with that setting.
int FormatTool(const std::string& decimal, ToKMB::Notation notation, std::ostream& out, std::ostream& err);
int DurationTool(const std::string& seconds, std::ostream& out, std::ostream& err);

}  // namespace app
