/*
 * Pins the four version numbers and the text, which joins only the first three, as in 2.8.4.
 */
#include "plVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(plVersion, NumbersAndText)
{
  EXPECT_EQ(2u, plVersion::GetMajorVersion());
  EXPECT_EQ(8u, plVersion::GetMinorVersion());
  EXPECT_EQ(4u, plVersion::GetPatchVersion());
  EXPECT_EQ(0u, plVersion::GetTweakVersion());
  EXPECT_STREQ("2.8.4", plVersion::GetPlonVersion());
}

} // namespace
