// Fuzz target of the build-log scanner: the build step runs a command that prints the input as
// its build output; whatever the output holds (compiler errors and warnings, binary bytes,
// endless lines), the step ends and the Build.xml it writes is well-formed XML.
#include "Pruvo/plPruvo.h"

#include "plFuzzSupport.h"
#include "plSystemTools.h"
#include "plXMLParser.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

class Checker : public plXMLParser
{
protected:
  void ReportError(int, int, const char*) override {}
};

struct Driver
{
  std::string Dir = plFuzz::ScratchDir("plPruvoBuildLogFuzz");
  std::ostringstream Sink;
  plPruvo Pruvo;

  Driver()
  {
    plSystemTools::SetErrorCallback(plFuzz::Quiet);
    std::string const ini = "SourceDirectory: " + this->Dir + "/src\nBuildDirectory: " + this->Dir +
      "\nMakeCommand: cat " + this->Dir + "/build.log\nSite: fuzz\nBuildName: fuzz\n";
    plFuzz::WriteFile(this->Dir + "/PruvoConfiguration.ini", ini.data(), ini.size());
    this->Pruvo.SetStreams(&this->Sink, &this->Sink);
    this->Pruvo.SetProduceXML(true);
    if (this->Pruvo.Initialize(this->Dir.c_str(), nullptr) != 1) {
      abort();
    }
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Driver* d = new Driver;
  d->Sink.str("");
  if (!plFuzz::WriteFile(d->Dir + "/build.log", data, size)) {
    return 0;
  }
  std::string const xml = d->Dir + "/Testing/" + d->Pruvo.GetCurrentTag() + "/Build.xml";
  unlink(xml.c_str());
  d->Pruvo.ExecuteHandler("build");
  std::ifstream in(xml.c_str(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Checker checker;
  if (text.empty() || text.find('\0') != std::string::npos || !checker.Parse(text.c_str())) {
    abort();
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
