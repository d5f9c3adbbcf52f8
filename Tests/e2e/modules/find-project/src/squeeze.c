/* Compresses its argument in a second thread and reports the round trip. */
#include <expat.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#ifdef HAVE_ZLIB
#include <zlib.h>
#endif

/* Set before the thread starts and only read afterwards. */
static const char* text;
/* Read after the join, so it needs no lock. Without HAVE_ZLIB it stays 0 and the report says
   "failed". */
static int ok;

static void* work(void* arg)
{
#ifdef HAVE_ZLIB
  unsigned char packed[256], back[256];
  /* Each length goes in as the buffer's capacity and comes back as the bytes used. */
  uLongf packedLen = sizeof packed, backLen = sizeof back;
  /* The + 1 packs the closing NUL too, so strcmp() can compare the result. Text over 255
     characters does not fit back and gives 0. */
  ok = compress(packed, &packedLen, (const Bytef*)text, strlen(text) + 1) == Z_OK &&
    uncompress(back, &backLen, packed, packedLen) == Z_OK && strcmp((char*)back, text) == 0;
#endif
  return arg;
}

int main(int argc, char** argv)
{
  pthread_t t;
  text = argc > 1 ? argv[1] : "";
  /* The join makes the worker's write to ok visible here. */
  if (pthread_create(&t, 0, work, 0) != 0 || pthread_join(t, 0) != 0) {
    return 1;
  }
  XML_Parser parser = XML_ParserCreate(0);
  printf("round trip %s, expat %s\n", ok ? "ok" : "failed", parser ? "ok" : "failed");
  XML_ParserFree(parser);
  return 0;
}
