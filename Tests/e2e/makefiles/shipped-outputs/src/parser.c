/* Made by gen-parser from parser.y. */
int parsed(void) { return 42; }
