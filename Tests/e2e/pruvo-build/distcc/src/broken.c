/* Returns a name that this file itself does not declare. */
int broken(void)
{
  return nothing_here;
}
