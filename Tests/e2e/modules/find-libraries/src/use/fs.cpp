#include <boost/filesystem.hpp>
#include <boost/version.hpp>
#include <fstream>
#include <iostream>

// Makes a directory holding one file through the compiled filesystem library and lists it,
// then prints the version of the headers it was compiled with.
int main(int argc, char** argv)
{
  namespace fs = boost::filesystem;
  if (argc != 2)
    return 2;
  fs::path dir = fs::path(argv[1]) / "sub";
  fs::create_directories(dir);
  std::ofstream((dir / "file.txt").string()) << "hello";
  for (fs::directory_iterator it(dir), end; it != end; ++it)
    std::cout << it->path().filename().string() << " " << fs::file_size(it->path()) << "\n";
  std::cout << BOOST_VERSION << "\n";
  return 0;
}
