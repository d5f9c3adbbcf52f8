/*
 * Prints "foo=" and the value of foo(), which is only declared here and needs linking in.
 */
#include <stdio.h>
int foo(void);
int main(void) { printf("foo=%d\n", foo()); return 0; }
