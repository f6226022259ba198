#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What one script command takes and does, as --help and docs/driver.md show it.
struct CommandHelp {
  std::string_view usage;  // "tap PATH | tap X Y"
  std::string_view does;   // one sentence or two; `code` in backticks
  bool query = false;      // answers on stdout, so `expect` can check it
};

// The first word of each query's usage ("get", "text", ...).
std::vector<std::string_view> QueryNames(std::span<const CommandHelp> commands);

// The commands for --help: the rules of a script, one command a line (its text wrapped under
// it when long), the queries `expect` takes, and what PATH and X Y mean.
std::string PlainHelp(std::span<const CommandHelp> commands);

// The same as Markdown, for docs/driver.md: the rules, a table of the commands, the queries and
// the notes.
std::string MarkdownHelp(std::span<const CommandHelp> commands);

}  // namespace app
