// plMakefile: the directory record and its life: construction, the default variables, the four
// directories, the links to the driver, cache, policies and local generator, the install and
// test generators, and the debugging printers.
#include "plMakefile.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plCommand.h"
#include "plFunctionBlocker.h"
#include "plGlobalGenerator.h"
#include "plInstallGenerator.h"
#include "plLocalGenerator.h"
#include "plSourceFile.h"
#include "plSourceGroup.h"
#include "plSystemTools.h"
#include "plTest.h"
#include "plTestGenerator.h"
#include "plVersion.h"
#include "plon.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {
const char* const DefaultSourceExtensions[] = {
  "c", "C", "c++", "cc", "cpp", "cxx", "m", "M", "mm"
};
const char* const DefaultHeaderExtensions[] = { "h", "hh", "h++", "hm", "hpp", "hxx", "in", "txx" };
}

plMakefile::plMakefile()
  : Internal(new Internals)
{
  // The outermost scope, which has no parent. It has to exist before AddDefaultDefinitions sets
  // the first variables below.
  this->Internal->VariableScopes.emplace_back(nullptr);

  this->WarnUnused = false;
  this->CheckSystemVars = false;
  this->PreOrder = false;
  this->IncludeRegularExpression = "^.*$";
  this->ComplainRegularExpression = "^$";
  for (const char* ext : DefaultSourceExtensions) {
    this->SourceFileExtensions.push_back(ext);
  }
  for (const char* ext : DefaultHeaderExtensions) {
    this->HeaderFileExtensions.push_back(ext);
  }
  this->DefineFlags = " ";
  // Until SetLocalGenerator is called, GetPlonInstance answers null and the getters built on it
  // give null, 0 or false.
  this->LocalGenerator = nullptr;

  this->AddDefaultDefinitions();
  this->Initialize();
}

// Copies only the members named here, so a new member must be added by hand or it starts at its
// default in the copy. The body runs on a fresh Internals; nothing of the source's is shared
// through that pointer.
plMakefile::plMakefile(const plMakefile& mf)
  : Internal(new Internals)
{
  const Internals& other = *mf.Internal;
  // However deep the source's scopes are nested, the copy starts with a single one, built from the
  // innermost. The two sets of variable names are flattened to fit that one level.
  this->Internal->VariableScopes.emplace_back(plDefinitions::ClosureTag(),
                                              &other.VariableScopes.back());
  this->Internal->InitializedVariables.Assign(other.InitializedVariables.Flatten());
  this->Internal->UsedVariables.Assign(other.UsedVariables.Flatten());

  this->ExtraDirectories = mf.ExtraDirectories;
  this->plStartDirectory = mf.plStartDirectory;
  this->StartOutputDirectory = mf.StartOutputDirectory;
  this->plHomeDirectory = mf.plHomeDirectory;
  this->HomeOutputDirectory = mf.HomeOutputDirectory;
  this->CurrentListFile = mf.CurrentListFile;
  this->ProjectName = mf.ProjectName;
  this->Targets = mf.Targets;
  // Shared, not copied: the last interpreter that holds an object deletes it.
  this->SourceFiles = mf.SourceFiles;
  this->Tests = mf.Tests;
  this->IncludeDirectories = mf.IncludeDirectories;
  this->LinkDirectories = mf.LinkDirectories;
  this->SystemIncludeDirectories = mf.SystemIncludeDirectories;
  this->DependFiles = mf.DependFiles;
  this->OutputFiles = mf.OutputFiles;
  this->LinkLibraries = mf.LinkLibraries;
  this->InstallGenerators = mf.InstallGenerators;
  this->TestGenerators = mf.TestGenerators;
  this->IncludeRegularExpression = mf.IncludeRegularExpression;
  this->ComplainRegularExpression = mf.ComplainRegularExpression;
  this->SourceFileExtensions = mf.SourceFileExtensions;
  this->HeaderFileExtensions = mf.HeaderFileExtensions;
  this->DefineFlags = mf.DefineFlags;
  this->AllDefineFlags = mf.AllDefineFlags;
  this->SourceGroups = mf.SourceGroups;
  this->LocalGenerator = mf.LocalGenerator;
  // Open block recorders are not taken over: a recorder is handed back to (and deleted by)
  // the command that closes it, which cannot happen twice.  No recorder is open while no
  // script runs, which is when copies are made.
  this->Macros = mf.Macros;
  this->Properties = mf.Properties;
  this->PreOrder = mf.PreOrder;
  this->WarnUnused = mf.WarnUnused;
  this->CheckSystemVars = mf.CheckSystemVars;

  // The policy stack is not copied: the copy gets its own first entry here, which is the one its
  // destructor expects to find.
  this->Initialize();

  this->ListFileStack = mf.ListFileStack;
}

// The containers are emptied by hand to fix the order. Left to the language, they would go in
// reverse order of declaration, and only after the policy check below.
plMakefile::~plMakefile()
{
  this->InstallGenerators.clear();
  this->TestGenerators.clear();
  this->SourceFiles.clear();
  this->Tests.clear();
  this->ImportedTargetsOwned.clear();
  this->FinalPassCommands.clear();
  this->FunctionBlockers.clear();

  // Initialize pushes one entry that stays for the whole life of the record, so each later push
  // needs its pop. A size of 2 here means that one pop was missed; it is reported, and destruction
  // goes on.
  if (this->PolicyStack.size() != 1) {
    plSystemTools::Error("Internal Plon Error, Policy Stack has not been popped properly");
  }
}

// The part of construction that both constructors share. Each must call it exactly once, since a
// second call would push a second policy entry and trip the check in the destructor.
void plMakefile::Initialize()
{
  // The blank required after the keyword keeps the first two patterns apart: "#plondefine01 FOO"
  // fails the first, where "0" follows, and the second captures FOO. The name may be empty, so a
  // match does not guarantee one.
  this->DefineLineRegex.compile("#plondefine[ \t]+([A-Za-z_0-9]*)");
  this->Define01LineRegex.compile("#plondefine01[ \t]+([A-Za-z_0-9]*)");
  // The group includes both signs: "@a.b@" is captured whole, while "@a b@" does not match because
  // of the blank.
  this->AtVariableRegex.compile("(@[A-Za-z_0-9/.+-]+@)");

  this->PushPolicy();
  this->PushPolicyBarrier();
  this->CheckPLP0000 = false;
}

void plMakefile::AddDefaultDefinitions()
{
  // Large enough for an int with sign and closing NUL (-2147483648 needs 12 bytes), so none of the
  // numbers below is cut.
  char buf[32];
  this->AddDefinition("UNIX", "1");
  this->AddDefinition("PLON_HOST_UNIX", "1");
  std::snprintf(buf, sizeof(buf), "%d", static_cast<int>(plVersion::GetMinorVersion()));
  this->AddDefinition("PLON_MINOR_VERSION", buf);
  std::snprintf(buf, sizeof(buf), "%d", static_cast<int>(plVersion::GetMajorVersion()));
  this->AddDefinition("PLON_MAJOR_VERSION", buf);
  std::snprintf(buf, sizeof(buf), "%d", static_cast<int>(plVersion::GetPatchVersion()));
  this->AddDefinition("PLON_PATCH_VERSION", buf);
  std::snprintf(buf, sizeof(buf), "%d", static_cast<int>(plVersion::GetTweakVersion()));
  this->AddDefinition("PLON_TWEAK_VERSION", buf);
  this->AddDefinition("PLON_VERSION", plVersion::GetPlonVersion());
  this->AddDefinition("PLON_FILES_DIRECTORY", "/PlonFiles");
}

void plMakefile::SetLocalGenerator(plLocalGenerator* lg)
{
  // Stored first, because GetPlonInstance below reaches the driver through it.
  this->LocalGenerator = lg;

  // The patterns overlap: foo.cxx fits this catch-all as well as "Source Files", while foo.txt
  // fits only the catch-all. The others are tied to the end of the name, so a.h.in counts as a
  // header by its last extension.
  this->AddSourceGroup("", "^.*$");
  this->AddSourceGroup(
    "Source Files",
    "\\.(C|M|c|c\\+\\+|cc|cpp|cxx|f|f90|for|fpp|ftn|m|mm|rc|def|r|odl|idl|hpj|bat)$");
  this->AddSourceGroup("Header Files", "\\.(h|hh|h\\+\\+|hm|hpp|hxx|in|txx|inl)$");
  this->AddSourceGroup("Plon Rules", "\\.rule$");
  this->AddSourceGroup("Resources", "\\.plist$");

  // Without a driver both flags keep the values they got at construction.
  if (plon* pl = this->GetPlonInstance()) {
    this->WarnUnused = pl->GetWarnUnused();
    this->CheckSystemVars = pl->GetCheckSystemVars();
  }
}

void plMakefile::SetHomeDirectory(const std::string& dir)
{
  this->plHomeDirectory = dir;
  plsys::SystemTools::ConvertToUnixSlashes(this->plHomeDirectory);
  this->AddDefinition("PLON_SOURCE_DIR", this->plHomeDirectory.c_str());
  // Only fills a gap, so a start directory set earlier survives. Home "/p" followed by start
  // "/p/sub" ends with "/p/sub", and so does the opposite order, because SetStartDirectory
  // overwrites without asking.
  if (!this->GetDefinition("PLON_CURRENT_SOURCE_DIR")) {
    this->AddDefinition("PLON_CURRENT_SOURCE_DIR", this->plHomeDirectory.c_str());
  }
}

void plMakefile::SetHomeOutputDirectory(const std::string& dir)
{
  this->HomeOutputDirectory = dir;
  plsys::SystemTools::ConvertToUnixSlashes(this->HomeOutputDirectory);
  this->AddDefinition("PLON_BINARY_DIR", this->HomeOutputDirectory.c_str());
  // The same rule as for the source side: the home directory stands in only while no current
  // binary directory is defined.
  if (!this->GetDefinition("PLON_CURRENT_BINARY_DIR")) {
    this->AddDefinition("PLON_CURRENT_BINARY_DIR", this->HomeOutputDirectory.c_str());
  }
}

// Unlike the home directory, the start directory is also collapsed, so the member and the variable
// both hold the collapsed form and not the text passed in.
void plMakefile::SetStartDirectory(const std::string& dir)
{
  std::string d = dir;
  plsys::SystemTools::ConvertToUnixSlashes(d);
  this->plStartDirectory = plsys::SystemTools::CollapseFullPath(d.c_str());
  this->AddDefinition("PLON_CURRENT_SOURCE_DIR", this->plStartDirectory.c_str());
}

void plMakefile::SetStartOutputDirectory(const std::string& dir)
{
  std::string d = dir;
  plsys::SystemTools::ConvertToUnixSlashes(d);
  this->StartOutputDirectory = plsys::SystemTools::CollapseFullPath(d.c_str());
  // The only one of the four directory setters that touches the disk.
  plsys::SystemTools::MakeDirectory(this->StartOutputDirectory.c_str());
  this->AddDefinition("PLON_CURRENT_BINARY_DIR", this->StartOutputDirectory.c_str());
}

// The one way from a directory to its driver. Either link can be absent, and the answer is then
// null, so callers have to test it.
plon* plMakefile::GetPlonInstance() const
{
  if (this->LocalGenerator && this->LocalGenerator->GetGlobalGenerator()) {
    return this->LocalGenerator->GetGlobalGenerator()->GetPlonInstance();
  }
  return nullptr;
}

// Does nothing, and reports nothing, while no global generator is attached.
void plMakefile::EnableLanguage(std::vector<std::string> const& languages, bool optional)
{
  plGlobalGenerator* gg =
    this->LocalGenerator ? this->LocalGenerator->GetGlobalGenerator() : nullptr;
  if (!gg) {
    return;
  }
  // Defined before the call below, which receives this record and can then already read the
  // variable.
  this->AddDefinition("PLON_CFG_INTDIR", gg->GetPlonCFGInitDirectory());
  gg->EnableLanguage(languages, this, optional);
}

plVariableWatch* plMakefile::GetVariableWatch() const
{
  plon* pl = this->GetPlonInstance();
  return pl ? pl->GetVariableWatch() : nullptr;
}

plCacheManager* plMakefile::GetCacheManager() const
{
  plon* pl = this->GetPlonInstance();
  return pl ? pl->GetCacheManager() : nullptr;
}

plPolicies* plMakefile::GetPolicies() const
{
  plon* pl = this->GetPlonInstance();
  return pl ? pl->GetPolicies() : nullptr;
}

// A result of 0 can also mean that no cache manager is reachable, so it is not proof of a cache
// with that version. The minor version behaves the same way.
unsigned int plMakefile::GetCacheMajorVersion() const
{
  plCacheManager* cm = this->GetCacheManager();
  return cm ? cm->GetCacheMajorVersion() : 0;
}

unsigned int plMakefile::GetCacheMinorVersion() const
{
  plCacheManager* cm = this->GetCacheManager();
  return cm ? cm->GetCacheMinorVersion() : 0;
}

bool plMakefile::NeedCacheCompatibility(int major, int minor) const
{
  plCacheManager* cm = this->GetCacheManager();
  return cm ? cm->NeedCacheCompatibility(major, minor) : false;
}

// Asks the local generator directly instead of going through the driver as the cache queries do;
// without a generator the answer is false.
bool plMakefile::NeedBackwardsCompatibility(unsigned int major,
                                            unsigned int minor,
                                            unsigned int patch) const
{
  if (!this->LocalGenerator) {
    return false;
  }
  return this->LocalGenerator->NeedBackwardsCompatibility(major, minor, patch);
}

void plMakefile::DisplayStatus(const char* message, float progress) const
{
  if (plon* pl = this->GetPlonInstance()) {
    pl->UpdateProgress(message, progress);
  }
}

// A null generator is ignored, so the list holds no empty entries from here; AddTestGenerator
// keeps the same rule.
void plMakefile::AddInstallGenerator(plInstallGenerator* g)
{
  if (g) {
    this->InstallGenerators.emplace_back(g);
  }
}

void plMakefile::AddTestGenerator(plTestGenerator* g)
{
  if (g) {
    this->TestGenerators.emplace_back(g);
  }
}

// False does not prove a 32-bit platform: it is also the answer when the size is undefined or not
// a number, which atoi turns into 0. Only a value such as "8" gives true.
bool plMakefile::PlatformIs64Bit() const
{
  const char* size = this->GetDefinition("PLON_SIZEOF_VOID_P");
  if (!size) {
    return false;
  }
  return std::atoi(size) == 8;
}

void plMakefile::Print() const
{
  std::cout << "classes:\n";
  std::cout << " this->Targets: ";
  for (auto const& t : this->Targets) {
    std::cout << t.first << std::endl;
  }
  std::cout << " this->StartOutputDirectory; " << this->StartOutputDirectory << std::endl;
  std::cout << " this->HomeOutputDirectory; " << this->HomeOutputDirectory << std::endl;
  std::cout << " this->plStartDirectory; " << this->plStartDirectory << std::endl;
  std::cout << " this->plHomeDirectory; " << this->plHomeDirectory << std::endl;
  std::cout << " this->ProjectName; " << this->ProjectName << std::endl;
  this->PrintStringVector("this->IncludeDirectories;", this->IncludeDirectories);
  this->PrintStringVector("this->LinkDirectories", this->LinkDirectories);
  for (plSourceGroup const& sg : this->SourceGroups) {
    std::cout << "Source Group: " << sg.GetName() << std::endl;
  }
}

// A blank follows each entry, and an empty vector still prints its label and the brackets.
void plMakefile::PrintStringVector(const char* s, std::vector<std::string> const& v) const
{
  std::cout << s << ": ( \n";
  for (std::string const& i : v) {
    std::cout << i << " ";
  }
  std::cout << " )\n";
}

void plMakefile::PrintStringVector(const char* s,
                                   std::vector<std::pair<std::string, bool>> const& v) const
{
  std::cout << s << ": ( \n";
  for (auto const& i : v) {
    std::cout << i.first << " " << (i.second ? "1" : "0");
  }
  std::cout << " )\n";
}
