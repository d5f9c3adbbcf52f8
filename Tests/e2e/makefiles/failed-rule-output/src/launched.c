/*
 * Prints its own name, so the output identifies which program ran.
 */
#include <stdio.h>
int main(void) { puts("launched"); return 0; }
