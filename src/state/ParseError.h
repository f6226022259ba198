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

  // The same failure, saying where the text came from: `stored "N4Total": cannot read ...`.
  ParseError From(std::string_view where) const { return ParseError(std::string(where) + ": " + what(), _text, 0); }

 private:
  ParseError(const std::string& message, const std::string& text, int) : std::runtime_error(message), _text(text) {}

  std::string _text;
};
