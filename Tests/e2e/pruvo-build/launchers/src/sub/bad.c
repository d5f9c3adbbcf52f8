/* Returns a name for which this file has no declaration. */
int f(void)
{
  return nope;
}
