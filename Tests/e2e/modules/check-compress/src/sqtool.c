/*
 * Prints the run-length form of the first argument, then the size of the file named by the second;
 * a wrong argument count exits with 2.
 */
#include "sqconf.h"
#include "squash.h"
#include <stdio.h>

int main(int argc, char** argv)
{
  char out[64];
  if (argc != 3) {
    return 2;
  }
  sq_compress(argv[1], out);
  printf("%s\n", out);
  printf("%s: %lld bytes, offsets of %d bytes\n", argv[2], sq_file_size(argv[2]), OFF64_T);
  return 0;
}
