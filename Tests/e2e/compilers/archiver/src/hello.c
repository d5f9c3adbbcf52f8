/*
 * Prints the text from greeting(), which the link must supply separately.
 */
#include <stdio.h>
const char* greeting(void);
int main(void)
{
  puts(greeting());
  return 0;
}
