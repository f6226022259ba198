/*
 * Reads and writes typed values in the preference store, one kind per value type, under a name
 * given as text or as a resolved slot. Integers, floats and texts go straight to the store's own
 * getters and setters; big numbers and Unix seconds are stored as decimal text and parsed on
 * reading. A text that does not parse throws a ParseError that names the stored key. The template
 * bodies live here, so the instantiations at the end decide which kinds and name types can be
 * linked.
 */
#include "state/Key.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

#include "state/ParseError.h"
#include "state/SecondsText.h"

namespace {
// Gives error messages the key's text whichever way the key was named.
const std::string& NameOf(const std::string& name) { return name; }
const std::string& NameOf(const engine::PrefSlot& slot) { return slot.name(); }
}  // namespace

template <class Name>
IntKind::Value IntKind::Read(const engine::PrefStore& prefs, const Name& name, Default fallback) {
  return prefs.GetInt(name, fallback);
}

template <class Name>
void IntKind::Write(engine::PrefStore& prefs, const Name& name, const Value& value) {
  prefs.SetInt(name, value);
}

template <class Name>
IntKind::Value IntKind::Add(engine::PrefStore& prefs, const Name& name, Default fallback, int64_t delta) {
  constexpr int64_t kLow = std::numeric_limits<Value>::min();
  constexpr int64_t kHigh = std::numeric_limits<Value>::max();
  // A delta wider than the whole 32-bit range ends at a limit anyway, so it is cut to ±4294967295
  // first and the 64-bit sum cannot overflow. 2147483000 + 1000 makes 2147484000, which is kept as
  // 2147483647 and reported.
  const int64_t sum = static_cast<int64_t>(Read(prefs, name, fallback)) + std::clamp(delta, kLow - kHigh, kHigh - kLow);
  const Value kept = static_cast<Value>(std::clamp(sum, kLow, kHigh));
  if (kept != sum)
    prefs.Report(fmt::format("stored \"{}\" would pass the 32-bit range: it stays at {}", NameOf(name), kept));
  Write(prefs, name, kept);
  return kept;
}

void key_detail::Negative(const std::string& shown, const std::string& name) {
  throw ParseError(shown, "a value of zero or more").From("stored \"" + name + "\"");
}

// Looks only at the first character after white space, so "-0" is refused too, while an empty text
// passes.
void key_detail::Unsigned(std::string_view text, const std::string& name) {
  const size_t first = text.find_first_not_of(" \t\n\v\f\r");
  if (first != std::string_view::npos && text[first] == '-') Negative(std::string(text), name);
}

template <class Name>
FloatKind::Value FloatKind::Read(const engine::PrefStore& prefs, const Name& name, Default fallback) {
  return prefs.GetFloat(name, fallback);
}

template <class Name>
void FloatKind::Write(engine::PrefStore& prefs, const Name& name, const Value& value) {
  prefs.SetFloat(name, value);
}

template <class Name>
TextKind::Value TextKind::Read(const engine::PrefStore& prefs, const Name& name, Default fallback) {
  return prefs.GetString(name, std::string(fallback));
}

template <class Name>
void TextKind::Write(engine::PrefStore& prefs, const Name& name, const Value& value) {
  prefs.SetString(name, value);
}

template <class Name>
BigNumKind::Value BigNumKind::Read(const engine::PrefStore& prefs, const Name& name, Default fallback) {
  BigNum value;
  ReadInto(prefs, name, fallback, value);
  return value;
}

// Assign checks the whole text before it changes the number, so after a ParseError `value` still
// holds what it had.
template <class Name>
void BigNumKind::ReadInto(const engine::PrefStore& prefs, const Name& name, Default fallback, BigNum& value) {
  try {
    value.Assign(prefs.ViewString(name, fallback));
  } catch (const ParseError& e) {
    throw e.From("stored \"" + NameOf(name) + "\"");
  }
}

template <class Name>
void BigNumKind::Write(engine::PrefStore& prefs, const Name& name, const Value& value) {
  // Printed into a text kept for the next write: amounts are written every second.
  thread_local std::string text;
  // Print resizes the text to the number's length, so nothing of a longer earlier amount is left.
  value.Print(text);
  prefs.SetString(name, text);
}

template <class Name>
UnixSecondsKind::Value UnixSecondsKind::Read(const engine::PrefStore& prefs, const Name& name, Default fallback) {
  // An absent key, or one of another kind, reads as the default, as every getter of the store does.
  const std::optional<engine::PrefValue> stored = prefs.Get(name);
  if (!stored) return fallback;
  const std::string* text = std::get_if<std::string>(&*stored);
  try {
    return text ? ReadSeconds(*text) : fallback;
  } catch (const ParseError& e) {
    throw e.From("stored \"" + NameOf(name) + "\"");
  }
}

template <class Name>
void UnixSecondsKind::Write(engine::PrefStore& prefs, const Name& name, const Value& value) {
  // A 64-bit value takes at most 20 characters with its sign; to_chars adds no terminator, so the
  // length comes from the returned pointer.
  char text[24];
  const auto printed = std::to_chars(std::begin(text), std::end(text), value);
  prefs.SetString(name, std::string_view(text, static_cast<size_t>(printed.ptr - text)));
}

// Keys are named by their text or by a slot looked up once.
#define KEY_KIND_FOR(Kind, Name)                                                               \
  template Kind::Value Kind::Read<Name>(const engine::PrefStore&, const Name&, Kind::Default); \
  template void Kind::Write<Name>(engine::PrefStore&, const Name&, const Kind::Value&);
// A new kind needs a line below, which covers both name types, or its uses in other sources fail
// to link.
#define KEY_KIND(Kind)            \
  KEY_KIND_FOR(Kind, std::string) \
  KEY_KIND_FOR(Kind, engine::PrefSlot)
KEY_KIND(IntKind)
KEY_KIND(FloatKind)
KEY_KIND(TextKind)
KEY_KIND(BigNumKind)
KEY_KIND(UnixSecondsKind)
template void BigNumKind::ReadInto<std::string>(const engine::PrefStore&, const std::string&, BigNumKind::Default,
                                                BigNum&);
template void BigNumKind::ReadInto<engine::PrefSlot>(const engine::PrefStore&, const engine::PrefSlot&,
                                                     BigNumKind::Default, BigNum&);
// Add is not part of the macro, so each name type is spelled out, as for ReadInto above.
template IntKind::Value IntKind::Add<std::string>(engine::PrefStore&, const std::string&, IntKind::Default, int64_t);
template IntKind::Value IntKind::Add<engine::PrefSlot>(engine::PrefStore&, const engine::PrefSlot&, IntKind::Default,
                                                       int64_t);
