/* Supplies 3 of the 5 that main() checks for. */
int util(void) { return 3; }
