/*
 * Prints 6: chain2() adds 1 to the 5 from chain1().
 */
#include <stdio.h>
int chain2(void);
int main(void) { printf("%d\n", chain2()); return 0; }
