/* Returns 2, the second operand of the sum main.c prints. */
int bar(void) { return 2; }
