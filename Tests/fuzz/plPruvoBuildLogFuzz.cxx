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
  // scans then use: the built-in ones and a project's own, one of which does not compile.
  // Small limits let inputs of a few lines fill the quotas and the context.
  Driver()
  {
    plSystemTools::SetErrorCallback(plFuzz::Quiet);
    std::string const ini = "SourceDirectory: " + this->Dir + "/src\nBuildDirectory: " + this->Dir +
      "\nMakeCommand: true\nSite: fuzz\nBuildName: fuzz\n";
    plFuzz::WriteFile(this->Dir + "/PruvoConfiguration.ini", ini.data(), ini.size());
    std::string const custom = "set(PRUVO_CUSTOM_ERROR_MATCH \"^FAILED: \" \"[unclosed\")\n"
                               "set(PRUVO_CUSTOM_WARNING_EXCEPTION \"generated\")\n"
                               "set(PRUVO_CUSTOM_MAXIMUM_NUMBER_OF_ERRORS 6)\n"
                               "set(PRUVO_CUSTOM_MAXIMUM_NUMBER_OF_WARNINGS 6)\n"
                               "set(PRUVO_CUSTOM_ERROR_PRE_CONTEXT 3)\n"
                               "set(PRUVO_CUSTOM_ERROR_POST_CONTEXT 3)\n";
    plFuzz::WriteFile(this->Dir + "/PruvoCustom.plon", custom.data(), custom.size());
    this->Pruvo.SetStreams(&this->Sink, &this->Sink);
    this->Pruvo.SetProduceXML(true);
    plsys::WorkingDirectory cwd;
    if (this->Pruvo.Initialize(this->Dir.c_str(), nullptr) != 1) {
      abort();
    }
    // Not through ExecuteHandler, which would set the handler back to the built-in limits.
    this->Handler = static_cast<plPruvoBuildHandler*>(this->Pruvo.GetHandler("build"));
    if (this->Handler->ProcessHandler() != 0) {
      abort();
    }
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
  // they alternate between standard output and standard error.  Every line is searched by
  // about a hundred patterns: at most 40 lines of up to 160 bytes keep the runs fast.
  size_t const chunk = (data[0] & 63) ? (data[0] & 63) : SIZE_MAX;
  bool const alternate = data[0] & 64;
  std::vector<std::string> const lines = plFuzz::Lines(data, size, 160);
  std::string output = lines[0];
  for (size_t i = 1; i < lines.size() && i < 40; ++i) {
    output += '\n';
    output += lines[i];
  }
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
  // What the scan kept is let go before the input ends: an input that leaves more blocks
  // allocated than it freed makes libFuzzer search the whole heap for leaks.
  d->Handler->StartScan();
  d->Sink.str("");
  plSystemTools::ResetErrorOccuredFlag();
  return 0;
}
