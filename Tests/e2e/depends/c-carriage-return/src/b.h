/* main() returns this value, so the program exits with 0. */
#define B 0
