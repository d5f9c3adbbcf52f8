/*
 * Prints one fixed line and returns 0, using only standard C.
 */
#include <stdio.h>

int main(void)
{
  printf("Hello from plon\n");
  return 0;
}
