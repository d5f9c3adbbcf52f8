/* Gives 1, so that p.c's sum with h() reaches 3. */
int s(void)
{
  return 1;
}
