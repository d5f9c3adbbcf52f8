/* Returns 0 and never reads its one local, which has no initial value. */
int warn(void)
{
  int unused;
  return 0;
}
