/*
 * Prints one fixed line and exits with 0, needing nothing but stdio.
 */
#include <stdio.h>
int main(void)
{
  printf("hello from C\n");
  return 0;
}
