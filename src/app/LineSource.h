#pragma once
#include <optional>
#include <string>

namespace app {

// The lines of a driver script, from a file or from standard input ("-"). Reading waits in
// short polls so that a stop signal is seen even while nothing is typed.
class LineSource {
 public:
  // Throws std::runtime_error when the file cannot be opened.
  explicit LineSource(const std::string& path);
  ~LineSource();
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // The next line without its end of line; empty at the end of the input or on a stop signal.
  std::optional<std::string> Next();
  // "script.txt" as given, or "stdin".
  const std::string& name() const { return _name; }

 private:
  bool Fill();
  std::string _name;
  int _fd = -1;
  bool _owned = false;
  bool _ended = false;
  std::string _buffer;
};

}  // namespace app
