/*
 * Prints 42: 41 from core() plus 1 from st(), both resolved at link time.
 */
#include <stdio.h>
int core(void);
int st(void);
int main(void)
{
  printf("%d\n", core() + st());
  return 0;
}
