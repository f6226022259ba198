/*
 * Turns the store's completed purchases into rubies. Going live looks up both services and
 * subscribes; each completion is then reported, matched against kShopProducts, checked against the
 * stored mark of its transaction and, if new, added to the ruby balance. Either service may be
 * absent, which silences the reports or leaves the shop without notifications. The handler
 * captures this component, so OnDestroy has to end the subscription.
 */
#include "services/PurchaseSource.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "services/AnalyticsService.h"
#include "services/Products.h"
#include "services/PurchaseService.h"
#include "state/Keys.h"

void PurchaseSource::OnBecomeLive() {
  _analytics = world().service<AnalyticsService>();
  if (_analytics) _analytics->Report("ShopOpen");
  _store = world().service<PurchaseService>();
  if (_store)
    _store->Listen(this, [this](const CompletedPurchase& purchase) {
      world().Guard(this, "OnPurchaseComplete", [&] { OnPurchaseComplete(purchase); });
    });
}

void PurchaseSource::OnDestroy() {
  if (_store) _store->StopListening(this);
}

void PurchaseSource::OnPurchaseComplete(const CompletedPurchase& product) {
  const std::string& id = product.productId;
  SendReportEvent(id);
  auto& prefs = world().prefs();
  const auto known = std::find_if(kShopProducts.begin(), kShopProducts.end(),
                                  [&](const ShopProduct& listed) { return listed.id == id; });
  // An unlisted product leaves before its transaction is marked, so a later delivery can still be
  // credited once the product is listed.
  if (known == kShopProducts.end()) return;
  const auto credited = keys::CreditedPurchase(product.transactionId);
  if (product.transactionId.empty()) {
    // With no store there is nobody to ask, so the purchase is not credited.
    const bool first = _store && _store->FirstWithoutTransactionId();
    world().log().Write(fmt::format("PurchaseSource: a purchase of \"{}\" without a transaction id {}", id,
                                    first ? "is credited, the only one this session"
                                          : "is not credited: one was already this session"));
    if (!first) return;
  } else if (credited.Get(prefs) != 0) {
    world().log().Write(fmt::format("PurchaseSource: transaction {} was credited before", product.transactionId));
    return;
  } else {
    // Marked before the rubies are added; the next delivery of this id stops at the branch above.
    credited.Set(prefs, 1);
  }
  AddPurchasedResources(known->rubies);
}

void PurchaseSource::SendReportEvent(const std::string& str) {
  if (_analytics) _analytics->Report("Purchase", str, "Good");
}

void PurchaseSource::AddPurchasedResources(int count) {
  auto& prefs = world().prefs();
  keys::rubies.Add(prefs, count);
}

void PurchaseSource::Describe(engine::Describer<PurchaseSource>& d) {
  d.Operation("SendReportEvent", &PurchaseSource::SendReportEvent);
}
