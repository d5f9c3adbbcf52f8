/*
 * Prints "prog", distinguishing its output from that of the neighbouring programs.
 */
#include <stdio.h>
int main(void) { puts("prog"); return 0; }
