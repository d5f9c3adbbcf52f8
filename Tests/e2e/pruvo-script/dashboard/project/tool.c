#include <stdlib.h>
#include <unistd.h>

/* Sleeps as many seconds as its argument says. */
int main(int argc, char** argv)
{
  int unused;
  if (argc > 1) {
    sleep((unsigned int)atoi(argv[1]));
  }
  return 0;
}
