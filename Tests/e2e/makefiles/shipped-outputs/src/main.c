/*
 * Prints the number parsed() returns, which is 42 with the parser.c beside it.
 */
#include <stdio.h>

int parsed(void);

int main(void)
{
  printf("%d\n", parsed());
  return 0;
}
