/*
 * Prints GREETING, which the build must define as a string, then each argument in brackets, as in
 * ": [a] [b]".
 */
#include <stdio.h>
int main(int argc, char** argv)
{
  int i;
  printf("%s:", GREETING);
  for (i = 1; i < argc; ++i)
    printf(" [%s]", argv[i]);
  printf("\n");
  return 0;
}
