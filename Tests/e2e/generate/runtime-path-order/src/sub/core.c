/* Contributes 1 to the sum that main() compares with 4. */
int core(void) { return 1; }
