#pragma once
#include <string>
#include <vector>

#include "services/AnalyticsService.h"

namespace game_test {

// Keeps what was reported as "event" or "event key=value".
class RecordingAnalytics final : public AnalyticsService {
 public:
  std::vector<std::string> events;
  void Report(const std::string& event, const std::string& paramKey, const std::string& paramValue) override {
    events.push_back(paramKey.empty() ? event : event + " " + paramKey + "=" + paramValue);
  }
};

}  // namespace game_test
