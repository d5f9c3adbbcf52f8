/*
 * Prints core()'s result, so the output is 3 once core.c is linked.
 */
#include <stdio.h>
int core(void);
int main(void) { printf("%d\n", core()); return 0; }
