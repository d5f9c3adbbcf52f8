/*
 * Prints "obj" and exits with 0; puts() adds the newline.
 */
#include <stdio.h>
int main(void) { puts("obj"); return 0; }
