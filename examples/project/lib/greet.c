/*
 * Formats the greeting into one shared buffer that the next call overwrites.
 */
#include "greet.h"

#include <stdio.h>

const char* greet(const char* name)
{
  static char text[128];
  snprintf(text, sizeof text, "hello, %s, from a shared C library", name);
  return text;
}
