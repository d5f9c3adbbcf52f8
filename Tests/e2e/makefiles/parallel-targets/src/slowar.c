/* Supplies the other 2 of early.c's sum, alongside slow(). */
int slowar(void) { return 2; }
