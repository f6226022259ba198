#pragma once

namespace engine {
class Random;
}

// How long to wait before loading again after failed loads: `first` seconds, doubling with
// each failure up to `longest`, each wait drawn within ±`jitter` of that so that many players
// do not retry in step. A successful load starts over.
class RetryBackoff {
 public:
  explicit RetryBackoff(double first = 1, double longest = 300, double jitter = 0.2)
      : _first(first), _longest(longest), _jitter(jitter) {}

  // The wait after one more failure, before the jitter.
  double Nominal() const;
  // Counts one more failure and draws its wait.
  double Next(engine::Random& random);
  void Reset() { _failures = 0; }
  int failures() const { return _failures; }

 private:
  double _first, _longest, _jitter;
  int _failures = 0;
};
