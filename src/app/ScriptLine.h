#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One line of a driver script split into words. Words are separated by white space; a word in
// double quotes may hold spaces ("Play Button"), with \" and \\ inside it.
class ScriptLine {
 public:
  // Throws DriverError on an unclosed quote.
  explicit ScriptLine(std::string_view line);

  // A blank line or one whose first word starts with '#'.
  bool IsEmpty() const { return _words.empty(); }
  size_t size() const { return _words.size(); }
  const std::string& operator[](size_t i) const { return _words.at(i); }
  const std::vector<std::string>& words() const { return _words; }

  // Everything from word `first` to the end of the line as written (inner spaces kept), or the
  // word itself when it is the only one left and was quoted. Empty when there is no such word.
  std::string Rest(size_t first) const;
  // The line from word `first` up to (not including) word `end`, re-read as its own line.
  ScriptLine Slice(size_t first, size_t end) const;

 private:
  ScriptLine() = default;
  std::string _text;
  std::vector<std::string> _words;
  std::vector<size_t> _starts;
  std::vector<bool> _quoted;
};

}  // namespace app
