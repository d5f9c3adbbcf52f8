/*
 * Prints 3, from A = 1 and B = 2; b.h arrives through a.h.
 */
#include <stdio.h>
#include "a.h"
int main(void) { printf("%d\n", A + B); return 0; }
