/*
 * Prints made_value(), so made.h must exist before this file is compiled.
 */
#include <stdio.h>
#include <made.h>
int main(void)
{
  printf("%d\n", made_value());
  return 0;
}
