// Fuzz target of the C include scanner and its include cache: a source (whose text also fills
// the headers it may include) and a cache file left by an earlier scan are scanned without a
// fault; every dependency written is an existing file, and a second scan that reads the cache
// the first one wrote finds exactly the same dependencies.
#include "plDependsC.h"

#include "plFileTimeComparison.h"
#include "plFuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

namespace {

struct Scanner
{
  std::string Dir =
    plFuzz::ScratchDir("plDependsCFuzz", { "inc", "inc/sys", "PlonFiles", "PlonFiles/t.dir" });
  std::string Target = Dir + "/PlonFiles/t.dir";
  std::string Source = Dir + "/src.c";
  plFuzz::Project Project{ Dir };
  plFileTimeComparison Times;

  Scanner()
  {
    plSystemTools::SetErrorCallback(plFuzz::Quiet);
    plMakefile* mf = this->Project.MF;
    mf->AddDefinition("PLON_C_INCLUDE_PATH", (this->Dir + "/inc;.").c_str());
    mf->AddDefinition("PLON_DEPENDS_CHECK_C", (this->Source + ";" + this->Dir + "/src.o").c_str());
    mf->AddDefinition("PLON_INCLUDE_TRANSFORMS", "CHOOSE(%)=\"%.h\";SYSTEM(%)=<sys/%.h>");
    // The headers are further names of the source, so that one write per input fills all.
    plFuzz::WriteFile(this->Source, "", 0);
    for (const char* name : { "/a.h", "/inc/b.h", "/inc/sys/c.h" }) {
      std::string const header = this->Dir + name;
      unlink(header.c_str());
      if (link(this->Source.c_str(), header.c_str()) != 0) {
        abort();
      }
    }
  }

  // One scan with the include cache as it lies; the internal record it writes.
  std::string Scan()
  {
    std::ostringstream makeDepends, internalDepends;
    {
      plDependsC scanner(this->Project.LG, this->Target.c_str(), "C", nullptr);
      scanner.SetLanguage("C");
      scanner.SetFileComparison(&this->Times);
      if (!scanner.Write(makeDepends, internalDepends)) {
        abort(); // no complaint pattern is set, so no missing header fails the scan
      }
    }
    return internalDepends.str();
  }
};

// The size of the first `lines` lines of the text: the scanner's work grows with the lines of
// the source and of the cache, and a few dozen of each reach every path.
size_t FirstLines(const uint8_t* text, size_t size, int lines)
{
  for (size_t i = 0; i < size; ++i) {
    if (text[i] == '\n' && --lines == 0) {
      return i + 1;
    }
  }
  return size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Scanner* p = new Scanner;
  // Up to the first zero byte the source, after it the include cache of an earlier scan; of
  // each, the first 40 lines.
  const uint8_t* zero = static_cast<const uint8_t*>(memchr(data, 0, size));
  size_t const srcSize = zero ? static_cast<size_t>(zero - data) : size;
  std::string const cache = p->Target + "/C.includecache";
  unlink(cache.c_str());
  if (!plFuzz::WriteFile(p->Source, data, FirstLines(data, srcSize, 40))) {
    return 0;
  }
  if (zero && !plFuzz::WriteFile(cache, zero + 1, FirstLines(zero + 1, size - srcSize - 1, 40))) {
    return 0;
  }
  std::string const first = p->Scan();
  // The record: the object (relative to the top of the build tree), then one existing
  // dependee per line.
  std::istringstream lines(first);
  std::string line;
  if (!std::getline(lines, line) || line != "src.o") {
    abort();
  }
  while (std::getline(lines, line)) {
    struct stat st;
    if (line.size() < 2 || line[0] != ' ' || stat(line.c_str() + 1, &st) != 0 ||
        !S_ISREG(st.st_mode)) {
      abort();
    }
  }
  if (p->Scan() != first) {
    abort();
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
