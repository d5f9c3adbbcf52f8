/*
 * Prints "3 7" when the search finds this project's top.h and own.h.
 */
#include <stdlib.h>
#include <stdio.h>
#include <top.h>
#include <own.h>
int main(void)
{
  printf("%d %d\n", top_value(), own_value());
  return EXIT_SUCCESS;
}
