/*
 * Packs strings into count and byte pairs, and measures a file by seeking to its end. The two
 * functions share no state.
 */
#include "sqconf.h"
#include "squash.h"
#include <stdio.h>
#ifdef HAVE_UNISTD_H
# include <unistd.h>
#endif

void sq_compress(const char* in, char* out)
{
  while (*in) {
    const char* run = in;
    /* The limit of 9 keeps the count to one digit, so twelve a's become "9a3a" and "aaab" becomes
       "3a1b". The closing NUL never matches *run, so the scan stops there. */
    while (*in == *run && in - run < 9) {
      ++in;
    }
    *out++ = (char)('0' + (in - run));
    *out++ = *run;
  }
  *out = '\0';
}

long long sq_file_size(const char* path)
{
  FILE* f = fopen(path, "rb");
  /* Stays -1 if the seek fails. */
  long long size = -1;
  if (!f) {
    return -1;
  }
#if defined(HAVE_FSEEKO) && defined(HAVE_OFF64_T)
  /* This branch avoids ftell(), whose long result cannot hold large sizes where long is 32 bits. */
  if (fseeko(f, 0, SEEK_END) == 0) {
    off64_t end = ftello(f);
    size = (long long)end;
  }
#else
  if (fseek(f, 0, SEEK_END) == 0) {
    size = ftell(f);
  }
#endif
  fclose(f);
  return size;
}
