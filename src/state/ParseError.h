#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

// A stored or typed text that does not read as what the game expected. The message quotes the
// text so that the log shows which value is damaged.
class ParseError : public std::runtime_error {
 public:
  // `expected` completes "cannot read "<text>" as ...", e.g. "a whole number".
  ParseError(std::string_view text, std::string_view expected)
      : std::runtime_error("cannot read \"" + std::string(text) + "\" as " + std::string(expected)),
        _text(text) {}

  const std::string& text() const noexcept { return _text; }

 private:
  std::string _text;
};
