// The old headers use size_t without including what declares it.
#include <cstddef>
#include <avifile.h>
#include <version.h>
#include <cstdio>

int main()
{
  // Opening no file through the library shows that it links and loads.
  avm::IReadFile* file = avm::CreateReadFile("no-such-file.avi");
  std::printf("avifile %d.%d %s\n", AVIFILE_MAJOR_VERSION, AVIFILE_MINOR_VERSION,
              file ? "opened" : "no file");
  delete file;
  return 0;
}
