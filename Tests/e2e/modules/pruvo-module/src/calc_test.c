/*
 * Adds the first two arguments and exits with 0 if the third equals the sum, 1 if not, 2 on a
 * wrong argument count.
 */
#include <stdio.h>
#include <stdlib.h>
int calc_add(int a, int b);
int main(int argc, char** argv)
{
  int sum;
  if (argc != 4) return 2;
  sum = calc_add(atoi(argv[1]), atoi(argv[2]));
  printf("%d\n", sum);
  return sum == atoi(argv[3]) ? 0 : 1;
}
