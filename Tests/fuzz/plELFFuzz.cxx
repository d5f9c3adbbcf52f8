// Feeds arbitrary bytes to the ELF reader as a file and runs every query on it.
#include "plELF.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
// The static path is built once, so all inputs of a process reuse one file, in a directory that
// mkdtemp makes unique to it.
std::string const& FuzzFile()
{
  static std::string const path = [] {
    char dir[] = "/tmp/plELFFuzz.XXXXXX";
    if (!mkdtemp(dir)) {
      std::abort();
    }
    return std::string(dir) + "/input";
  }();
  return path;
}
} // namespace

// Rejected files are fine; it aborts when a string entry contradicts the file's bytes or an
// invalid file goes unexplained.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::string const& path = FuzzFile();
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    std::abort();
  }
  // An empty input skips fwrite and leaves an empty file, as "wb" has already cut off the previous
  // input.
  if (size > 0 && fwrite(data, 1, size, f) != size) {
    std::abort();
  }
  // Closing flushes the buffer, so the bytes are in the file before plELF opens it.
  fclose(f);

  plELF elf(path.c_str());
  elf.Valid();
  elf.GetFileType();
  elf.GetNumberOfSections();
  unsigned int const count = elf.GetDynamicEntryCount();
  // Goes one index past the last entry, so a count of 3 asks for 0 to 3; the cap of 64 bounds the
  // work when a file claims a huge count.
  for (unsigned int j = 0; j <= count && j < 64; ++j) {
    std::uint64_t const pos = elf.GetDynamicEntryPosition(static_cast<int>(j));
    char entry[16];
    elf.ReadBytes(pos, sizeof(entry), entry);
  }
  elf.GetDynamicEntryPosition(-1);
  // The second round repeats the three lookups, so a repeated query has to pass the same checks as
  // the first.
  for (int round = 0; round < 2; ++round) {
    for (int which = 0; which < 3; ++which) {
      plELF::StringEntry const* se =
        which == 0 ? elf.GetSOName() : (which == 1 ? elf.GetRPath() : elf.GetRunPath());
      if (!se) {
        continue;
      }
      // The reported room must lie in the file and begin with the text.
      if (!elf.Valid() || se->Position == 0 || se->Size < se->Value.size()) {
        std::abort();
      }
      std::string room(static_cast<std::size_t>(se->Size), '\0');
      if (!elf.ReadBytes(se->Position, se->Size, &room[0]) ||
          room.compare(0, se->Value.size(), se->Value) != 0) {
        std::abort();
      }
    }
  }
  std::string soname;
  elf.GetSOName(soname);
  std::ostringstream info;
  elf.PrintInfo(info);
  // An invalid file must leave an error message or make PrintInfo print exactly this line.
  if (!elf.Valid() && elf.GetErrorMessage().empty() && info.str() != "Not a valid ELF file.\n") {
    std::abort();
  }
  return 0;
}
