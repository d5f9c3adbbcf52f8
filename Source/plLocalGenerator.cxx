#include "plLocalGenerator.h"

#include "hosys/System.h"
#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plPolicies.h"
#include "plon.h"

#include <cstdio>
#include <cstring>
#include <string>

plLocalGenerator::plLocalGenerator() = default;

plLocalGenerator::~plLocalGenerator()
{
  delete this->Makefile;
}

void plLocalGenerator::SetGlobalGenerator(plGlobalGenerator* gg)
{
  this->GlobalGenerator = gg;
  delete this->Makefile;
  this->Makefile = new plMakefile;
  this->Makefile->SetLocalGenerator(this);
  if (plon* pl = gg ? gg->GetPlonInstance() : nullptr) {
    // Directory properties find their definitions (and chaining) through the driver.
    this->Makefile->GetProperties().SetPlonInstance(pl);
    this->Makefile->SetHomeDirectory(pl->GetHomeDirectory());
    this->Makefile->SetHomeOutputDirectory(pl->GetHomeOutputDirectory());
  }
}

void plLocalGenerator::Configure()
{
  plLocalGenerator* previous = nullptr;
  if (this->GlobalGenerator) {
    previous = this->GlobalGenerator->GetCurrentLocalGenerator();
    this->GlobalGenerator->SetCurrentLocalGenerator(this);
  }

  std::string filesDir = this->Makefile->GetStartOutputDirectory();
  filesDir += "/PlonFiles";
  plsys::SystemTools::MakeDirectory(filesDir.c_str());

  std::string listFile = this->Makefile->GetStartDirectory();
  listFile += "/PlonLists.txt";
  this->Makefile->ReadListFile(listFile.c_str());

  // Children added without being configured at once follow the whole parent script.
  for (size_t i = 0; i < this->Children.size(); ++i) {
    if (!this->Children[i]->GetConfigured()) {
      this->Makefile->ConfigureSubDirectory(this->Children[i]);
    }
  }
  this->Configured = true;

  if (this->GlobalGenerator) {
    this->GlobalGenerator->SetCurrentLocalGenerator(previous);
  }
}

bool plLocalGenerator::NeedBackwardsCompatibility(unsigned int major,
                                                  unsigned int minor,
                                                  unsigned int patch)
{
  if (!this->Makefile) {
    return false;
  }
  switch (this->Makefile->GetPolicyStatus(plPolicies::PLP0001)) {
    case plPolicies::OLD:
    case plPolicies::WARN:
      break;
    case plPolicies::NEW:
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      return false;
  }

  if (!this->BackwardsCompatibilityFinal) {
    unsigned int maj = 0;
    unsigned int min = 0;
    unsigned int pat = 0;
    const char* value = this->Makefile->GetDefinition("PLON_BACKWARDS_COMPATIBILITY");
    if (value) {
      sscanf(value, "%u.%u.%u", &maj, &min, &pat);
    }
    this->BackwardsCompatibility = maj * 65536u + min * 256u + pat;
    this->BackwardsCompatibilityFinal = true;
  }

  unsigned int const actual = this->BackwardsCompatibility;
  return actual != 0 && actual <= major * 65536u + minor * 256u + patch;
}

// The texts that stand for themselves on a shell command line.
static bool plLocalGeneratorIsShellOperator(const char* str)
{
  static const char* const operators[] = { "<",  ">",  "<<", ">>", "|",    "||",
                                           "&&", "&>", "1>", "2>", "2>&1", "1>&2" };
  for (const char* op : operators) {
    if (strcmp(str, op) == 0) {
      return true;
    }
  }
  return false;
}

std::string plLocalGenerator::EscapeForShell(const char* str, bool makeVars, bool forEcho) const
{
  if (!str) {
    str = "";
  }
  if (plLocalGeneratorIsShellOperator(str)) {
    return str;
  }
  int flags = plsysShellFlags::Makefile;
  if (makeVars) {
    flags |= plsysShellFlags::AllowMakeVars;
  }
  if (forEcho) {
    flags |= plsysShellFlags::WindowsEcho;
  }
  std::vector<char> buffer(plsysSystem_Shell_GetArgumentSizeForUnix(str, flags));
  plsysSystem_Shell_GetArgumentForUnix(str, buffer.data(), flags);
  return buffer.data();
}

std::string plLocalGenerator::EscapeForShellOldStyle(const char* str) const
{
  std::string result;
  for (const char* c = str ? str : ""; *c; ++c) {
    if (*c == ' ') {
      result += '\\';
    }
    result += *c;
  }
  return result;
}

std::string plLocalGenerator::EscapeForPlon(const char* str) const
{
  std::string result = "\"";
  for (const char* c = str ? str : ""; *c; ++c) {
    if (*c == '"' || *c == '$' || *c == '\\') {
      result += '\\';
    }
    result += *c;
  }
  result += '"';
  return result;
}
