/* Supplies 1 of the 3 that early.c prints. */
int slow(void) { return 1; }
