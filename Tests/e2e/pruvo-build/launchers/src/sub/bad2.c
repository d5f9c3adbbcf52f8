/* Returns a name for which this file has no declaration, as in bad.c. */
int g(void)
{
  return alsonope;
}
