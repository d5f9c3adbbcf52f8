/*
 * Prints 5 with ping.c and pong.c, as each of the five steps adds 1.
 */
#include <stdio.h>
int ping(int n);
int main(void) { printf("%d\n", ping(5)); return 0; }
