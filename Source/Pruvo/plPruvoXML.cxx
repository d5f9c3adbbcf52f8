// The XML frame of plPruvo's result files (the Site header with the machine facts), the notes
// file "Notes.xml" and the registration of extra files to submit.
#include "Pruvo/plPruvo.h"

#include "Pruvo/plPruvoScriptHandler.h"
#include "hosys/SystemInformation.h"
#include "plGeneratedFileStream.h"
#include "plSystemTools.h"
#include "plVersion.h"
#include "plXMLSafe.h"
#include "plon.h"

#include <fstream>
#include <ostream>

namespace {

std::vector<std::string> SplitFileList(const char* text)
{
  std::vector<std::string> files;
  std::vector<plsys::String> parts = plsys::SystemTools::SplitString(text, ';');
  if (*text) {
    files.assign(parts.begin(), parts.end());
  }
  return files;
}

} // namespace

void plPruvo::StartXML(std::ostream& ostr, bool append)
{
  if (this->CurrentTag.empty()) {
    plPruvoLog(this,
               ERROR_MESSAGE,
               "Current Tag empty, this may mean NightlStartTime was not set correctly."
                 << std::endl);
    plSystemTools::SetFatalErrorOccured();
  }
  plsys::SystemInformation info;
  info.RunCPUCheck();
  info.RunOSCheck();
  info.RunMemoryCheck();
  std::string buildname = this->GetPruvoConfiguration("BuildName");
  ostr << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<Site BuildName=\"" << plXMLSafe(buildname) << "\"\n"
       << "\tBuildStamp=\"" << plXMLSafe(this->CurrentTag + "-" + this->GetTestModelString())
       << "\"\n"
       << "\tName=\"" << plXMLSafe(this->GetPruvoConfiguration("Site")) << "\"\n"
       << "\tGenerator=\"pruvo-" << plVersion::GetPlonVersion() << "\"\n"
       << (append ? "\tAppend=\"true\"\n" : "") << "\tCompilerName=\""
       << plXMLSafe(this->GetPruvoConfiguration("Compiler")) << "\"\n"
       << "\tOSName=\"" << plXMLSafe(info.GetOSName()) << "\"\n"
       << "\tHostname=\"" << plXMLSafe(info.GetHostname()) << "\"\n"
       << "\tOSRelease=\"" << plXMLSafe(info.GetOSRelease()) << "\"\n"
       << "\tOSVersion=\"" << plXMLSafe(info.GetOSVersion()) << "\"\n"
       << "\tOSPlatform=\"" << plXMLSafe(info.GetOSPlatform()) << "\"\n"
       << "\tIs64Bits=\"" << info.Is64Bits() << "\"\n"
       << "\tVendorString=\"" << plXMLSafe(info.GetVendorString()) << "\"\n"
       << "\tVendorID=\"" << info.GetVendorID() << "\"\n"
       << "\tFamilyID=\"" << info.GetFamilyID() << "\"\n"
       << "\tModelID=\"" << info.GetModelID() << "\"\n"
       << "\tProcessorCacheSize=\"" << info.GetProcessorCacheSize() << "\"\n"
       << "\tNumberOfLogicalCPU=\"" << info.GetNumberOfLogicalCPU() << "\"\n"
       << "\tNumberOfPhysicalCPU=\"" << info.GetNumberOfPhysicalCPU() << "\"\n"
       << "\tTotalVirtualMemory=\"" << info.GetTotalVirtualMemory() << "\"\n"
       << "\tTotalPhysicalMemory=\"" << info.GetTotalPhysicalMemory() << "\"\n"
       << "\tLogicalProcessorsPerPhysical=\"" << info.GetLogicalProcessorsPerPhysical() << "\"\n"
       << "\tProcessorClockFrequency=\"" << info.GetProcessorClockFrequency() << "\"\n"
       << ">" << std::endl;
  this->AddSiteProperties(ostr);
}

void plPruvo::AddSiteProperties(std::ostream& ostr)
{
  plPruvoScriptHandler* ch = static_cast<plPruvoScriptHandler*>(this->GetHandler("script"));
  plon* pl = ch ? ch->GetPlon() : nullptr;
  if (!pl) {
    return;
  }
  if (const char* subproject = pl->GetProperty("SubProject", plProperty::GLOBAL)) {
    ostr << "<Subproject name=\"" << plXMLSafe(subproject) << "\">\n";
    if (const char* labels = pl->GetProperty("SubProjectLabels", plProperty::GLOBAL)) {
      ostr << "  <Labels>\n";
      std::vector<std::string> args;
      plSystemTools::ExpandListArgument(labels, args);
      for (const std::string& a : args) {
        ostr << "    <Label>" << plXMLSafe(a) << "</Label>\n";
      }
      ostr << "  </Labels>\n";
    }
    ostr << "</Subproject>\n";
  }
  if (const char* label = pl->GetProperty("Label", plProperty::GLOBAL)) {
    ostr << "<Labels>\n";
    ostr << "  <Label>" << plXMLSafe(label) << "</Label>\n";
    ostr << "</Labels>\n";
  }
}

void plPruvo::EndXML(std::ostream& ostr)
{
  ostr << "</Site>" << std::endl;
}

int plPruvo::GeneratePruvoNotesOutput(std::ostream& os, const std::vector<std::string>& files)
{
  std::string buildname = this->GetPruvoConfiguration("BuildName");
  os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     << "<?xml-stylesheet type=\"text/xsl\" "
        "href=\"Vosk/Source/Server/XSL/Build.xsl "
        "<file:///Vosk/Source/Server/XSL/Build.xsl> \"?>\n"
     << "<Site BuildName=\"" << plXMLSafe(buildname) << "\" BuildStamp=\""
     << plXMLSafe(this->CurrentTag + "-" + this->GetTestModelString()) << "\" Name=\""
     << plXMLSafe(this->GetPruvoConfiguration("Site")) << "\" Generator=\"pruvo"
     << plVersion::GetPlonVersion() << "\">\n";
  this->AddSiteProperties(os);
  os << "<Notes>" << std::endl;
  for (const std::string& file : files) {
    plPruvoLog(this, OUTPUT, "\tAdd file: " << file << std::endl);
    std::string note_time = this->CurrentTime();
    os << "<Note Name=\"" << plXMLSafe(file) << "\">\n"
       << "<Time>" << plsys::SystemTools::GetTime() << "</Time>\n"
       << "<DateTime>" << note_time << "</DateTime>\n"
       << "<Text>" << std::endl;
    std::ifstream ifs(file.c_str());
    if (ifs) {
      std::string line;
      while (plsys::SystemTools::GetLineFromStream(ifs, line)) {
        os << plXMLSafe(line) << std::endl;
      }
      ifs.close();
    } else {
      // Escaped like the name, so an odd file name cannot break the document.
      os << "Problem reading file: " << plXMLSafe(file) << std::endl;
      plPruvoLog(this,
                 ERROR_MESSAGE,
                 "Problem reading file: " << file << " while creating notes" << std::endl);
    }
    os << "</Text>\n"
       << "</Note>" << std::endl;
  }
  os << "</Notes>\n"
     << "</Site>" << std::endl;
  return 1;
}

int plPruvo::GenerateNotesFile(const std::vector<std::string>& files)
{
  plGeneratedFileStream ofs;
  if (!this->OpenOutputFile(this->CurrentTag, "Notes.xml", ofs)) {
    plPruvoLog(this, ERROR_MESSAGE, "Cannot open notes file" << std::endl);
    return 1;
  }
  this->GeneratePruvoNotesOutput(ofs, files);
  ofs.Close();
  return 0;
}

int plPruvo::GenerateNotesFile(const char* cfiles)
{
  if (!cfiles) {
    return 1;
  }
  plPruvoLog(this, OUTPUT, "Create notes file" << std::endl);
  std::vector<std::string> files = SplitFileList(cfiles);
  if (files.empty()) {
    return 1;
  }
  return this->GenerateNotesFile(files);
}

bool plPruvo::SubmitExtraFiles(const std::vector<std::string>& files)
{
  for (const std::string& file : files) {
    if (file.empty() || !plsys::SystemTools::FileExists(file.c_str())) {
      plPruvoLog(
        this, ERROR_MESSAGE, "Cannot find extra file: " << file << " to submit." << std::endl);
      return false;
    }
    this->AddSubmitFile(PartExtraFiles, file.c_str());
  }
  return true;
}

bool plPruvo::SubmitExtraFiles(const char* cfiles)
{
  if (!cfiles) {
    return true;
  }
  plPruvoLog(this, OUTPUT, "Submit extra files" << std::endl);
  std::vector<std::string> files = SplitFileList(cfiles);
  if (files.empty()) {
    return true;
  }
  return this->SubmitExtraFiles(files);
}
