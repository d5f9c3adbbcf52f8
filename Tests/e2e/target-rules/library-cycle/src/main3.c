/*
 * Prints "1 2 10": c1(0) ends in c1, c1(1) in c2 and c1(2) in c3.
 */
#include <stdio.h>
int c1(int n);
int main(void) { printf("%d %d %d\n", c1(0), c1(1), c1(2)); return 0; }
