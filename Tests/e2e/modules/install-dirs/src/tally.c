#include <stdio.h>
#include "tally.h"
/* The number of lines of the file, -1 when it cannot be read. */
int tally_count(const char* path)
{
  FILE* f = fopen(path, "r");
  int c, n = 0;
  if (!f) return -1;
  while ((c = getc(f)) != EOF) n += c == '\n';
  fclose(f);
  return n;
}
