/*
 * Splits a script line into words and remembers where each one began in the text. _words, _starts
 * and _quoted run in parallel, one entry per word, so they must grow together. Rest and Slice use
 * the starts to give back the text as it was typed, not words joined again.
 */
#include "app/ScriptLine.h"

#include <algorithm>
#include <cctype>

#include "app/DriverError.h"

namespace app {

namespace {
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

ScriptLine::ScriptLine(std::string_view line) : _text(line) {
  size_t at = 0;
  while (at < _text.size()) {
    while (at < _text.size() && IsSpace(_text[at])) ++at;
    if (at == _text.size()) break;
    // A comment starts only where the first word would: in "say #3" the "#3" is an ordinary word.
    if (_words.empty() && _text[at] == '#') break;
    _starts.push_back(at);
    std::string word;
    if (_text[at] == '"') {
      ++at;
      bool closed = false;
      while (at < _text.size()) {
        const char c = _text[at++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && at < _text.size() && (_text[at] == '"' || _text[at] == '\\')) {
          word += _text[at++];
          continue;
        }
        word += c;
      }
      if (!closed) throw DriverError("a quote is not closed");
      _quoted.push_back(true);
    } else {
      while (at < _text.size() && !IsSpace(_text[at])) word += _text[at++];
      _quoted.push_back(false);
    }
    _words.push_back(std::move(word));
  }
}

std::string ScriptLine::Rest(size_t first) const {
  if (first >= _words.size()) return {};
  // A lone quoted last word comes back without its quotes; in other cases the raw text keeps them.
  if (first + 1 == _words.size() && _quoted[first]) return _words[first];
  size_t end = _text.size();
  while (end > _starts[first] && IsSpace(_text[end - 1])) --end;
  return _text.substr(_starts[first], end - _starts[first]);
}

ScriptLine ScriptLine::Slice(size_t first, size_t end) const {
  ScriptLine part;
  if (first >= end || first >= _words.size()) return part;
  end = std::min(end, _words.size());
  const size_t to = end < _words.size() ? _starts[end] : _text.size();
  // The text is cut at its end only, so the copied starts still fit. For "say a b", Slice(1, 2)
  // keeps "say a " with start 4, and its Rest(0) is "a".
  part._text = _text.substr(0, to);
  for (size_t i = first; i < end; ++i) {
    part._words.push_back(_words[i]);
    part._starts.push_back(_starts[i]);
    part._quoted.push_back(_quoted[i]);
  }
  return part;
}

}  // namespace app
