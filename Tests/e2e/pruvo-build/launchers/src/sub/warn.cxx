// Returns 0 and never reads its local, which stays uninitialised.
int w()
{
  int unused;
  return 0;
}
