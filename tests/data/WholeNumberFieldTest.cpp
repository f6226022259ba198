// Whole-number fields take exactly the numbers their type can hold: nothing wraps.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/data/Registry.h"

namespace {

// Only the failure matters here: a whole number never resolves anything.
class FailingLoader : public engine::FieldLoader {
 public:
  void Later(std::function<void()>) override {}
  engine::Object* ResolveObject(const std::string&) override { return nullptr; }
  engine::Component* ResolveComponent(const std::string&, const engine::TypeInfo*,
                                      const std::function<bool(engine::Component*)>&) override {
    return nullptr;
  }
  engine::Asset* ResolveAsset(const std::string&, const std::type_info&) override { return nullptr; }
  // Read catches exactly this type, and JSON syntax errors from nlohmann are not a
  // std::runtime_error. Malformed text in a test therefore escapes Read as a test failure instead
  // of passing for a refused number.
  [[noreturn]] void Fail(const std::string& message) override { throw std::runtime_error(message); }
};

// The value read, or nullopt when the field refused the number.
template <class T>
std::optional<T> Read(const char* text) {
  FailingLoader loader;
  T out{};
  try {
    engine::FieldTraits<T>::Load(out, nlohmann::json::parse(text), loader);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  return out;
}

TEST(WholeNumberField, EachTypeTakesItsRangeAndRefusesTheRest) {
  EXPECT_EQ(Read<int8_t>("-128"), -128);
  EXPECT_EQ(Read<int8_t>("127"), 127);
  // One step past either end, where a plain cast would wrap: 128 would come out as -128, and -129
  // as 127.
  EXPECT_EQ(Read<int8_t>("128"), std::nullopt);
  EXPECT_EQ(Read<int8_t>("-129"), std::nullopt);

  EXPECT_EQ(Read<uint8_t>("255"), 255);
  EXPECT_EQ(Read<uint8_t>("256"), std::nullopt);
  EXPECT_EQ(Read<uint8_t>("-1"), std::nullopt);

  EXPECT_EQ(Read<int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(Read<int64_t>("9223372036854775807"), INT64_MAX);
  // The parser holds this number as unsigned because it is one above INT64_MAX, so the range check
  // has to compare across signedness. A bare cast would give INT64_MIN.
  EXPECT_EQ(Read<int64_t>("9223372036854775808"), std::nullopt);

  EXPECT_EQ(Read<uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(Read<uint64_t>("0"), 0u);
  // Parsed as a signed number; cast without a sign check it would become UINT64_MAX, the value
  // accepted above.
  EXPECT_EQ(Read<uint64_t>("-1"), std::nullopt);
}

TEST(WholeNumberField, OnlyWholeNumbersAreWholeNumbers) {
  // Each text is valid JSON, so parsing succeeds and the refusal has to come from Load. A plain
  // numeric conversion in nlohmann would turn 1.5 and true into 1.
  for (const char* notWhole : {"1.5", "\"3\"", "true", "null", "[1]"}) {
    SCOPED_TRACE(notWhole);
    EXPECT_EQ(Read<int>(notWhole), std::nullopt);
    EXPECT_EQ(Read<uint32_t>(notWhole), std::nullopt);
  }
}

}  // namespace
