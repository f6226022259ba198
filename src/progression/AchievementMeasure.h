#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"
#include "state/BigNum.h"

// What an achievement watches: one of the counts the game already keeps, by the name the
// achievement table gives it. Most only grow; "businessesBuilt" starts again with each
// modernization, which is why a reached achievement keeps its own date instead of being
// worked out again from its count.
namespace achievement_measure {

// Whether `name` is a measure; the achievement table is checked against this when it loads.
bool Known(std::string_view name);
// Every measure's name, for the message that rejects an unknown one ("businessesBuilt, ...").
std::string Names();
// The measure's value now; an unknown name reads as 0.
BigNum Read(std::string_view name, const engine::PrefStore& prefs);

// The same, with every measure's keys looked up once: for a reader that asks every second.
class Measures {
 public:
  Measures();
  ~Measures();
  Measures(const Measures&) = delete;
  Measures& operator=(const Measures&) = delete;
  BigNum Read(std::string_view name, const engine::PrefStore& prefs) const;

  struct Keys;  // in the .cpp, beside the measures that read them

 private:
  std::unique_ptr<const Keys> _keys;
};

}  // namespace achievement_measure
