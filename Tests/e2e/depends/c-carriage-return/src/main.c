#include "b.h"
#if 0
#include "a.h"
#endif
int main(void) { return B; }
