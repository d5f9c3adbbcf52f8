/*
 * Prints 3, the sum of slow() and slowar(), so both must be built before this program links.
 */
#include <stdio.h>
int slow(void);
int slowar(void);
int main(void) { printf("%d\n", slow() + slowar()); return 0; }
