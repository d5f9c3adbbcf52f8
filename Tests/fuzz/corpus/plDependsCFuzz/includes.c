/* A source of the kind the scanner meets: quoted and angle includes, spaced directives,
   an import, includes inside conditionals and comments, and the transformed forms. */
#include "a.h"
#include <b.h>
  #  include <sys/c.h>
#import "inc/b.h"
#ifdef HAVE_MISSING
#include "missing.h"
#endif
// #include "commented.h"
#include CHOOSE(a)
#include SYSTEM(c)
#include "../inc/b.h"
#include "src.c"
int main(void) { return 0; }
