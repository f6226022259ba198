/*
 * Both tools hand their conversion as a lambda to one helper, which runs it and turns a parse
 * failure into an exit status.
 */
#include "app/DesignerTools.h"

#include <ostream>

#include "app/Version.h"
#include "state/MTime.h"
#include "state/ParseError.h"
#include "state/ToKMB.h"

namespace app {

namespace {

template <class Answer>
int PrintAnswer(const Answer& answer, std::ostream& out, std::ostream& err) {
  try {
    // answer() runs before anything is written, so a ParseError leaves `out` untouched; other
    // exceptions pass through to the caller.
    out << answer() << '\n';
    return 0;
  } catch (const ParseError& e) {
    err << kGameName << ": " << e.what() << '\n';
    return 2;
  }
}

}  // namespace

int FormatTool(const std::string& decimal, ToKMB::Notation notation, std::ostream& out, std::ostream& err) {
  return PrintAnswer([&] { return ToKMB::GetNumber(decimal, notation); }, out, err);
}

int DurationTool(const std::string& seconds, std::ostream& out, std::ostream& err) {
  return PrintAnswer([&] { return MTime::GetTime(ParseSeconds(seconds)); }, out, err);
}

}  // namespace app
