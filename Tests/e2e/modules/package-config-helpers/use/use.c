/*
 * Prints 42 when linked with gauge.c, since 14 * 3 is 42.
 */
#include <stdio.h>
#include <gauge.h>
int main(void) { printf("%d\n", gauge_read(14)); return 0; }
