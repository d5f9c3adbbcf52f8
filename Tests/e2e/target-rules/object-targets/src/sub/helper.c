/* Takes no input and returns the constant 3. */
int helper(void) { return 3; }
