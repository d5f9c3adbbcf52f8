/*
 * Prints 60, since 60 * 7 = 420 wraps past 360.
 */
#include <stdio.h>
#include <dial.h>
int main(void) { printf("%d\n", dial_turn(60)); return 0; }
