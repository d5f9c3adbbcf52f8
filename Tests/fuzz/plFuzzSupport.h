// Helpers shared by the fuzz targets: a scratch directory of the process, writing an input to
// a file, splitting it into short lines, silencing the error messages, and a one-directory
// project whose local generator the
// dependency scanners and generator expressions work on.
#ifndef plFuzzSupport_h
#define plFuzzSupport_h

#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plFuzz {

// Messages are expected for most inputs; printing them would only slow the run.
inline void Quiet(const char*, const char*, bool&, void*) {}

// "<base>/<name>.<pid>", made on first use, with the given subdirectories.  The base is
// /dev/shm where there is one: targets that write files for every input would otherwise wait
// for the disk, which the file system makes flush each file that replaces or truncates another.
inline std::string ScratchDir(const char* name, std::initializer_list<const char*> subdirs = {})
{
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
  std::string const dir = std::string(base) + name + "." + std::to_string(getpid());
  mkdir(dir.c_str(), 0700);
  for (const char* sub : subdirs) {
    mkdir((dir + "/" + sub).c_str(), 0700);
  }
  return dir;
}

inline bool WriteFile(std::string const& path, const void* data, size_t size)
{
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) {
    return false;
  }
  fwrite(data, 1, size, f);
  return fclose(f) == 0;
}

// The input after its first byte (which the targets read as settings), one string per line,
// each cut at `longest` bytes: short words keep the runs fast.
inline std::vector<std::string> Lines(const uint8_t* data, size_t size, size_t longest)
{
  std::vector<std::string> lines(1);
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else if (lines.back().size() < longest) {
      lines.back() += static_cast<char>(data[i]);
    }
  }
  return lines;
}

// A project of one directory, source and build tree both `dir`, for the makefile generator.
struct Project
{
  plon Pl;
  plLocalGenerator* LG = nullptr;
  plMakefile* MF = nullptr;

  explicit Project(std::string const& dir)
  {
    this->Pl.SetHomeDirectory(dir.c_str());
    this->Pl.SetHomeOutputDirectory(dir.c_str());
    this->Pl.SetStartDirectory(dir.c_str());
    this->Pl.SetStartOutputDirectory(dir.c_str());
    plGlobalGenerator* gg = this->Pl.CreateGlobalGenerator("Unix Makefiles");
    this->Pl.SetGlobalGenerator(gg);
    this->LG = gg->CreateLocalGenerator();
    gg->AddLocalGenerator(this->LG);
    this->MF = this->LG->GetMakefile();
    this->MF->SetStartDirectory(dir);
    this->MF->SetStartOutputDirectory(dir);
  }
};

} // namespace plFuzz

#endif
