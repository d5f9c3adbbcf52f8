/* Returns 1, the first operand of the sum main.c prints. */
int foo(void) { return 1; }
