/*
 * Carries a purchase from request to delivery: Buy notes the product, Confirm gives it a
 * transaction id, and Deliver passes it to the listeners or keeps it until someone listens. One
 * product at a time can wait for confirmation.
 */
#include "services/LocalStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "engine/log/Log.h"

namespace {

// Unique across runs and restarts, since the shop credits each transaction id once for good.
std::string NewTransactionId() {
  std::random_device device;
  const uint64_t value = (static_cast<uint64_t>(device()) << 32) ^ device();
  return fmt::format("local-{:016x}", value);
}

}  // namespace

LocalStore::LocalStore(std::vector<ProductListing> products, engine::Log& log)
    : _products(std::move(products)), _log(log) {}

void LocalStore::Buy(const std::string& productId) {
  const bool listed = std::any_of(_products.begin(), _products.end(),
                                  [&](const ProductListing& product) { return product.id == productId; });
  if (!listed) {
    _log.Write(fmt::format("store: no product \"{}\" in the catalogue", productId));
    return;
  }
  // A second Buy before the confirmation replaces the first product.
  _awaiting = productId;
}

const ProductListing* LocalStore::awaitingConfirmation() const {
  if (!_awaiting) return nullptr;
  // The pointer returned leads into _products, so it must not outlive the store.
  for (const ProductListing& product : _products)
    if (product.id == *_awaiting) return &product;
  return nullptr;
}

void LocalStore::Confirm() {
  if (!_awaiting) return;
  // Emptied before the delivery, so a repeated Confirm buys nothing more and a handler may start
  // the next purchase.
  const std::string productId = *std::exchange(_awaiting, std::nullopt);
  Deliver({productId, NewTransactionId()});
}

void LocalStore::Cancel() { _awaiting.reset(); }

void LocalStore::Listen(const void* owner, std::function<void(const CompletedPurchase&)> handler) {
  _completed.Add(owner, std::move(handler));
  // The handler is added first so that it receives the waiting purchases, and the list is emptied
  // before they are raised, so each is handed over from it once.
  for (const CompletedPurchase& purchase : std::exchange(_undelivered, {})) _completed.Raise(purchase);
}

void LocalStore::StopListening(const void* owner) { _completed.Remove(owner); }

void LocalStore::Deliver(const CompletedPurchase& purchase) {
  _log.Write(
      fmt::format("store: purchase of \"{}\" completed, transaction {}", purchase.productId, purchase.transactionId));
  if (_completed.empty())
    _undelivered.push_back(purchase);
  else
    _completed.Raise(purchase);
}
