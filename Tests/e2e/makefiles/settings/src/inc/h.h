/* main() subtracts this from a(), so changing either value alone changes the exit status. */
#define H 3
