/*
 * Prints own_value() after "C"; own.h must be on the include path.
 */
#include <stdlib.h>
#include <stdio.h>
#include <own.h>
int main(void)
{
  printf("C %d\n", own_value());
  return EXIT_SUCCESS;
}
