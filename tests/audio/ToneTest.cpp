/*
 * Checks both halves of a generated sound: reading pitch and length from a tone name, and turning
 * such values into 16-bit samples. The samples are judged by measurement, with peaks for loudness
 * and sign changes for pitch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/Error.h"

namespace {

TEST(ToneName, ReadsPitchAndLength) {
  auto tone = engine::ParseToneName("tone:880:0.15");
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->hz, 880);
  EXPECT_FLOAT_EQ(tone->seconds, 0.15f);
  EXPECT_FALSE(engine::ParseToneName("coins")) << "any other name is a file";
}

TEST(ToneName, RefusesMalformedTones) {
  for (const char* bad : {"tone:", "tone:880", "tone:880:", "tone:abc:0.1", "tone:880:0.1:3", "tone:0:0.1",
                          "tone:-5:0.1", "tone:880:0", "tone:880:60", "tone:99999:0.1", "tone:nan:0.1"})
    EXPECT_THROW(engine::ParseToneName(bad), engine::EngineError) << bad;
}

// Counts sign changes from from up to but not including to, with zero taken as positive. Starting
// one further on keeps s[i - 1] inside the range.
int Crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  int count = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++count;
  return count;
}

TEST(ToneSynth, ASineOfThePitchThatFadesInAndOut) {
  const int rate = 44100;
  const auto s = engine::SynthesizeTone({440, 0, 0.5f, 0.5f}, rate);
  ASSERT_EQ(s.size(), static_cast<size_t>(rate / 2));
  EXPECT_NEAR(Crossings(s, 0, s.size()), 440, 3) << "two crossings per cycle over half a second";
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // The tone was asked for at level 0.5, half of the full scale of 32767; the extra 1 allows for
  // rounding.
  EXPECT_LE(peak, 32767 / 2 + 1);
  EXPECT_GT(peak, 32767 / 3);
  EXPECT_LT(std::abs(s.front()), 100) << "no click at the start";
  EXPECT_LT(std::abs(s.back()), 100) << "faded out at the end";
  EXPECT_LT(std::abs(s[s.size() * 9 / 10]), std::abs(peak) / 10 + 1);
}

TEST(ToneSynth, AGlideRisesToItsEndPitch) {
  const auto s = engine::SynthesizeTone({400, 1200, 1.0f}, 8000);
  const size_t quarter = s.size() / 4;
  // If the pitch rises evenly, the first quarter averages 500 Hz and the last 1100, a ratio of
  // 2.2, just above the factor of 2 required.
  EXPECT_GT(Crossings(s, 3 * quarter, s.size()), 2 * Crossings(s, 0, quarter));
}

}  // namespace
