/*
 * Prints "foo=42", from 42 + 0, and so needs both foo.c and common.c linked.
 */
#include <stdio.h>
int foo(void);
int common(void);
int main(void) { printf("foo=%d\n", foo() + common()); return 0; }
