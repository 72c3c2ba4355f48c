/*
 * Checks the text made from a number of seconds over both signs and the limits of the type.
 */
#include "tokens/DurationFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FormatDuration, MinutesAndSecondsWithHoursPastOneHour) {
  struct Case {
    std::int32_t seconds;
    const char* expected;
  };
  // Hours appear only past 3600 seconds: 3600 gives "60:00", 3601 gives "1:00:01". The minimum has
  // no positive counterpart in 32 bits.
  const Case cases[] = {
      {0, "00:00"},
      {7, "00:07"},
      {75, "01:15"},
      {3599, "59:59"},
      {3600, "60:00"},
      {3601, "1:00:01"},
      {3725, "1:02:05"},
      {36000, "10:00:00"},
      {-75, "-01:15"},
      {-3725, "-1:02:05"},
      {std::numeric_limits<std::int32_t>::max(), "596523:14:07"},
      {std::numeric_limits<std::int32_t>::min(), "-596523:14:08"},
  };
  for (const Case& c : cases) EXPECT_EQ(tb::FormatDuration(c.seconds), c.expected) << c.seconds;
}

}  // namespace
