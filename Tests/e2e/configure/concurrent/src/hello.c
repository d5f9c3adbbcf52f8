/*
 * Prints the value of the macro OPT as text.
 */
#include <stdio.h>
#define TEXT(x) #x
/* The extra level expands the argument before # quotes it; TEXT(OPT) alone would give "OPT". With
   OPT defined as 3, this gives "3". */
#define VALUE(x) TEXT(x)
int main(void)
{
  puts(VALUE(OPT));
  return 0;
}
