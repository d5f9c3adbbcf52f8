#include "plGlobalGenerator.h"

#include "plDocumentationEntry.h"
#include "plExternalMakefileProjectGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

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

void plGlobalGenerator::DeleteLocalGenerators()
{
  for (plLocalGenerator* lg : this->LocalGenerators) {
    delete lg;
  }
  this->LocalGenerators.clear();
  this->CurrentLocalGenerator = nullptr;
}
