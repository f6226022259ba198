/*
 * Checks the JSON reader behind the scene files. A key repeated within one object must raise a
 * SceneError naming the file and the key, and sound text must give the same values as the JSON
 * library's own parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/JsonFile.h"
#include "engine/data/SceneError.h"

namespace {

// An object of `count` keys k0, k1, ... with `extra` written after them.
std::string ManyKeys(int count, const std::string& extra) {
  // Each numbered key ends with a comma, so `extra` must hold at least one entry: ManyKeys(2,
  // "\"x\": 5") gives {"k0": 0, "k1": 1, "x": 5}.
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  return text + extra + "}";
}

TEST(ParseJson, RefusesAKeyWrittenTwiceInOneObjectOnly) {
  struct Case {
    const char* what;
    std::string text;
    const char* twice;  // the key named in the message; nullptr when the text is sound
  };
  const Case cases[] = {
      {"twice in a small object", R"({"a": 1, "b": 2, "a": 3})", "a"},
      {"twice in a large object", ManyKeys(100, R"("k7": 0)"), "k7"},
      {"twice at the end of a large object", ManyKeys(100, R"("k99": 0)"), "k99"},
      {"in the outer object after an inner one closed", R"({"a": {"b": 1, "c": 2}, "b": 3, "a": 4})", "a"},
      {"inside an object in a list", R"([{"x": 1}, {"y": 1, "y": 2}])", "y"},
      {"the same key in sibling and nested objects", R"([{"a": {"a": {"a": 1}}}, {"a": 2}])", nullptr},
      {"a large object with nested objects", ManyKeys(40, R"("in": {"k1": 1, "k2": {"k1": 2}}, "last": 0)"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.twice) {
      EXPECT_NO_THROW(engine::ParseJson(c.text, "f.json"));
      continue;
    }
    try {
      engine::ParseJson(c.text, "f.json");
      // Reached only when nothing was thrown; without it an accepted repeat would pass unnoticed.
      ADD_FAILURE() << "parsed";
    } catch (const engine::SceneError& e) {
      EXPECT_EQ(e.what(), "f.json: key \"" + std::string(c.twice) + "\" is written twice in one object");
    }
  }
}

TEST(ParseJson, KeepsEveryValueAsWritten) {
  const nlohmann::json parsed =
      engine::ParseJson(R"({"n": null, "t": true, "i": -3, "u": 18446744073709551615, "f": 1.5,
                            "s": "x", "l": [1, [2, {}]], "o": {"p": []}} // a comment)",
                        "f.json");
  // The expected text leaves out the trailing comment, which the library's parser refuses by
  // default.
  EXPECT_EQ(parsed, nlohmann::json::parse(R"({"n": null, "t": true, "i": -3, "u": 18446744073709551615, "f": 1.5,
                                              "s": "x", "l": [1, [2, {}]], "o": {"p": []}})"));
  // Equality compares numbers across types, so a value turned into a float could still pass above;
  // this pins the type.
  EXPECT_TRUE(parsed["u"].is_number_unsigned());
}

}  // namespace
