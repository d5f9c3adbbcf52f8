/* Starts the chain: chain2() adds 1 to this 5. */
int chain1(void) { return 5; }
