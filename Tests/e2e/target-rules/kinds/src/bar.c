/* Returns 7, which main.c prints as "bar=7". */
int bar(void) { return 7; }
