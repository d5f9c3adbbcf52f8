/*
 * Passes 4 through two C-linkage functions: add_one() gives 5, then scale_it() must change it to
 * 15 for exit status 0.
 */
#include <iostream>
extern "C" int add_one(int);
extern "C" void scale_it(int*);
int main()
{
  int v = add_one(4);
  scale_it(&v);
  std::cout << "mixed " << v << std::endl;
  return v == 15 ? 0 : 1;
}
