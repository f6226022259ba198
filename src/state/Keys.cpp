/*
 * Builds the keys whose names are known only at run time, by appending a number or an id to a
 * fixed stem. Mission chains and chest kinds are range-checked first, so a bad number throws
 * std::out_of_range and yields no key.
 */
#include "state/Keys.h"

#include <stdexcept>

namespace {

// Appending (rather than "literal" + to_string) also keeps g++ 12 from a false -Wrestrict.
std::string Numbered(std::string_view stem, int number) {
  std::string name(stem);
  name += std::to_string(number);
  return name;
}

}  // namespace

namespace keys {

IntKey::Owned QuestsCompleted(int chain) {
  if (chain < 1 || chain > questChains) {
    throw std::out_of_range(Numbered("there is no mission chain ", chain));
  }
  return {Numbered("QuestsCompletedN", chain), 0};
}

IntKey::Owned Chest(int kind) {
  if (kind < 1 || kind > chestKinds) throw std::out_of_range(Numbered("there is no chest kind ", kind));
  return {Numbered("chest", kind), 0};
}

IntKey::Owned CreditedPurchase(std::string_view transactionId) {
  std::string name = "CreditedPurchase.";
  name += transactionId;
  return {name, 0};
}

TimeKey::Owned AchievementReached(std::string_view achievement) {
  std::string name = "AchievementReached.";
  name += achievement;
  // TimeKey has no fixed default, so a reader must pass its own to Get.
  return {name};
}

std::string BusinessPrefix(int number) { return Numbered("N", number); }

}  // namespace keys
