/* Returns 5 + 1 = 6, so whatever links chain2() also needs chain1(). */
int chain1(void);
int chain2(void) { return chain1() + 1; }
