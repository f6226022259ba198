/*
 * Renders the driver's command table as help text in two forms, plain text for a terminal and
 * Markdown for the docs. Both forms share the fixed rules and notes and a sentence listing the
 * queries, which is built from the same table, so a new command needs no second entry here. The
 * plain form wraps its text to a fixed width, while the Markdown form leaves wrapping to whatever
 * displays it. Nothing is kept between calls.
 */
#include "app/DriverHelp.h"

#include <fmt/format.h>

namespace app {

namespace {

constexpr std::string_view kRules =
    "One command a line; blank lines and lines starting with `#` are skipped; a word holding spaces "
    "goes in \"double quotes\". Each query answers on stdout, one line unless it says otherwise.";

constexpr std::string_view kNotes =
    "PATH is a path from the scene root (`Header/Energy`) or the name of an object unique in the "
    "scene. X Y are canvas units of the 1080 x 1920 portrait canvas, origin at the bottom left, y "
    "growing upwards. A tap or press at a PATH fails when the object is hidden, off the screen or "
    "covered by another control. A failed command names its line and ends the run with status 1 "
    "(`broken.script:3: no object \"Header/Foo\"`). After the game quits, commands that need it "
    "fail until `restart`.";

constexpr size_t kWidth = 100;
constexpr size_t kUsageColumn = 27;

std::string QueriesSentence(std::span<const CommandHelp> commands) {
  std::string names;
  // The separator is chosen by whether `names` is still empty, so the first name gets no comma
  // before it.
  for (const std::string_view name : QueryNames(commands)) names += fmt::format("{}`{}`", names.empty() ? "" : ", ", name);
  return "The queries, which `expect` can check: " + names + ".";
}

// `text` in lines of at most kWidth characters, the first starting at `column` (where the
// caller's text ends), the others after `indent` spaces.
std::string Wrap(std::string_view text, size_t indent, size_t column) {
  std::string out;
  bool lineStart = true;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(at, end - at);
    // The 1 is the space that would go before the word. At column 95 a word of 4 ends at 100 and
    // stays; a word of 5 moves down. A word is never split, so one longer than the line runs over.
    if (!lineStart && column + 1 + word.size() > kWidth) {
      out += '\n' + std::string(indent, ' ');
      column = indent;
    } else if (!lineStart) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineStart = false;
    at = end + 1;
  }
  return out;
}

std::string PlainCommand(const CommandHelp& command) {
  std::string line = "  " + std::string(command.usage);
  // Keeps at least two spaces between usage and text. A usage of 23 characters makes a line of 25
  // and is padded to 27; one of 24 makes 26, and its text starts on the next line.
  if (line.size() + 1 >= kUsageColumn) {
    line += '\n' + std::string(kUsageColumn, ' ');
  } else {
    line += std::string(kUsageColumn - line.size(), ' ');
  }
  return line + Wrap(command.does, kUsageColumn, kUsageColumn) + '\n';
}

// A table cell holds no bare `|`.
std::string Cell(std::string_view text) {
  std::string cell;
  for (char c : text) {
    // Usages list their alternatives with `|`, which would otherwise end the cell early.
    if (c == '|') cell += '\\';
    cell += c;
  }
  return cell;
}

}  // namespace

// The names are views into the usage strings and last no longer than those do. For a one-word
// usage `find` gives npos, and `substr` then takes the whole of it.
std::vector<std::string_view> QueryNames(std::span<const CommandHelp> commands) {
  std::vector<std::string_view> names;
  for (const CommandHelp& command : commands)
    if (command.query) names.push_back(command.usage.substr(0, command.usage.find(' ')));
  return names;
}

std::string PlainHelp(std::span<const CommandHelp> commands) {
  std::string help = "Script commands for --headless:\n" + Wrap(kRules, 0, 0) + "\n\n";
  for (const CommandHelp& command : commands) help += PlainCommand(command);
  help += '\n' + Wrap(QueriesSentence(commands), 0, 0) + "\n\n" + Wrap(kNotes, 0, 0);
  return help;
}

std::string MarkdownHelp(std::span<const CommandHelp> commands) {
  std::string doc = std::string(kRules) + "\n\n| command | does |\n|---|---|\n";
  for (const CommandHelp& command : commands)
    doc += fmt::format("| `{}` | {} |\n", Cell(command.usage), Cell(command.does));
  doc += '\n' + QueriesSentence(commands) + "\n\n" + std::string(kNotes) + '\n';
  return doc;
}

}  // namespace app
