/*
 * Prints twice(foo()); foo needs a definition with C linkage, twice one with C++ linkage.
 */
#include <cstdio>
int twice(int x);
extern "C" int foo(void);
int main()
{
  std::printf("twice foo=%d\n", twice(foo()));
  return 0;
}
