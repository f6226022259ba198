/*
 * Reads the driver's typed words into the preference store and turns stored values back into text
 * or JSON. A write picks its number reader from the kind word, and a value that does not read
 * throws DriverError before the store is touched. A read needs no kind, because the type held in
 * the stored variant decides how it is printed.
 */
#include "app/StoreCommands.h"

#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/DriverError.h"
#include "app/NumberWord.h"
#include "engine/core/PrintableText.h"
#include "engine/prefs/PrefStore.h"

namespace app {

namespace {

int32_t ReadInt(const std::string& text) {
  if (const auto value = ReadNumberWord<int32_t>(text)) return *value;
  throw DriverError(fmt::format("\"{}\" is not a 32-bit whole number", text));
}

float ReadFloat(const std::string& text) {
  if (const auto value = ReadNumberWord<float>(text)) return *value;
  throw DriverError(fmt::format("\"{}\" is not a number", text));
}

struct KindAndValue {
  const char* kind;
  nlohmann::ordered_json value;
};

// A kind added to PrefValue needs its own branch here and in GetStored: the final std::get throws
// std::bad_variant_access for a value that is not a string.
KindAndValue Describe(const engine::PrefValue& stored) {
  if (const auto* i = std::get_if<int32_t>(&stored)) return {"int", *i};
  // Through its shortest decimal text, so 0.1f dumps as 0.1 and not 0.10000000149011612.
  if (const auto* f = std::get_if<float>(&stored))
    return {"float", std::strtod(fmt::format("{}", *f).c_str(), nullptr)};
  // dump() throws on a string that is not valid UTF-8, which is why texts here and keys in
  // DumpStore pass through ValidUtf8.
  return {"text", engine::ValidUtf8(std::get<std::string>(stored))};
}

}  // namespace

void SetStored(engine::PrefStore& store, const std::string& key, const std::string& kind, const std::string& value) {
  if (kind == "int")
    store.SetInt(key, ReadInt(value));
  else if (kind == "float")
    store.SetFloat(key, ReadFloat(value));
  else if (kind == "text")
    store.SetString(key, value);
  else
    throw DriverError(fmt::format("unknown kind \"{}\" (int, float or text)", kind));
}

std::string GetStored(const engine::PrefStore& store, const std::string& key) {
  const auto stored = store.Get(key);
  if (!stored) return "(absent)";
  if (const auto* i = std::get_if<int32_t>(&*stored)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&*stored)) return fmt::format("{}", *f);
  return std::get<std::string>(*stored);
}

std::string DumpStore(const engine::PrefStore& store) {
  // Starting from an object makes an empty store print {} and not null; ordered_json keeps the
  // entries in the order All() yields them.
  nlohmann::ordered_json all = nlohmann::ordered_json::object();
  for (const auto& [key, stored] : store.All()) {
    auto [kind, value] = Describe(stored);
    all[engine::ValidUtf8(key)] = {{"kind", kind}, {"value", value}};
  }
  return all.dump();
}

}  // namespace app
