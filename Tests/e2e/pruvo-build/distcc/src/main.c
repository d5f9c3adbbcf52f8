/* Exits with 0 when part() returns 42, the value in part.cxx, otherwise with 1. */
int part(void);
int main(void)
{
  return part() == 42 ? 0 : 1;
}
