#include "services/LocalStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/log/Log.h"
#include "state/Keys.h"

namespace {

// Unique across runs and restarts, since the shop credits each transaction id once for good.
std::string NewTransactionId() {
  std::random_device device;
  const uint64_t value = (static_cast<uint64_t>(device()) << 32) ^ device();
  return fmt::format("local-{:016x}", value);
}

}  // namespace

LocalStore::LocalStore(std::vector<ProductListing> products, engine::Log& log, engine::PrefStore& prefs)
    : _products(std::move(products)), _log(log), _prefs(prefs) {}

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
  const std::vector<CompletedPurchase> waiting = Waiting();
  if (waiting.empty()) return;
  // Handed over and taken out in the same frame, so the save holds them until then, and then
  // their credit instead.
  KeepWaiting({});
  for (const CompletedPurchase& purchase : waiting) _completed.Raise(purchase);
}

void LocalStore::StopListening(const void* owner) { _completed.Remove(owner); }

void LocalStore::Deliver(const CompletedPurchase& purchase) {
  _log.Write(
      fmt::format("store: purchase of \"{}\" completed, transaction {}", purchase.productId, purchase.transactionId));
  if (!_completed.empty()) {
    _completed.Raise(purchase);
    return;
  }
  std::vector<CompletedPurchase> waiting = Waiting();
  waiting.push_back(purchase);
  KeepWaiting(waiting);
}

std::vector<CompletedPurchase> LocalStore::Waiting() const {
  std::vector<CompletedPurchase> waiting;
  if (!keys::pendingPurchases.Has(_prefs)) return waiting;
  const std::string text = keys::pendingPurchases.Get(_prefs);
  const auto pairs = nlohmann::json::parse(text, nullptr, false);
  bool sound = pairs.is_array();
  for (const auto& pair : sound ? pairs : nlohmann::json::array()) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      sound = false;
      break;
    }
    waiting.push_back({pair[0].get<std::string>(), pair[1].get<std::string>()});
  }
  if (!sound) {
    // Kept as it is for a look by hand; nothing is credited from it.
    _log.Write(fmt::format("store: the waiting purchases stored under \"{}\" do not read: {}",
                           keys::pendingPurchases.name, text));
    return {};
  }
  return waiting;
}

void LocalStore::KeepWaiting(const std::vector<CompletedPurchase>& waiting) {
  if (waiting.empty()) {
    keys::pendingPurchases.Delete(_prefs);
    return;
  }
  nlohmann::json pairs = nlohmann::json::array();
  for (const CompletedPurchase& purchase : waiting) pairs.push_back({purchase.productId, purchase.transactionId});
  keys::pendingPurchases.Set(_prefs, pairs.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
