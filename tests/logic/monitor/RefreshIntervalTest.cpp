/*
 * Checks the interval derived from seconds: 5 gives 5010, and negative seconds count as 0, giving
 * 10.
 */
#include <gtest/gtest.h>

#include "monitor/RefreshInterval.h"

TEST(RefreshIntervalTest, SecondsTimesAThousandPlusTen) {
  const struct {
    int seconds;
    unsigned interval;
  } cases[] = {{0, 10}, {1, 1010}, {5, 5010}, {99999, 99999010}, {-1, 10}, {-99999, 10}};
  for (const auto& c : cases) EXPECT_EQ(RefreshInterval(c.seconds), c.interval) << c.seconds;
}
