/*
 * Prints the result of generated(), which has to come from gen.h, and exits with 0.
 */
#include <stdio.h>
#include "gen.h"
int main(void) { printf("generated=%d\n", generated()); return 0; }
