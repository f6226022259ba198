/*
 * Looks up the analytics provider and sends it `reportEvent` as the component goes live.
 */
#include "services/Analytics.h"

#include "engine/core/World.h"

void Analytics::OnBecomeLive() {
  _analytics = world().service<AnalyticsService>();
  if (_analytics) _analytics->Report(reportEvent);
}

void Analytics::Describe(engine::Describer<Analytics>& d) { d.Field("reportEvent", &Analytics::reportEvent); }
