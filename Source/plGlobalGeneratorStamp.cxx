// How plGlobalGenerator skips the build-file writers when a configure left the project as the
// last generate step saw it and the files that step wrote are untouched.
#include "plGlobalGenerator.h"

#include "plGenerateStamp.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <algorithm>
#include <sstream>

bool plGlobalGenerator::BuildFileReuseAllowed()
{
  // Whatever the writers report or record beyond their files would be lost by a skip: their
  // messages, the reads of command-line variables and of undefined properties, and the
  // project files of an extra generator that reads the writers' state.
  plon* pl = this->PlonInstance;
  return this->BuildFileReuseSupported && !pl->GetIsInTryCompile() && !this->ExtraGenerator &&
    !pl->GetWarnUnused() && pl->AllCliVariablesUsed() &&
    !pl->GetProperty("REPORT_UNDEFINED_PROPERTIES") && !plSystemTools::GetErrorOccuredFlag();
}

std::string plGlobalGenerator::DescribeLanguageTables() const
{
  std::ostringstream out;
  auto describe = [&out](char const* name, auto const& table) {
    std::vector<std::string> lines;
    for (auto const& entry : table) {
      std::ostringstream line;
      line << entry.first << '=' << entry.second;
      lines.push_back(line.str());
    }
    std::sort(lines.begin(), lines.end());
    out << name << ' ' << lines.size() << '\n';
    for (std::string const& line : lines) {
      out << line.size() << ':' << line << '\n';
    }
  };
  out << "languages";
  for (std::string const& lang : this->EnabledLanguages) {
    out << ' ' << lang;
  }
  out << '\n';
  describe("extensions", this->ExtensionToLanguage);
  describe("objects", this->LanguageToOutputExtension);
  describe("outputs", this->OutputExtensions);
  describe("ignored", this->IgnoredExtensions);
  describe("linkers", this->LanguageToLinkerPreference);
  return out.str();
}

void plGlobalGenerator::StartBuildFileStamp()
{
  this->DefinitionsRead.clear();
  if (this->BuildFileReuseAllowed()) {
    plMakefile::SetDefinitionReadLog(&this->DefinitionsRead);
  }
}

bool plGlobalGenerator::ReuseBuildFiles()
{
  this->BuildFilesReused = false;
  this->WritersReadDisk = false;
  this->WrittenBuildFiles.clear();
  this->WriterRuleHashes.clear();
  this->Stamp.reset();
  if (!this->BuildFileReuseAllowed() || this->LocalGenerators.empty()) {
    return false;
  }
  std::string file = this->LocalGenerators[0]->GetMakefile()->GetHomeOutputDirectory();
  file += "/PlonFiles/PlonBuildFiles.stamp";
  this->Stamp.reset(new plGenerateStamp(file));
  this->Stamp->ComputeDigest(
    *this, this->DescribeLanguageTables(), this->LocalGenerators, this->PlonInstance);
  std::map<std::string, RuleHash> hashes;
  if (this->Stamp->Matches(hashes)) {
    this->RuleHashes = hashes;
    this->WriterRuleHashes = std::move(hashes);
    this->BuildFilesReused = true;
    return true;
  }
  this->Stamp->Remove();
  this->MessagesBeforeWriters = plSystemTools::GetMessageCount();
  return false;
}

void plGlobalGenerator::RecordBuildFiles(bool on)
{
  plGeneratedFileStream::SetRecorder(on && this->Stamp ? &this->WrittenBuildFiles : nullptr);
}

void plGlobalGenerator::FinishBuildFiles()
{
  this->RecordBuildFiles(false);
  plMakefile::SetDefinitionReadLog(nullptr);
  if (this->Stamp && this->BuildFilesReused) {
    // The regeneration check of the build tree compares the top Makefile with the scripts:
    // it must be newer after every generate step, else make would run plon at every call.
    std::string top = this->LocalGenerators[0]->GetMakefile()->GetHomeOutputDirectory();
    this->Stamp->Touch(top + "/Makefile");
  } else if (this->Stamp && !this->WritersReadDisk && !plSystemTools::GetErrorOccuredFlag() &&
             plSystemTools::GetMessageCount() == this->MessagesBeforeWriters) {
    for (std::string const& name : plLocalGenerator::GetSettingVariables()) {
      this->DefinitionsRead.insert(name);
    }
    // A developer warning suppressed through the cache reaches no message count; a change of
    // the setting must bring it back.
    this->DefinitionsRead.insert("PLON_SUPPRESS_DEVELOPER_WARNINGS");
    this->Stamp->Save(this->DefinitionsRead, this->WriterRuleHashes, this->WrittenBuildFiles);
  }
  this->Stamp.reset();
  this->WrittenBuildFiles.clear();
  this->DefinitionsRead.clear();
  this->BuildFilesReused = false;
}
