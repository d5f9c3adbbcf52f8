/*
 * Prints "other=0"; unlike main.c it needs common() but not foo().
 */
#include <stdio.h>
int common(void);
int main(void) { printf("other=%d\n", common()); return 0; }
