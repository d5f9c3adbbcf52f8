#include "plBuildProgress.h"

#include "plSystemTools.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string ProgressDirectory(std::string const& dir)
{
  return dir + "/Progress";
}

// Reads the first integer of a file in the "%i" forms; false when the file opens but holds
// none.  *opened tells whether it opened at all.
bool ReadCount(std::string const& path, int& count, bool* opened)
{
  FILE* file = std::fopen(path.c_str(), "r");
  if (opened) {
    *opened = file != nullptr;
  }
  if (!file) {
    return false;
  }
  bool ok = std::fscanf(file, "%i", &count) == 1;
  std::fclose(file);
  return ok;
}

// A mark names a file inside the progress directory and nothing else.
bool IsSafeMark(std::string const& mark)
{
  return !mark.empty() && mark.find('/') == std::string::npos &&
    mark.find("..") == std::string::npos;
}

} // namespace

void plBuildProgress::Start(std::string const& directory, std::string const& countText)
{
  std::string dir = ProgressDirectory(directory);
  plsys::SystemTools::RemoveADirectory(dir.c_str());

  int count = 0;
  bool opened = false;
  if (!ReadCount(countText, count, &opened)) {
    if (opened) {
      plSystemTools::Message("Could not read from count file.");
      count = 0;
    } else {
      count = std::atoi(countText.c_str());
    }
  }
  if (count != 0) {
    plsys::SystemTools::MakeDirectory(dir.c_str());
    // Written beside and renamed: a make of several goals at once reports progress while
    // another goal starts, and a report must never read a count file half written.
    std::string countFile = dir + "/count.txt";
    std::string written = countFile + ".tmp" + std::to_string(getpid());
    if (FILE* file = std::fopen(written.c_str(), "w")) {
      bool const ok = std::fprintf(file, "%i\n", count) > 0;
      if (std::fclose(file) == 0 && ok) {
        std::rename(written.c_str(), countFile.c_str());
      } else {
        std::remove(written.c_str());
      }
    }
  }
}

void plBuildProgress::Report(std::string const& directory, std::vector<std::string> const& marks)
{
  std::string dir = ProgressDirectory(directory);
  int count = 0;
  bool opened = false;
  if (!ReadCount(dir + "/count.txt", count, &opened)) {
    if (!opened) {
      return;
    }
    plSystemTools::Message("Could not read from progress file.");
    count = 0;
  }
  for (std::string const& mark : marks) {
    if (!IsSafeMark(mark)) {
      plSystemTools::Message(("Ignoring invalid progress mark \"" + mark + "\".").c_str());
      continue;
    }
    std::string markFile = dir + "/" + mark;
    if (FILE* file = std::fopen(markFile.c_str(), "w")) {
      std::fputs("empty", file);
      std::fclose(file);
    }
  }
  int entries = static_cast<int>(plsys::Directory::GetNumberOfFilesInDirectory(dir.c_str()));
  if (count > 0) {
    // ".", ".." and the count file are no marks.
    std::printf("[%3i%%] ", ((entries - 3) * 100) / count);
  }
}
