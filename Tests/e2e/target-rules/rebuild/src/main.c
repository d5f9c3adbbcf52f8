/*
 * Prints foo() + bar(), which is 1 + 2 = 3 with foo.c and bar.c.
 */
#include <stdio.h>
int foo(void);
int bar(void);
int main(void) { printf("%d\n", foo() + bar()); return 0; }
