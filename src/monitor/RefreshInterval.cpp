/*
 * Computes the interval in 64 bits, so that a large input is capped, not wrapped: 5 gives 5010.
 */
#include "monitor/RefreshInterval.h"

#include <limits>

unsigned RefreshInterval(int seconds) {
  if (seconds <= 0) return 10;
  const unsigned long long interval = static_cast<unsigned long long>(seconds) * 1000ULL + 10ULL;
  const unsigned long long largest = std::numeric_limits<unsigned>::max();
  return static_cast<unsigned>(interval > largest ? largest : interval);
}
