/*
 * Exercises a list of handlers that are registered under an owner's address and called in the
 * order they were added. The tests cover removal by owner, changes made while a raise is running,
 * and a raise that passes each call through a guard supplied by the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Listeners.h"

namespace {

TEST(Listeners, AnOwnerRemovesAllOfItsHandlersAndNoOthers) {
  engine::Listeners<int> listeners;
  std::vector<std::string> heard;
  // Both hold 0, so only their addresses tell the owners apart.
  const int first = 0, second = 0;
  listeners.Add(&first, [&](int v) { heard.push_back("first " + std::to_string(v)); });
  listeners.Add(&second, [&](int v) { heard.push_back("second " + std::to_string(v)); });
  listeners.Add(&first, [&](int v) { heard.push_back("first again " + std::to_string(v)); });
  listeners.Raise(1);
  listeners.Remove(&first);
  listeners.Raise(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first again 1", "second 2"}));
  EXPECT_EQ(listeners.size(), 1u);
}

TEST(Listeners, HandlersChangingTheListMeanwhileChangeOnlyTheNextRaise) {
  engine::Listeners<> listeners;
  int calls = 0;
  const int self = 0, other = 0, late = 0;
  listeners.Add(&self, [&] {
    ++calls;
    listeners.Remove(&other);
    // Adds 100 so that the total shows which handlers ran: the first raise gives 1 + 1 = 2, and
    // would give 102 if this one were already heard.
    listeners.Add(&late, [&] { calls += 100; });
  });
  listeners.Add(&other, [&] { ++calls; });
  listeners.Raise();  // both that were there: the removed one still hears this raise
  EXPECT_EQ(calls, 2);
  // Leaves only the late handler, so the second raise takes 2 to 102.
  listeners.Remove(&self);
  listeners.Raise();
  EXPECT_EQ(calls, 102);
}

TEST(Listeners, AGuardKeepsOneThrowingHandlerFromStoppingTheRest) {
  engine::Listeners<int> listeners;
  std::vector<int> heard;
  const int owner = 0;
  listeners.Add(&owner, [](int) { throw std::runtime_error("broken"); });
  listeners.Add(&owner, [&](int v) { heard.push_back(v); });
  int failures = 0;
  listeners.RaiseGuarded(
      [&](const std::function<void()>& call) {
        // The guard wraps one call at a time; the throwing handler comes first, so a recorded 7
        // proves the raise went on.
        try {
          call();
        } catch (const std::exception&) {
          ++failures;
        }
      },
      7);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(heard, std::vector<int>{7});
}

}  // namespace
