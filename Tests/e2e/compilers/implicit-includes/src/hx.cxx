/*
 * C++ counterpart of hc.c, taking own_value() from the same header name.
 */
#include <cstdlib>
#include <cstdio>
#include <own.h>
int main()
{
  std::printf("C++ %d\n", own_value());
  return EXIT_SUCCESS;
}
