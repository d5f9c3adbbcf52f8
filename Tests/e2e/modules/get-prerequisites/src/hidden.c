/* Returns 3, the amount lost.c subtracts so that its exit status is 0. */
int hidden_value(void) { return 3; }
