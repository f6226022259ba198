#include "services/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& file)
    : _out(file, std::ios::app | std::ios::binary) {
  if (!_out) throw std::runtime_error("cannot open the analytics file " + file.string() + " for writing");
}

std::filesystem::path JsonLinesAnalytics::BesideSave(const std::filesystem::path& savePath) {
  return savePath.parent_path() / fileName;
}

void JsonLinesAnalytics::Report(const std::string& event, const std::string& paramKey, const std::string& paramValue) {
  nlohmann::json line{{"event", event}};
  if (!paramKey.empty()) line["params"] = {{paramKey, paramValue}};
  // Flushed per event: a session that ends abruptly keeps what it reported.
  _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
}
