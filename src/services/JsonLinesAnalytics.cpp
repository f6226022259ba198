#include "services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/time/Clock.h"

namespace fs = std::filesystem;

JsonLinesAnalytics::JsonLinesAnalytics(const fs::path& file, const engine::Clock& clock, uintmax_t maxBytes,
                                       int keptFiles)
    : _clock(clock), _file(file, maxBytes, keptFiles) {
  if (!_file.IsOpen()) throw std::runtime_error("cannot open the analytics file " + file.string() + " for writing");
}

fs::path JsonLinesAnalytics::BesideSave(const fs::path& savePath) { return savePath.parent_path() / fileName; }

void JsonLinesAnalytics::Report(const std::string& event, const std::string& paramKey, const std::string& paramValue) {
  nlohmann::json line{{"event", event}, {"time", _clock.Now()}};
  if (!paramKey.empty()) line["params"] = {{paramKey, paramValue}};
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // Flushed per event: a session that ends abruptly keeps what it reported.
  _file.Append(text);
}
