/*
 * Sums values from nested headers and two other sources: 1 + 3 + 2 + 3 - 3 prints 6.
 */
#include <stdio.h>
#include "h1.h"
#include "qa/use.h"
#include "qb/use.h"
int other(void);
int sp(void);
int main(void) { printf("%d\n", H3 + other() + sp() + QA - 3); return 0; }
