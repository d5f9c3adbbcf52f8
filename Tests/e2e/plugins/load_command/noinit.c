/* A library without an initialisation function. */
int noinit_something(void)
{
  return 1;
}
