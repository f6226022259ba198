#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/PurchaseService.h"

namespace engine {
class Log;
class PrefStore;
}  // namespace engine

// The desktop's store: buying asks for a confirmation that says no money is charged (its look
// is the PurchaseDialog component), then completes the purchase with a fresh transaction id.
// A purchase completed while no shop listens waits in the save, as a store keeps a transaction
// until the game has taken it, so a restart before the shop opens loses none.
class LocalStore final : public PurchaseService {
 public:
  LocalStore(std::vector<ProductListing> products, engine::Log& log, engine::PrefStore& prefs);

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
  std::vector<CompletedPurchase> Waiting() const;
  void KeepWaiting(const std::vector<CompletedPurchase>& waiting);

  std::vector<ProductListing> _products;
  engine::Log& _log;
  engine::PrefStore& _prefs;
  std::optional<std::string> _awaiting;
  engine::Listeners<const CompletedPurchase&> _completed;
};
