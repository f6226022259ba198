#include "state/Key.h"

#include <charconv>
#include <cmath>

#include "state/DecimalText.h"
#include "state/ParseError.h"

namespace {

int64_t ReadUnixSeconds(std::string_view text) {
  std::string_view number = DecimalText::TrimSpace(text);
  // from_chars takes a leading "-" but not a "+".
  if (!number.empty() && number.front() == '+' && (number.size() < 2 || number[1] != '-')) {
    number.remove_prefix(1);
  }
  double seconds = 0;
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, seconds);
  // 2^63 is exact in a double; anything from there up does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (number.empty() || error != std::errc() || end != last || !std::isfinite(seconds) ||
      seconds >= kLimit || seconds < -kLimit) {
    throw ParseError(text, "a point in time (Unix seconds)");
  }
  return static_cast<int64_t>(seconds);
}

}  // namespace

IntKind::Value IntKind::Read(const engine::PrefStore& prefs, const std::string& name,
                             Default fallback) {
  return prefs.GetInt(name, fallback);
}

void IntKind::Write(engine::PrefStore& prefs, const std::string& name, const Value& value) {
  prefs.SetInt(name, value);
}

FloatKind::Value FloatKind::Read(const engine::PrefStore& prefs, const std::string& name,
                                 Default fallback) {
  return prefs.GetFloat(name, fallback);
}

void FloatKind::Write(engine::PrefStore& prefs, const std::string& name, const Value& value) {
  prefs.SetFloat(name, value);
}

TextKind::Value TextKind::Read(const engine::PrefStore& prefs, const std::string& name,
                               Default fallback) {
  return prefs.GetString(name, std::string(fallback));
}

void TextKind::Write(engine::PrefStore& prefs, const std::string& name, const Value& value) {
  prefs.SetString(name, value);
}

BigNumKind::Value BigNumKind::Read(const engine::PrefStore& prefs, const std::string& name,
                                   Default fallback) {
  return BigNum::Parse(prefs.GetString(name, std::string(fallback)));
}

void BigNumKind::Write(engine::PrefStore& prefs, const std::string& name, const Value& value) {
  prefs.SetString(name, value.ToString());
}

UnixSecondsKind::Value UnixSecondsKind::Read(const engine::PrefStore& prefs,
                                             const std::string& name, Default fallback) {
  // An absent key, or one of another kind, reads as the default, as every getter of the store does.
  const std::optional<engine::PrefValue> stored = prefs.Get(name);
  if (!stored) return fallback;
  const std::string* text = std::get_if<std::string>(&*stored);
  return text ? ReadUnixSeconds(*text) : fallback;
}

void UnixSecondsKind::Write(engine::PrefStore& prefs, const std::string& name, const Value& value) {
  prefs.SetString(name, std::to_string(value));
}
