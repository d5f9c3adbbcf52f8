#include "hosys/StringCompare.h"

#include <gtest/gtest.h>

namespace {

int Sign(int v)
{
  return (v > 0) - (v < 0);
}

TEST(StringCompareTest, CaseInsensitiveOrdering)
{
  struct Case
  {
    const char* lhs;
    const char* rhs;
    int sign;
  };
  const Case cases[] = {
    { "Makefile", "MAKEFILE", 0 },
    { "", "", 0 },
    { "a", "B", -1 },
    { "B", "a", 1 },
    { "abc", "abcd", -1 },
    { "ABCD", "abc", 1 },
    { "", "a", -1 },
    { "[", "A", -1 }, // '[' lies between 'Z' and 'a': compared after lowering, not as given
    // Bytes 0x80 and above are negative and order before every ASCII character, and are not
    // case-mapped (\xC4 and \xE4 are the two cases of one Latin-1 letter).
    { "\xC4", "a", -1 },
    { "a", "\xFF", 1 },
    { "\xC4", "\xE4", -1 },
    { "x\x80", "X\x80", 0 },
    { "\x80", "", -1 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lhs) + " vs " + c.rhs);
    EXPECT_EQ(c.sign, Sign(plsysString_strcasecmp(c.lhs, c.rhs)));
  }
  EXPECT_EQ('a' - 'b', plsysString_strcasecmp("A", "b"));
}

TEST(StringCompareTest, CountLimitsTheComparison)
{
  struct Case
  {
    const char* lhs;
    const char* rhs;
    std::size_t n;
    int sign;
  };
  const Case cases[] = {
    { "abcX", "ABCy", 3, 0 },   { "abcX", "ABCy", 4, -1 }, { "x", "y", 0, 0 },
    { "ab", "AB", 10, 0 },      { "ab", "abc", 3, -1 },    { "abc", "ab", 2, 0 },
    { "\xE9t", "\xE9T", 2, 0 }, { "\xE9", "e", 1, -1 },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lhs) + " vs " + c.rhs + " n=" + std::to_string(c.n));
    EXPECT_EQ(c.sign, Sign(plsysString_strncasecmp(c.lhs, c.rhs, c.n)));
  }
}

} // namespace
