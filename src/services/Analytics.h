#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "services/AnalyticsService.h"

// Counts the first appearance of its object: reports `reportEvent` once, when the object first
// becomes live. Hiding and showing it again reports nothing more.
class Analytics : public engine::Component {
 public:
  std::string reportEvent;

  void OnBecomeLive() override;
  static void Describe(engine::Describer<Analytics>& d);

 private:
  AnalyticsService* _analytics = nullptr;
};
