/* Returns 1, which main.c prints as "odd=1". */
int odd(void) { return 1; }
