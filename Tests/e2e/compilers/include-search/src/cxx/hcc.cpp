/*
 * Prints 5, the absolute value of -5, using only standard C++ headers.
 */
#include <cstdlib>
#include <cstdio>
int main()
{
  std::printf("%d\n", std::abs(-5));
  return EXIT_SUCCESS;
}
