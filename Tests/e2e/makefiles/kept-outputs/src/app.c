/* Passes l()'s result on as the exit status, which is 0 with l.c. */
int l(void);

int main(void)
{
  return l();
}
