#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

class AnalyticsService;
class PurchaseService;
struct CompletedPurchase;

// The shop: reports its opening, and credits the rubies of each completed purchase. Every
// notification is reported; each transaction id is credited once, for good, so a store that
// delivers a purchase again does not pay out twice.
class PurchaseSource : public engine::Component {
 public:
  void OnPurchaseComplete(const CompletedPurchase& product);
  void SendReportEvent(const std::string& str);

  void OnBecomeLive() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<PurchaseSource>& d);

 private:
  void AddPurchasedResources(int count);

  AnalyticsService* _analytics = nullptr;
  PurchaseService* _store = nullptr;
};
