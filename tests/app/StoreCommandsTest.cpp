/*
 * Checks the text commands that write, read and dump a preference store. SetStored turns a kind
 * and a text into a typed value, GetStored turns it back into text, and DumpStore renders the
 * store as one line of JSON. The table tests make a fresh memory store for each case, so no key
 * leaks into the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/DriverError.h"
#include "app/StoreCommands.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace app {
namespace {

TEST(StoreCommandsTest, SetThenGetKeepsTheKind) {
  struct Case {
    const char* kind;
    const char* value;
    const char* shown;
  };
  // What comes back is the value's own form, not the typed one: +3 reads as 3 and -2.5e3 as -2500,
  // while a text keeps its characters.
  const Case cases[] = {
      {"int", "42", "42"},      {"int", "-7", "-7"},
      {"int", "+3", "3"},       {"int", "2147483647", "2147483647"},
      {"float", "0.1", "0.1"},  {"float", "-2.5e3", "-2500"},
      {"text", "1500", "1500"}, {"text", "", ""},
  };
  for (const Case& c : cases) {
    engine::MemoryPrefStore store;
    SetStored(store, "k", c.kind, c.value);
    EXPECT_EQ(GetStored(store, "k"), c.shown) << c.kind << " " << c.value;
  }
  engine::MemoryPrefStore store;
  SetStored(store, "k", "text", "12");
  EXPECT_EQ(store.GetInt("k", -1), -1) << "a text is not read back as an int";
}

TEST(StoreCommandsTest, RejectsValuesThatDoNotReadAsTheirKind) {
  struct Case {
    const char* kind;
    const char* value;
  };
  // 2147483648 is one above the largest 32-bit int and 1e99 is beyond a float; both must be
  // refused, not wrapped or turned into infinity.
  const Case cases[] = {{"int", "1.5"}, {"int", "2147483648"}, {"int", ""},       {"int", "12abc"},
                        {"float", "x"}, {"float", "inf"},      {"float", "1e99"}, {"bool", "1"}};
  for (const Case& c : cases) {
    engine::MemoryPrefStore store;
    EXPECT_THROW(SetStored(store, "k", c.kind, c.value), DriverError) << c.kind << " " << c.value;
    EXPECT_FALSE(store.HasKey("k"));
  }
}

TEST(StoreCommandsTest, AbsentKeysAndTheDump) {
  engine::MemoryPrefStore store;
  EXPECT_EQ(GetStored(store, "nothing"), "(absent)");
  EXPECT_EQ(DumpStore(store), "{}");

  store.SetInt("level", 3);
  store.SetFloat("volume", 0.1f);
  store.SetString("energy", "150");
  const auto dump = nlohmann::json::parse(DumpStore(store));
  // 0.1f must be dumped as 0.1; widened to double it would read about 0.10000000149 and fail here.
  EXPECT_EQ(dump, nlohmann::json::parse(R"({"energy": {"kind": "text", "value": "150"},
                                            "level": {"kind": "int", "value": 3},
                                            "volume": {"kind": "float", "value": 0.1}})"));
  EXPECT_EQ(DumpStore(store).find('\n'), std::string::npos);
}

TEST(StoreCommandsTest, TheDumpEscapesBytesThatAreNotUtf8) {
  engine::MemoryPrefStore store;
  // c3 a9 is a valid two-byte character and stays. ff cannot occur in UTF-8, and the last c3 needs
  // a continuation byte but meets a bracket, so both are escaped and the bracket survives.
  store.SetString("name", "caf\xc3\xa9 \xff\xc3(");
  store.SetInt("k\xfe", 1);
  const std::string dump = DumpStore(store);
  const auto parsed = nlohmann::json::parse(dump);
  EXPECT_EQ(parsed["name"]["value"], "caf\xc3\xa9 \\xFF\\xC3(");
  EXPECT_EQ(parsed["k\\xFE"]["value"], 1);
}

}  // namespace
}  // namespace app
