#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/PurchaseService.h"

namespace engine {
class Log;
}

// The desktop's store: buying asks for a confirmation that says no money is charged (its look
// is the PurchaseDialog component), then completes the purchase with a fresh transaction id.
class LocalStore final : public PurchaseService {
 public:
  LocalStore(std::vector<ProductListing> products, engine::Log& log);

  const std::vector<ProductListing>& Products() const override { return _products; }
  void Buy(const std::string& productId) override;
  void Listen(const void* owner, std::function<void(const CompletedPurchase&)> handler) override;
  void StopListening(const void* owner) override;

  // The product waiting for the player's confirmation, if any.
  const ProductListing* awaitingConfirmation() const;
  void Confirm();
  void Cancel();
  // Hands a completed purchase to the shop, as the store does after a purchase (or again, when
  // it redelivers one).
  void Deliver(const CompletedPurchase& purchase);

 private:
  std::vector<ProductListing> _products;
  engine::Log& _log;
  std::optional<std::string> _awaiting;
  ServiceEvent<const CompletedPurchase&> _completed;
  std::vector<CompletedPurchase> _undelivered;
};
