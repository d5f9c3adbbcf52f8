/*
 * Prints "p" on its own line and exits with 0 whatever puts returns.
 */
#include <stdio.h>
int main(void)
{
  puts("p");
  return 0;
}
