/*
 * Prints "1 2" from the two common.c files, then MSG and REF, which must be string macros given at
 * compile time.
 */
#include <stdio.h>
int from_parent(void);
int from_underscores(void);
int main(void)
{
  printf("%d %d %s %s\n", from_parent(), from_underscores(), MSG, REF);
  return 0;
}
