/* Exits with 0 when s() and h() give 1 + 2 = 3, otherwise with 1. */
int s(void);
int h(void);

int main(void)
{
  return s() + h() == 3 ? 0 : 1;
}
