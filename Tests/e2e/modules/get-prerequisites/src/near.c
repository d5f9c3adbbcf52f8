/*
 * Prints "near" and returns 0, or 1 when puts reports an error.
 */
#include <stdio.h>
int near_say(void) { return puts("near") < 0; }
