// Fuzz target of the build-log scanner: the input is the output of a build, handed to the
// scanner in chunks on the command's two pipes as a running build delivers it; whatever the
// output holds (compiler errors and warnings, binary bytes, lines cut anywhere), the scan ends
// and the errors and warnings it writes for Build.xml are well-formed XML.  No command runs:
// a process, the patterns and the site information of a whole build step per input would
// leave the scanner a small part of each run.
#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoBuildHandler.h"

#include "hosys/WorkingDirectory.h"
#include "plFuzzSupport.h"
#include "plSystemTools.h"
#include "plXMLParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

class Checker : public plXMLParser
{
protected:
  void StartElement(const char*, const char**) override {}
  void EndElement(const char*) override {}
  void ReportError(int, int, const char*) override {}
};

struct Driver
{
  std::string Dir = plFuzz::ScratchDir("plPruvoBuildLogFuzz");
  std::ostringstream Sink;
  plPruvo Pruvo;
  plPruvoBuildHandler* Handler = nullptr;

  // One real build step, run in the build tree as pruvo runs, compiles the patterns that the
  // scans then use.
  Driver()
  {
    plSystemTools::SetErrorCallback(plFuzz::Quiet);
    std::string const ini = "SourceDirectory: " + this->Dir + "/src\nBuildDirectory: " + this->Dir +
      "\nMakeCommand: true\nSite: fuzz\nBuildName: fuzz\n";
    plFuzz::WriteFile(this->Dir + "/PruvoConfiguration.ini", ini.data(), ini.size());
    this->Pruvo.SetStreams(&this->Sink, &this->Sink);
    this->Pruvo.SetProduceXML(true);
    plsys::WorkingDirectory cwd;
    if (this->Pruvo.Initialize(this->Dir.c_str(), nullptr) != 1 ||
        this->Pruvo.ExecuteHandler("build") != 0) {
      abort();
    }
    this->Handler = static_cast<plPruvoBuildHandler*>(this->Pruvo.GetHandler("build"));
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Driver* d = new Driver;
  if (size == 0) {
    return 0;
  }
  // The first byte: the size of the chunks (1 to 64 bytes, or all at once when 0) and whether
  // they alternate between standard output and standard error.  Lines are cut at 160 bytes,
  // as every search of a line by the patterns grows with the square of its length.
  size_t const chunk = (data[0] & 63) ? (data[0] & 63) : SIZE_MAX;
  bool const alternate = data[0] & 64;
  std::vector<std::string> const lines = plFuzz::Lines(data, size, 160);
  std::string output = lines[0];
  for (size_t i = 1; i < lines.size(); ++i) {
    output += '\n';
    output += lines[i];
  }
  d->Sink.str("");
  plsys::WorkingDirectory cwd;
  cwd.Change(d->Dir);
  d->Handler->StartScan();
  bool error = false;
  for (size_t at = 0; at < output.size(); at += chunk) {
    size_t const n = output.size() - at < chunk ? output.size() - at : chunk;
    d->Handler->ScanOutput(&output[at], n, error, d->Sink);
    error = alternate && !error;
  }
  d->Handler->EndScan(d->Sink);
  std::ostringstream xml;
  xml << "<Build>";
  d->Handler->WriteScannedEntries(xml);
  xml << "</Build>";
  std::string const text = xml.str();
  Checker checker;
  if (text.find('\0') != std::string::npos || !checker.Parse(text.c_str())) {
    abort();
  }
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
