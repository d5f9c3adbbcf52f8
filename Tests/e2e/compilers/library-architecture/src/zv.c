/*
 * Prints the version of the zlib library that is running, then exits with 0 because descriptor 0
 * is not in the cleared set.
 */
#include <stdio.h>
#include <sys/select.h>
#include <zlib.h>
int main(void)
{
  fd_set set;
  FD_ZERO(&set);
  printf("zlib %s\n", zlibVersion());
  return FD_ISSET(0, &set);
}
