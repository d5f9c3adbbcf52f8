/* A settable clock for the driver: time() answers PRUVO_TEST_NOW (seconds since the epoch). */
#include <stdlib.h>
#include <time.h>

time_t time(time_t* t)
{
  const char* now = getenv("PRUVO_TEST_NOW");
  time_t v = now ? (time_t)strtoll(now, 0, 10) : 0;
  if (t) {
    *t = v;
  }
  return v;
}
