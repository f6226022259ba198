/*
 * Tests turning a save into one line of text and back, and the base64 coding under it. A code is a
 * name, a version number and a base64 body, parted by colons, and the body begins with a checksum
 * over the rest. The tests go from whole round trips to texts that must be refused, checking which
 * fault is reported. The hand-built bodies carry a matching checksum, so they reach the checks on
 * lengths and kinds behind it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/data/Base64.h"
#include "engine/prefs/SaveCode.h"

namespace {

using engine::SaveCode;
using Fault = engine::SaveCodeError::Fault;

// Holds values that are easily lost on the way: both ends of int32_t, minus zero, the smallest
// float, an empty key and bytes that are not UTF-8. The explicit length 4 keeps the text from
// ending at its zero byte.
SaveCode Sample() {
  return SaveCode{.madeAt = 1'799'990'000,
                  .values = {{"energy", std::string("98765432109876543210")},
                             {"level", 12},
                             {"min", std::numeric_limits<int32_t>::min()},
                             {"max", std::numeric_limits<int32_t>::max()},
                             {"N3_n", 4.5f},
                             {"negativeZero", -0.0f},
                             {"tiny", std::numeric_limits<float>::denorm_min()},
                             {"bytes", std::string("\xff\x00\xc3(", 4)},
                             {"", std::string()},
                             {"_language", std::string("ru")}}};
}

// Compares floats by their bits, so -0 and 0 differ and a NaN equals itself.
void ExpectSameValues(const SaveCode& read, const SaveCode& written) {
  EXPECT_EQ(read.madeAt, written.madeAt);
  // With equal sizes, finding each written key in the read map also proves that no extra key came
  // in.
  ASSERT_EQ(read.values.size(), written.values.size());
  for (const auto& [key, value] : written.values) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(read.values.contains(key));
    const engine::PrefValue& got = read.values.at(key);
    ASSERT_EQ(got.index(), value.index());
    if (const auto* real = std::get_if<float>(&value))
      EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(got)), std::bit_cast<uint32_t>(*real));
    else
      EXPECT_EQ(got, value);
  }
}

Fault FaultOf(std::string_view text) {
  try {
    engine::ReadSaveCode(text);
  } catch (const engine::SaveCodeError& e) {
    return e.fault();
  }
  ADD_FAILURE() << "read: " << text;
  // Only satisfies the return type; the test has already failed by now.
  return Fault::notACode;
}

TEST(SaveCode, ReadsBackEveryKindExactly) {
  SaveCode written = Sample();
  written.values["nan"] = std::numeric_limits<float>::quiet_NaN();
  const std::string text = engine::WriteSaveCode(written);
  EXPECT_TRUE(text.starts_with("energy-idle-save:1:")) << text;
  EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos) << "one line that can be pasted";
  ExpectSameValues(engine::ReadSaveCode(text), written);
}

// Mail and chat break long lines and add spaces around a pasted text.
TEST(SaveCode, ReadsACodeBrokenOverLines) {
  const std::string text = engine::WriteSaveCode(Sample());
  std::string broken = "\n  ";
  for (size_t i = 0; i < text.size(); ++i) {
    broken += text[i];
    // The first break comes after index 30, so the 19 characters of name and version stay whole.
    // Without i > 20, index 0 would count as a multiple of 30 too.
    if (i > 20 && i % 30 == 0) broken += "\r\n";
  }
  broken += " \n";
  ExpectSameValues(engine::ReadSaveCode(broken), Sample());
}

TEST(SaveCode, RefusesWhatIsNoCodeOrComesFromANewerVersion) {
  const std::string good = engine::WriteSaveCode(Sample());
  const std::string body = good.substr(good.rfind(':') + 1);
  struct Case {
    std::string text;
    Fault fault;
  };
  // The 20-digit version does not fit 64 bits and still counts as newer. Cutting 8 characters
  // takes two whole base64 groups, so the length stays valid and the loss must be found in the
  // body. The last text is refused for its size, spaces included; judged without them, its stray A
  // would make it damaged.
  const Case cases[] = {
      {"", Fault::notACode},
      {"   \n", Fault::notACode},
      {"level=21", Fault::notACode},
      {body, Fault::notACode},
      {"energy-idle-save:2:" + body, Fault::newer},
      {"energy-idle-save:99999999999999999999:" + body, Fault::newer},
      {"energy-idle-save:0:" + body, Fault::damaged},
      {"energy-idle-save:x:" + body, Fault::damaged},
      {"energy-idle-save:1", Fault::damaged},
      {"energy-idle-save:1:", Fault::damaged},
      {good.substr(0, good.size() - 8), Fault::damaged},
      {good + "AAAA", Fault::damaged},
      {good + "*", Fault::damaged},
      {engine::WriteSaveCode(SaveCode{.madeAt = 5}), Fault::empty},
      {good + std::string(SaveCode::kLargest, ' ') + "A", Fault::notACode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FaultOf(c.text), c.fault);
  }
}

// Any one character changed, anywhere in the code, is refused: never read as another save.
TEST(SaveCode, EveryChangedCharacterIsRefused) {
  const std::string good = engine::WriteSaveCode(Sample());
  for (size_t i = 0; i < good.size(); ++i) {
    // All but the minus belong to the base64 alphabet, so a body changed by them can still decode
    // and is left to the checksum. CRC-32 catches such a change, as one character covers just 6
    // neighbouring bits.
    for (const char replacement : {'A', 'z', '0', '+', '/', '-'}) {
      if (good[i] == replacement) continue;
      std::string changed = good;
      changed[i] = replacement;
      SCOPED_TRACE(changed);
      EXPECT_THROW(engine::ReadSaveCode(changed), engine::SaveCodeError) << "position " << i;
    }
  }
}

// A body whose checksum matches but whose lengths lie must still be refused, not read past.
TEST(SaveCode, RefusesABodyThatClaimsMoreThanItHolds) {
  const auto withBody = [](std::string rest) {
    uint32_t crc = 0xffffffffu;
    for (const char c : rest) {
      // Without the cast, a negative char would widen with ones and spoil the upper 24 bits.
      crc ^= static_cast<unsigned char>(c);
      // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
      // is mixed in only for a set bit.
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    std::string body;
    for (int shift = 24; shift >= 0; shift -= 8) body += static_cast<char>((crc >> shift) & 0xff);
    return "energy-idle-save:1:" + engine::ToBase64(body + rest);
  };
  const std::string madeAt(8, '\0');
  using namespace std::string_literals;
  // After the 8 bytes of madeAt come the number of keys, then for each key a kind letter, a
  // length, the key and its value. Counts and lengths hold 7 bits a byte, lowest first, with the
  // top bit set while more follow: ff ff ff ff 0f is 4294967295. The s suffix keeps zero bytes in
  // the literals, and "ab" stands apart because the hex escape before it would swallow it.
  const std::pair<std::string, std::string> cases[] = {
      {madeAt + "\xff\xff\xff\xff\x0f"s, "ends too soon"},  // four billion keys
      {madeAt + "\x01t\x05level"s, "ends too soon"},        // a key with no value
      {madeAt + "\x01t\x05level\xff\xff\xff\xff\x0f"
                "ab"s,
       "ends too soon"},                                                           // a text longer than the code
      {madeAt + "\x01q\x01x\x00\x00\x00\x01"s, "unknown kind"},                    // an unknown kind
      {madeAt + "\x02i\x01x\x00\x00\x00\x01i\x01x\x00\x00\x00\x02"s, "twice"},     // a key twice
      {madeAt + "\x01i\x01x\x00\x00\x00\x01!"s, "after its last key"},             // bytes after the last key
      {madeAt + "\x01i\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81"s, "runs on"},  // a length that runs on
      {"short"s, "ends too soon"},
  };
  for (const auto& [rest, why] : cases) {
    SCOPED_TRACE(why);
    try {
      engine::ReadSaveCode(withBody(rest));
      ADD_FAILURE() << "read";
    } catch (const engine::SaveCodeError& e) {
      EXPECT_EQ(e.fault(), Fault::damaged);
      // All these cases share one fault, so the message is what shows that each was refused for
      // its own reason.
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
  }
}

TEST(Base64, KnownTextsAndRefusals) {
  const std::pair<std::string, std::string> known[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
  for (const auto& [bytes, text] : known) {
    EXPECT_EQ(engine::ToBase64(bytes), text);
    EXPECT_EQ(engine::FromBase64(text), bytes);
  }
  // Zh== and Zm9= set bits that belong to no byte: h is 33, binary 100001, and its low four bits
  // should be zero as in g, 32. Refusing them leaves one text for each run of bytes.
  for (const char* bad : {"Zg", "Z===", "Zg=a", "Zh==", "Zm9=", "Zm9v*", "Z", "=Zm9"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(engine::FromBase64(bad).has_value());
  }
}

}  // namespace
