/*
 * Prints "file.txt" and the Boost version from the headers; the path is only taken apart, so no
 * such file need exist.
 */
#include <boost/filesystem/path.hpp>
#include <boost/version.hpp>
#include <iostream>

int main()
{
  // string() avoids the quotes that streaming a path itself adds.
  std::cout << boost::filesystem::path("dir/file.txt").filename().string() << " " << BOOST_LIB_VERSION
            << "\n";
  return 0;
}
