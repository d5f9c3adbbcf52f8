/*
 * Prints one line and then exits with the nonzero status 3.
 */
#include <stdio.h>
int main(void)
{
  printf("failing now\n");
  return 3;
}
