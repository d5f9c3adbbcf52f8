/*
 * Prints TALLY_CONF and its line count, exiting with 0 even when the count is -1.
 */
#include <stdio.h>
#include "paths.h"
#include "tally.h"
int main(void)
{
  printf("%s: %d\n", TALLY_CONF, tally_count(TALLY_CONF));
  return 0;
}
