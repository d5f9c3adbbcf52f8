/*
 * Prints the line main.cxx gives for 15, without calling other functions.
 */
#include <iostream>
int main()
{
  std::cout << "mixed 15" << std::endl;
  return 0;
}
