/*
 * Declares core() itself instead of including core.h, and prints "user 41" when linked with the
 * core.c that returns 41.
 */
#include <stdio.h>
int core(void);
int main(void)
{
  printf("user %d\n", core());
  return 0;
}
