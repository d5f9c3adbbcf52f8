/* Supplies 2 to main()'s check; the parentheses in the file name need quoting in a shell. */
int odd(void) { return 2; }
