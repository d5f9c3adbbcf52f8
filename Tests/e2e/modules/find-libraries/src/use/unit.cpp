#include <gtest/gtest.h>
#include <thread>

// The sum is made on a thread of its own, so the program needs the thread library too.
TEST(Sum, AddsOnAThread)
{
  int sum = 0;
  std::thread adder([&sum] { sum = 2 + 2; });
  adder.join();
  EXPECT_EQ(4, sum);
}

TEST(Sum, DISABLED_IsWrong)
{
  EXPECT_EQ(5, 2 + 2);
}
