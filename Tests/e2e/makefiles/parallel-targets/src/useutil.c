/*
 * Prints three times UTIL_VALUE, so gen_util.h must exist before compiling.
 */
#include <stdio.h>
#include "gen_util.h"
int plain(void);
int main(void) { printf("%d\n", plain() * UTIL_VALUE); return 0; }
