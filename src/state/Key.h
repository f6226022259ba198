#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/prefs/PrefStore.h"
#include "state/BigNum.h"

// How each kind of stored value is read and written; a key is always written with one kind.
// The name is the key's text (std::string) or the key looked up once (engine::PrefSlot).
struct IntKind {
  using Value = int32_t;
  using Default = int32_t;
  template <class Name>
  static Value Read(const engine::PrefStore& prefs, const Name& name, Default fallback);
  template <class Name>
  static void Write(engine::PrefStore& prefs, const Name& name, const Value& value);
  // Stores the value plus `delta` and returns it. A sum past the 32-bit range stays at the
  // range's end, and the store's log says so, naming the key.
  template <class Name>
  static Value Add(engine::PrefStore& prefs, const Name& name, Default fallback, int64_t delta);
};

struct FloatKind {
  using Value = float;
  using Default = float;
  template <class Name>
  static Value Read(const engine::PrefStore& prefs, const Name& name, Default fallback);
  template <class Name>
  static void Write(engine::PrefStore& prefs, const Name& name, const Value& value);
};

struct TextKind {
  using Value = std::string;
  using Default = std::string_view;
  template <class Name>
  static Value Read(const engine::PrefStore& prefs, const Name& name, Default fallback);
  template <class Name>
  static void Write(engine::PrefStore& prefs, const Name& name, const Value& value);
};

// A BigNum kept as its canonical decimal text. A stored text that does not parse throws
// ParseError: the operation that read it ends there.
struct BigNumKind {
  using Value = BigNum;
  using Default = std::string_view;
  template <class Name>
  static Value Read(const engine::PrefStore& prefs, const Name& name, Default fallback);
  // The same into `value`, which keeps its storage.
  template <class Name>
  static void ReadInto(const engine::PrefStore& prefs, const Name& name, Default fallback, BigNum& value);
  template <class Name>
  static void Write(engine::PrefStore& prefs, const Name& name, const Value& value);
};

// A point in time kept as decimal Unix seconds text. Read as a floating-point number and
// truncated toward zero; a text that does not read so throws ParseError.
struct UnixSecondsKind {
  using Value = int64_t;
  using Default = int64_t;
  template <class Name>
  static Value Read(const engine::PrefStore& prefs, const Name& name, Default fallback);
  template <class Name>
  static void Write(engine::PrefStore& prefs, const Name& name, const Value& value);
};

// Marks a key whose default depends on who reads it: every read names its own.
struct ReaderSuppliedDefault {};

namespace key_detail {
inline const std::string& Spelled(const std::string& name) { return name; }
inline std::string Spelled(std::string_view name) { return std::string(name); }
inline const engine::PrefSlot& Spelled(const engine::PrefSlot& slot) { return slot; }
// The key's text, for messages.
inline std::string Named(std::string_view name) { return std::string(name); }
inline const std::string& Named(const std::string& name) { return name; }
inline const std::string& Named(const engine::PrefSlot& slot) { return slot.name(); }
[[noreturn]] void Negative(const std::string& shown, const std::string& name);
// "-0" reads as zero, yet the game never writes a sign before a value of zero or more: a stored
// text that carries one is damaged all the same.
void Unsigned(std::string_view text, const std::string& name);
template <class V>
V NonNegative(V value, const std::string& name) {
  if constexpr (std::is_same_v<V, BigNum>) {
    if (value.Sign() < 0) Negative(value.ToString(), name);
  } else if (value < V(0)) {
    Negative(std::to_string(value), name);
  }
  return value;
}
}  // namespace key_detail

// One stored key: its name, its kind and, where the game has one, the default its readers pass.
// Catalogue entries are constexpr with a string_view name; Owned is the same key with a name
// built at run time (per-business keys, numbered keys); Resolved is the key looked up once, for
// the reads and writes of every frame.
template <class Kind, bool kFixedDefault = true, class Name = std::string_view>
struct Key {
  using KindType = Kind;
  using Value = typename Kind::Value;
  using Default = typename Kind::Default;
  using Owned = Key<Kind, kFixedDefault, std::string>;
  using Resolved = Key<Kind, kFixedDefault, engine::PrefSlot>;
  static constexpr bool hasFixedDefault = kFixedDefault;

  Name name;
  [[no_unique_address]] std::conditional_t<kFixedDefault, Default, ReaderSuppliedDefault> fallback{};

  Value Get(const engine::PrefStore& prefs) const requires kFixedDefault {
    return Kind::Read(prefs, key_detail::Spelled(name), fallback);
  }
  // For the readers that the catalogue lists with a default of their own.
  Value Get(const engine::PrefStore& prefs, Default readerDefault) const {
    return Kind::Read(prefs, key_detail::Spelled(name), readerDefault);
  }
  void Set(engine::PrefStore& prefs, const Value& value) const { Kind::Write(prefs, key_detail::Spelled(name), value); }
  // An amount, price, count or multiplier, which the game only ever stores as zero or more: a
  // negative one is damaged, and throws ParseError naming the key.
  Value GetNonNegative(const engine::PrefStore& prefs) const requires kFixedDefault {
    return GetNonNegative(prefs, fallback);
  }
  Value GetNonNegative(const engine::PrefStore& prefs, Default readerDefault) const {
    if constexpr (std::is_same_v<Kind, BigNumKind>)
      key_detail::Unsigned(prefs.ViewString(key_detail::Spelled(name), readerDefault), key_detail::Named(name));
    return key_detail::NonNegative(Get(prefs, readerDefault), key_detail::Named(name));
  }
  // Get into a BigNum that keeps its storage (what runs every second).
  void Read(const engine::PrefStore& prefs, BigNum& value) const
      requires(std::is_same_v<Kind, BigNumKind>&& kFixedDefault) {
    Kind::ReadInto(prefs, key_detail::Spelled(name), fallback, value);
  }
  void GetNonNegative(const engine::PrefStore& prefs, BigNum& value) const
      requires(std::is_same_v<Kind, BigNumKind>&& kFixedDefault) {
    key_detail::Unsigned(prefs.ViewString(key_detail::Spelled(name), fallback), key_detail::Named(name));
    Read(prefs, value);
  }
  // Counters, levels and balances: see IntKind::Add.
  Value Add(engine::PrefStore& prefs, int64_t delta) const requires(std::is_same_v<Kind, IntKind>&& kFixedDefault) {
    return Kind::Add(prefs, key_detail::Spelled(name), fallback, delta);
  }
  Value Add(engine::PrefStore& prefs, int64_t delta,
            Default readerDefault) const requires std::is_same_v<Kind, IntKind> {
    return Kind::Add(prefs, key_detail::Spelled(name), readerDefault, delta);
  }
  Resolved Resolve() const { return {engine::PrefSlot(std::string(key_detail::Spelled(name))), fallback}; }
  bool Has(const engine::PrefStore& prefs) const { return prefs.HasKey(key_detail::Spelled(name)); }
  void Delete(engine::PrefStore& prefs) const { prefs.DeleteKey(key_detail::Spelled(name)); }

  // The stored text of a BigNum key as it stands, for the compact display: no parse and print.
  std::string Text(const engine::PrefStore& prefs) const requires(std::is_same_v<Kind, BigNumKind>&& kFixedDefault) {
    return prefs.GetString(key_detail::Spelled(name), std::string(fallback));
  }
  std::string Text(const engine::PrefStore& prefs,
                   std::string_view readerDefault) const requires std::is_same_v<Kind, BigNumKind> {
    return prefs.GetString(key_detail::Spelled(name), std::string(readerDefault));
  }
  // The same without a copy, valid until the key is next written.
  std::string_view View(const engine::PrefStore& prefs) const
      requires(std::is_same_v<Kind, BigNumKind>&& kFixedDefault) {
    return prefs.ViewString(key_detail::Spelled(name), fallback);
  }
  std::string_view View(const engine::PrefStore& prefs, std::string_view readerDefault) const
      requires std::is_same_v<Kind, BigNumKind> {
    return prefs.ViewString(key_detail::Spelled(name), readerDefault);
  }
};

using IntKey = Key<IntKind>;
using FloatKey = Key<FloatKind>;
using TextKey = Key<TextKind>;
using BigNumKey = Key<BigNumKind>;
// Every point in time defaults to a moment only the reader knows (now, the time being updated).
using TimeKey = Key<UnixSecondsKind, false>;

// The same kind of key without a fixed default: ReaderDefault<TextKey>.
template <class K>
using ReaderDefault = Key<typename K::KindType, false>;

// A per-business key: the business's prefix ("N" + number) followed by a fixed suffix.
template <class K>
struct BusinessKey {
  std::string_view suffix;
  [[no_unique_address]] decltype(K::fallback) fallback{};

  typename K::Owned For(std::string_view prefix) const { return {std::string(prefix).append(suffix), fallback}; }
  typename K::Resolved Resolve(std::string_view prefix) const {
    return {engine::PrefSlot(std::string(prefix).append(suffix)), fallback};
  }
};
