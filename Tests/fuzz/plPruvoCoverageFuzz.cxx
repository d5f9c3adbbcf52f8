// Fuzz target of the coverage report parser for xdebug's PHP-serialized line counts: any data
// file reads without a fault, and every count it records is -1 (no code) or more, on a line
// that the named source has (or the one past its end that xdebug names).
#include "Pruvo/plParsePHPCoverage.h"
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoCoverageHandlerContainer.h"

#include "hosys/WorkingDirectory.h"
#include "plFuzzSupport.h"
#include "plSystemTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static std::ostringstream sink;
  static std::string const dir = plFuzz::ScratchDir("plPruvoCoverageFuzz", { "xdebugCoverage" });
  static plPruvo* driver = [] {
    plSystemTools::SetErrorCallback(plFuzz::Quiet);
    // The sources the seeds name, relative to the working directory as xdebug's may be.
    std::string const source = "<?php\n$a = 1;\n\nif ($a) {\n  echo $a;\n}\n";
    plFuzz::WriteFile(dir + "/a.php", source.data(), source.size());
    plFuzz::WriteFile(dir + "/b.php", source.data(), 6);
    plPruvo* d = new plPruvo;
    d->SetStreams(&sink, &sink);
    return d;
  }();
  sink.str("");
  if (!plFuzz::WriteFile(dir + "/xdebugCoverage/run.data", data, size)) {
    return 0;
  }
  // In the scratch directory for this input only: libFuzzer reads and writes the corpus and
  // the crash files by the paths it was given, which may be relative.
  plsys::WorkingDirectory cwd;
  if (cwd.Change(dir) != 0) {
    abort();
  }
  plPruvoCoverageHandlerContainer cont;
  cont.SourceDirectory = dir;
  cont.BuildDirectory = dir;
  plParsePHPCoverage reader(cont, driver);
  reader.ReadPHPCoverageDirectory((dir + "/xdebugCoverage").c_str());
  for (auto const& file : cont.FileLineCounts) {
    // a.php has 6 lines and b.php 1; other names are not checked, they may name any file.
    size_t const lines = file.first == "a.php" ? 6 : file.first == "b.php" ? 1 : SIZE_MAX - 1;
    if (file.second.size() > lines + 1) {
      abort();
    }
    for (int count : file.second) {
      if (count < -1) {
        abort();
      }
    }
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
