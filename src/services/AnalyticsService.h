#pragma once
#include <string>

// Where the game's analytics events go (the platform's analytics client). Components look it up with
// world().service<AnalyticsService>(); without a provider nothing is reported.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // An event by name, with at most one text parameter (an empty key means none).
  virtual void Report(const std::string& event, const std::string& paramKey = "",
                      const std::string& paramValue = "") = 0;
};
