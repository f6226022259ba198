#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Listeners.h"
#include "services/DeploymentSettings.h"

// A purchase the store completed: the product bought and the store's id of the transaction.
struct CompletedPurchase {
  std::string productId;
  std::string transactionId;
};

// The in-app purchase SDK: the store's catalogue, buying, and the completed-purchase
// notification. A phone build implements it with the platform's SDK; the desktop has LocalStore.
class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  virtual const std::vector<ProductListing>& Products() const = 0;
  // Starts the store's purchase flow for the product; it ends, if the player goes through with
  // it, in a completed-purchase notification.
  virtual void Buy(const std::string& productId) = 0;
  // A shop listens while it is live. Completions that arrive while nobody listens wait for the
  // next listener, as a store keeps unfinished transactions.
  virtual void Listen(const void* owner, std::function<void(const CompletedPurchase&)> handler) = 0;
  virtual void StopListening(const void* owner) = 0;

  // A purchase without a transaction id cannot be told apart from its redelivery, so the shop
  // credits one such delivery a session at most (the service lives as long as the session):
  // true the first time it is asked.
  bool FirstWithoutTransactionId() { return !std::exchange(_creditedWithoutId, true); }

 private:
  bool _creditedWithoutId = false;
};
