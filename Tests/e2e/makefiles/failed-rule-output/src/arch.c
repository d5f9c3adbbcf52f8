/* Needs no headers or other symbols, so it compiles and archives alone. */
int arch(void) { return 7; }
