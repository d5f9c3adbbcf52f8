/*
 * Prints LIB_VALUE squared when it and genlib.c were compiled with the same gen_lib.h; a stale
 * object would change the product.
 */
#include <stdio.h>
#include "gen_lib.h"
int genlib(void);
int main(void) { printf("%d\n", genlib() * LIB_VALUE); return 0; }
