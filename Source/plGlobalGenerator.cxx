#include "plGlobalGenerator.h"

#include "hosys/Directory.h"
#include "hosys/SystemTools.h"
#include "plDocumentationEntry.h"
#include "plExternalMakefileProjectGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

plGlobalGenerator::plGlobalGenerator() = default;

plGlobalGenerator::~plGlobalGenerator()
{
  this->DeleteLocalGenerators();
  delete this->ExtraGenerator;
}

plLocalGenerator* plGlobalGenerator::CreateLocalGenerator()
{
  plLocalGenerator* lg = new plLocalGenerator;
  lg->SetGlobalGenerator(this);
  return lg;
}

void plGlobalGenerator::GetDocumentation(plDocumentationEntry& entry) const
{
  entry.Name = this->GetName();
  entry.Brief = "";
  entry.Full = "";
}

void plGlobalGenerator::SetExternalMakefileProjectGenerator(
  plExternalMakefileProjectGenerator* extra)
{
  if (extra == this->ExtraGenerator) {
    return;
  }
  delete this->ExtraGenerator;
  this->ExtraGenerator = extra;
  if (extra) {
    extra->SetGlobalGenerator(this);
  }
}

const char* plGlobalGenerator::GetExtraGeneratorName() const
{
  return this->ExtraGenerator ? this->ExtraGenerator->GetName() : nullptr;
}

void plGlobalGenerator::Configure()
{
  // Reads the top directory (and the children it configures) with the driver's current
  // directories.  Language enabling, target checks and the build files themselves are added
  // by the generators that write them.
  this->DeleteLocalGenerators();
  this->TargetsByName.clear();
  this->DirectoryContents.clear();
  this->BinaryDirectories.clear();
  this->BinaryDirectories.insert(this->PlonInstance->GetHomeOutputDirectory());

  plLocalGenerator* lg = this->CreateLocalGenerator();
  this->AddLocalGenerator(lg);
  lg->GetMakefile()->SetStartOutputDirectory(this->PlonInstance->GetStartOutputDirectory());
  lg->GetMakefile()->SetStartDirectory(this->PlonInstance->GetStartDirectory());
  lg->Configure();

  for (plLocalGenerator* l : this->LocalGenerators) {
    l->GetMakefile()->ConfigureFinalPass();
  }

  if (plSystemTools::GetErrorOccuredFlag()) {
    this->PlonInstance->UpdateProgress("Configuring incomplete, errors occurred!", -1);
  } else {
    this->PlonInstance->UpdateProgress("Configuring done", -1);
  }
}

void plGlobalGenerator::Generate()
{
  this->PlonInstance->UpdateProgress("Generating done", -1);
  this->PlonInstance->RunCheckForUnusedVariables("generation");
}

void plGlobalGenerator::EnableLanguage(std::vector<std::string> const& languages,
                                       plMakefile* mf,
                                       bool /*optional*/)
{
  if (languages.empty()) {
    plSystemTools::Error("EnableLanguage must have a lang specified!");
    plSystemTools::SetFatalErrorOccured();
    return;
  }
  for (const std::string& lang : languages) {
    if (lang == "NONE") {
      this->SetLanguageEnabled(lang, mf);
      continue;
    }
    // Determining and testing compilers is not there yet: stop the run with a message that
    // says so rather than leave the project half configured.
    mf->IssueMessage(plon::FATAL_ERROR,
                     "Language " + lang + " cannot be enabled yet: compiler support is not built.");
    plSystemTools::SetFatalErrorOccured();
    return;
  }
}

std::string plGlobalGenerator::GenerateBuildCommand(const char* makeProgram,
                                                    const char* /*projectName*/,
                                                    const char* additionalOptions,
                                                    const char* targetName,
                                                    const char* /*config*/,
                                                    bool ignoreErrors,
                                                    bool /*fast*/)
{
  std::string makeCommand = plsys::SystemTools::ConvertToUnixOutputPath(makeProgram);
  if (ignoreErrors) {
    makeCommand += " -i";
  }
  if (additionalOptions) {
    makeCommand += " ";
    makeCommand += additionalOptions;
  }
  if (targetName) {
    makeCommand += " ";
    makeCommand += targetName;
  }
  return makeCommand;
}

bool plGlobalGenerator::GetLanguageEnabled(const std::string& lang) const
{
  return this->LanguageEnabled.count(lang) != 0;
}

void plGlobalGenerator::SetLanguageEnabled(const std::string& lang, plMakefile* mf)
{
  if (this->LanguageEnabled.insert(lang).second) {
    // Kept in name order, as the ENABLED_LANGUAGES property lists them.
    this->EnabledLanguages.insert(
      std::lower_bound(this->EnabledLanguages.begin(), this->EnabledLanguages.end(), lang), lang);
  }
  this->FillExtensionToLanguageMap(lang, mf);
  this->SetLanguageEnabledMaps(lang, mf);
}

void plGlobalGenerator::ClearEnabledLanguages()
{
  this->LanguageEnabled.clear();
  this->EnabledLanguages.clear();
}

void plGlobalGenerator::GetEnabledLanguages(std::vector<std::string>& lang) const
{
  lang.insert(lang.end(), this->EnabledLanguages.begin(), this->EnabledLanguages.end());
}

void plGlobalGenerator::AddLocalGenerator(plLocalGenerator* lg)
{
  this->LocalGenerators.push_back(lg);
}

plLocalGenerator* plGlobalGenerator::FindLocalGenerator(const char* dir) const
{
  for (plLocalGenerator* lg : this->LocalGenerators) {
    if (std::strcmp(lg->GetMakefile()->GetStartDirectory(), dir) == 0) {
      return lg;
    }
  }
  return nullptr;
}

void plGlobalGenerator::DeleteLocalGenerators()
{
  for (plLocalGenerator* lg : this->LocalGenerators) {
    delete lg;
  }
  this->LocalGenerators.clear();
  this->CurrentLocalGenerator = nullptr;
}

void plGlobalGenerator::AddTarget(std::pair<const std::string, plTarget>& target)
{
  this->TargetsByName[target.first] = &target.second;
}

plTarget* plGlobalGenerator::FindTarget(const char* project, const std::string& name) const
{
  // Every caller passes no project; the search by project comes with the project map.
  (void)project;
  auto i = this->TargetsByName.find(name);
  return i == this->TargetsByName.end() ? nullptr : i->second;
}

bool plGlobalGenerator::NameResolvesToFramework(const std::string& libname) const
{
  if (plSystemTools::IsPathToFramework(libname.c_str())) {
    return true;
  }
  plTarget* tgt = this->FindTarget(nullptr, libname);
  return tgt && tgt->IsFrameworkOnApple();
}

void plGlobalGenerator::SetLanguageEnabledMaps(const std::string& lang, plMakefile* mf)
{
  if (this->LanguageToLinkerPreference.count(lang)) {
    return;
  }
  std::string var = "PLON_" + lang + "_LINKER_PREFERENCE";
  int preference = 0;
  if (const char* value = mf->GetDefinition(var)) {
    if (sscanf(value, "%d", &preference) != 1) {
      // An old spelling: "Preferred" stands for a high preference.
      preference = value[0] == 'P' ? 100 : 0;
    }
  }
  if (preference < 0) {
    std::string msg = var + " is negative, adjusting it to 0";
    plSystemTools::Message(msg.c_str(), "Warning");
    preference = 0;
  }
  this->LanguageToLinkerPreference[lang] = preference;
}

int plGlobalGenerator::GetLinkerPreference(const std::string& lang) const
{
  auto i = this->LanguageToLinkerPreference.find(lang);
  return i == this->LanguageToLinkerPreference.end() ? 0 : i->second;
}

void plGlobalGenerator::FillExtensionToLanguageMap(const std::string& lang, plMakefile* mf)
{
  std::vector<std::string> extensions;
  plSystemTools::ExpandListArgument(
    mf->GetSafeDefinition("PLON_" + lang + "_SOURCE_FILE_EXTENSIONS"), extensions);
  for (const std::string& ext : extensions) {
    this->ExtensionToLanguage[ext] = lang;
  }
}

const char* plGlobalGenerator::GetLanguageFromExtension(const char* ext) const
{
  if (!ext) {
    return nullptr;
  }
  if (*ext == '.') {
    ++ext;
  }
  auto i = this->ExtensionToLanguage.find(ext);
  return i == this->ExtensionToLanguage.end() ? nullptr : i->second.c_str();
}

void plGlobalGenerator::AddToManifest(const char* config, std::string const& file)
{
  this->TargetManifest[config ? config : ""].insert(file);
  std::string dir = plsys::SystemTools::GetFilenamePath(file);
  this->DirectoryContents[dir].insert(plsys::SystemTools::GetFilenameName(file));
}

const std::set<std::string>& plGlobalGenerator::GetDirectoryManifest(std::string const& dir) const
{
  static const std::set<std::string> none;
  auto i = this->DirectoryContents.find(dir);
  return i == this->DirectoryContents.end() ? none : i->second;
}

const std::set<std::string>& plGlobalGenerator::GetDirectoryContent(std::string const& dir,
                                                                    bool needDisk)
{
  DirectoryContent& dc = this->DirectoryContents[dir];
  if (needDisk && !dc.LoadedFromDisk) {
    // An unreadable directory counts as read: it is not tried again this run.
    plsys::Directory d;
    if (d.Load(dir.c_str())) {
      for (unsigned long i = 0; i < d.GetNumberOfFiles(); ++i) {
        std::string name = d.GetFile(i);
        if (name != "." && name != "..") {
          dc.insert(name);
        }
      }
    }
    dc.LoadedFromDisk = true;
  }
  return dc;
}
