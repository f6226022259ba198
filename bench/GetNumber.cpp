// The compact display runs on every refresh of every shown amount. This sets it beside the
// straightforward way of doing the same job with big-number division.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "state/BigNum.h"
#include "state/ToKMB.h"

namespace {

constexpr std::string_view kSuffixes = "KMBTabcdefghijklmnopqrstuvwxyz";

// Parse, walk the thresholds from the top row down, divide by 1000^k and round with BigNum.
std::string NaiveGetNumber(std::string_view text) {
  struct Row {
    BigNum threshold;
    BigNum power;
  };
  static const std::vector<Row> rows = [] {
    std::vector<Row> built;
    for (size_t k = 1; k <= kSuffixes.size(); ++k) {
      const BigNum power = BigNum::Parse("1" + std::string(3 * k, '0'));
      built.push_back({power - BigNum(1), power});
    }
    return built;
  }();

  const BigNum value = BigNum::Parse(text);
  for (size_t k = rows.size(); k >= 1; --k) {
    const Row& row = rows[k - 1];
    if (!(value > row.threshold)) continue;
    const BigNum hundredths = (value * BigNum(200) + row.power) / (row.power * BigNum(2));
    const BigNum whole = hundredths / BigNum(100);
    const int fraction = std::stoi((hundredths - whole * BigNum(100)).ToString());
    if (fraction == 0) return fmt::format("{}{}", whole.ToString(), kSuffixes[k - 1]);
    if (fraction % 10 == 0) {
      return fmt::format("{}.{}{}", whole.ToString(), fraction / 10, kSuffixes[k - 1]);
    }
    return fmt::format("{}.{:02}{}", whole.ToString(), fraction, kSuffixes[k - 1]);
  }
  return value.ToString();
}

// A fixed set of positive values with the given number of digits.
std::vector<std::string> Values(int digits) {
  std::mt19937 random(static_cast<unsigned>(digits));
  std::uniform_int_distribution<int> digit(0, 9);
  std::vector<std::string> values(64);
  for (auto& value : values) {
    value += static_cast<char>('1' + digit(random) % 9);
    for (int i = 1; i < digits; ++i) value += static_cast<char>('0' + digit(random));
  }
  return values;
}

template <std::string (*Format)(std::string_view)>
void Run(benchmark::State& state) {
  const std::vector<std::string> values = Values(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Format(values[i]));
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}

template <ToKMB::Notation kNotation>
std::string InNotation(std::string_view text) {
  return ToKMB::GetNumber(text, kNotation);
}

void BM_GetNumber(benchmark::State& state) { Run<ToKMB::GetNumber>(state); }
// The player's other settings: the same digits, with an exponent.
void BM_GetNumberScientific(benchmark::State& state) { Run<InNotation<ToKMB::Notation::scientific>>(state); }
void BM_GetNumberEngineering(benchmark::State& state) { Run<InNotation<ToKMB::Notation::engineering>>(state); }
void BM_NaiveBigNumDivision(benchmark::State& state) { Run<NaiveGetNumber>(state); }

void DigitCounts(benchmark::internal::Benchmark* bench) {
  for (int digits : {1, 3, 4, 7, 10, 15, 19, 20, 30, 50, 75, 93, 100}) bench->Arg(digits);
}

}  // namespace

BENCHMARK(BM_GetNumber)->Apply(DigitCounts);
BENCHMARK(BM_GetNumberScientific)->Apply(DigitCounts);
BENCHMARK(BM_GetNumberEngineering)->Apply(DigitCounts);
BENCHMARK(BM_NaiveBigNumDivision)->Apply(DigitCounts);
