#include "services/RetryBackoff.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Random.h"

double RetryBackoff::Nominal() const {
  // Past 2^30 the doubling has long reached any cap; this keeps the power finite.
  return std::min(_longest, _first * std::ldexp(1.0, std::min(_failures, 30)));
}

double RetryBackoff::Next(engine::Random& random) {
  const double nominal = Nominal();
  ++_failures;
  const float spread = random.Range(-static_cast<float>(_jitter), static_cast<float>(_jitter));
  return nominal * (1.0 + spread);
}
