/*
 * Prints "hello from C++" with iostream and std::string, so linking needs the C++ standard
 * library.
 */
#include <iostream>
#include <string>
int main()
{
  std::string who = "C++";
  std::cout << "hello from " << who << std::endl;
  return 0;
}
