// Fuzz target of the memory-check report parsers (valgrind, Purify and the bounds checker's
// XML): any test output gives a defect count that matches the marked lines, an answer that is
// true exactly when nothing was counted, and a log in which only the parser's own <b> marks
// are markup.
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoMemCheckHandler.h"

#include "plFuzzSupport.h"
#include "plSystemTools.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

size_t Count(std::string const& text, std::string const& what)
{
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// The log without the parser's marks holds no markup of the input.
void CheckEscaped(std::string log)
{
  for (const char* mark : { "<b>", "</b>" }) {
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark)) {
      log.erase(at, std::string(mark).size());
    }
  }
  if (log.find('<') != std::string::npos) {
    abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static std::ostringstream sink;
  static plPruvo* driver = [] {
    plSystemTools::SetErrorCallback(plFuzz::Quiet);
    plPruvo* d = new plPruvo;
    d->SetStreams(&sink, &sink);
    return d;
  }();
  sink.str("");
  std::string const output(reinterpret_cast<const char*>(data), size);

  plPruvoMemCheckHandler handler;
  handler.SetTestDriver(driver);
  int results[plPruvoMemCheckHandler::NO_MEMORY_FAULT];
  for (int style = 0; style < 3; ++style) {
    for (int& r : results) {
      r = 0;
    }
    std::string log;
    bool clean = false;
    if (style == 0) {
      clean = handler.ProcessMemCheckValgrindOutput(output, log, results);
    } else if (style == 1) {
      clean = handler.ProcessMemCheckPurifyOutput(output, log, results);
    } else {
      clean = handler.ProcessMemCheckBoundsCheckerOutput(output, log, results);
    }
    long total = 0;
    for (int r : results) {
      if (r < 0) {
        abort();
      }
      total += r;
    }
    if (clean != (total == 0)) {
      abort();
    }
    CheckEscaped(log);
    if (style < 2) {
      if (Count(log, "<b>") != static_cast<size_t>(total)) {
        abort();
      }
    }
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
