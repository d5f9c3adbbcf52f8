/*
 * Exits with a() - H, here 3 - 3 = 0.
 */
#include "h.h"
int a(void);
int main(void){return a()-H;}
