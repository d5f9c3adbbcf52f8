/* Supplies the whole of the 42 main.c prints, since common() adds 0. */
int foo(void) { return 42; }
