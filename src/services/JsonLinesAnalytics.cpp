/*
 * Appends each reported event to a file as a line of JSON and keeps a running byte count in _size,
 * so a report need not ask the file system. Opening takes the count from the file on disk. A
 * report that would pass the limit first shifts the numbered files along, which closes the stream
 * and opens a fresh one with a new count.
 */
#include "services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/time/Clock.h"

namespace fs = std::filesystem;

JsonLinesAnalytics::JsonLinesAnalytics(const fs::path& file, const engine::Clock& clock, uintmax_t maxBytes,
                                       int keptFiles)
    : _file(file), _clock(clock), _maxBytes(maxBytes), _keptFiles(keptFiles) {
  Open();
}

fs::path JsonLinesAnalytics::BesideSave(const fs::path& savePath) { return savePath.parent_path() / fileName; }

fs::path JsonLinesAnalytics::Older(const fs::path& file, int n) {
  fs::path older = file;
  older += "." + std::to_string(n);
  return older;
}

void JsonLinesAnalytics::Open() {
  _out = std::ofstream(_file, std::ios::app | std::ios::binary);
  if (!_out) throw std::runtime_error("cannot open the analytics file " + _file.string() + " for writing");
  std::error_code error;
  const uintmax_t size = fs::file_size(_file, error);
  _size = error ? 0 : size;
}

void JsonLinesAnalytics::Rotate() {
  _out.close();
  std::error_code ignored;
  fs::remove(Older(_file, _keptFiles), ignored);
  // Works from the highest number down so that each rename finds its target free: with 3 kept, .3
  // is already removed, then .2 becomes .3 and .1 becomes .2. A number that does not exist yet
  // only sets the ignored error.
  for (int n = _keptFiles - 1; n >= 1; --n) fs::rename(Older(_file, n), Older(_file, n + 1), ignored);
  if (_keptFiles > 0)
    fs::rename(_file, Older(_file, 1), ignored);
  else
    fs::remove(_file, ignored);
  Open();
}

void JsonLinesAnalytics::Report(const std::string& event, const std::string& paramKey, const std::string& paramValue) {
  nlohmann::json line{{"event", event}, {"time", _clock.Now()}};
  if (!paramKey.empty()) line["params"] = {{paramKey, paramValue}};
  // Invalid UTF-8 in an event is replaced, where the default handler would throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // A file that is not empty moves aside first, so that one line never splits over two files.
  if (_size > 0 && _size + text.size() > _maxBytes) Rotate();
  // Flushed per event: a session that ends abruptly keeps what it reported.
  _out << text << std::flush;
  _size += text.size();
}
