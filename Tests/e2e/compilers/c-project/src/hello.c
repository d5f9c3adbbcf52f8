/*
 * Prints greeting() through "%s", so percent signs in it stay literal.
 */
#include <stdio.h>
const char* greeting(void);
int main(void)
{
  printf("%s\n", greeting());
  return 0;
}
