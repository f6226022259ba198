#include "state/Key.h"

#include "state/ParseError.h"
#include "state/SecondsText.h"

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
  try {
    return BigNum::Parse(prefs.GetString(name, std::string(fallback)));
  } catch (const ParseError& e) {
    throw e.From("stored \"" + name + "\"");
  }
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
  try {
    return text ? ReadSeconds(*text) : fallback;
  } catch (const ParseError& e) {
    throw e.From("stored \"" + name + "\"");
  }
}

void UnixSecondsKind::Write(engine::PrefStore& prefs, const std::string& name, const Value& value) {
  prefs.SetString(name, std::to_string(value));
}
