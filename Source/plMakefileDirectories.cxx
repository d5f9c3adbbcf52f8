// plMakefile: child directories and what they inherit, include and link directories,
// directory-wide link libraries and preprocessor definition flags.
#include "plMakefile.h"

#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plSystemTools.h"
#include "plon.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Keeps what a directory passes on to its build: child directories, include and link paths, link
// libraries and definition flags. AddSubDirectory makes and links a child generator.
// ConfigureSubDirectory then copies the parent's state into the child before the child's own
// configure runs, so the child starts from the parent's settings at that moment. Definition flags
// take one of two ways: ParseDefineFlag turns a well-formed definition into a COMPILE_DEFINITIONS
// entry, and anything it declines stays as raw text in DefineFlags. AllDefineFlags records both
// kinds.
bool IsFlagSeparator(char c)
{
  // The cast matters because isspace is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Removes every occurrence of flag that stands alone (white space or the text's end on both
// sides); the blanks around a removed occurrence stay.
void RemoveStandAloneFlag(std::string& text, const char* flag)
{
  // The flag must not be empty. An empty match erases nothing and leaves pos where it is, so the
  // loop could run forever; RemoveDefineFlag turns such a flag away first.
  std::size_t len = std::strlen(flag);
  std::string::size_type pos = 0;
  while ((pos = text.find(flag, pos)) != std::string::npos) {
    bool startOk = pos == 0 || IsFlagSeparator(text[pos - 1]);
    bool endOk = pos + len == text.size() || IsFlagSeparator(text[pos + len]);
    if (startOk && endOk) {
      // pos stays put because the rest of the text moves down to it. Removing "-DA" from "-DA -DA"
      // erases at 0, finds the second one at 1 in " -DA", and leaves a single blank.
      text.erase(pos, len);
    } else {
      // A hit inside a longer word is stepped over by one character. For "-DA" in "-DAB -DA" the
      // hit at 0 is followed by B, so the search goes on from 1 and finds the one at 5.
      ++pos;
    }
  }
}

std::string WithoutLineBreaks(const char* flag)
{
  std::string f = flag;
  // Each break character becomes one blank, so the length is unchanged and flags on separate lines
  // stay separated: "-DA\r\n-DB" ends up with two blanks between them.
  std::replace(f.begin(), f.end(), '\n', ' ');
  std::replace(f.begin(), f.end(), '\r', ' ');
  return f;
}

// A target of the run by name (non-imported), or null.  The global generator has no name
// index yet, so the directories of the run are asked one by one.
plTarget* FindTargetInRun(plMakefile* self, const char* name)
{
  plLocalGenerator* lg = self->GetLocalGenerator();
  plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr;
  // Without a global generator only this directory's own targets can be searched. The result then
  // points into that table, so the caller must not delete it.
  if (!gg) {
    plMakefile::plTargets& own = self->GetTargets();
    plMakefile::plTargets::iterator i = own.find(name);
    return i == own.end() ? nullptr : &i->second;
  }
  return gg->FindTarget(nullptr, name);
}

} // namespace

// ---- Child directories ----------------------------------------------------------------------

void plMakefile::AddSubDirectory(const char* name, bool excludeFromAll, bool preorder)
{
  if (!name) {
    return;
  }
  std::string srcPath = name;
  std::string binPath = name;
  if (!plsys::SystemTools::FileIsFullPath(name)) {
    // A relative name is placed under both the source and the output directory: "lib" below "/src"
    // and "/out" gives "/src/lib" and "/out/lib". A full path is used unchanged for both.
    srcPath = this->plStartDirectory + "/" + name;
    binPath = this->StartOutputDirectory + "/" + name;
  }
  // With immediate false the child is only created and registered here; ConfigureSubDirectory
  // still has to be run for it later.
  this->AddSubDirectory(srcPath.c_str(), binPath.c_str(), excludeFromAll, preorder, false);
}

void plMakefile::AddSubDirectory(const char* srcPath,
                                 const char* binPath,
                                 bool excludeFromAll,
                                 bool preorder,
                                 bool immediate)
{
  if (!srcPath || !binPath) {
    return;
  }
  // Checked before anything is created, so a rejected pair of directories leaves no
  // half-registered generator behind.
  if (!this->EnforceUniqueDir(srcPath, binPath)) {
    return;
  }
  plGlobalGenerator* gg = this->LocalGenerator ? this->LocalGenerator->GetGlobalGenerator() : 0;
  if (!gg) {
    this->IssueMessage(plon::INTERNAL_ERROR,
                       std::string("Cannot add the subdirectory ") + srcPath +
                         " to a directory that belongs to no generator.");
    return;
  }

  plLocalGenerator* child = gg->CreateLocalGenerator();
  // The link to the parent has to exist before the child is configured: a generator without a
  // parent counts as the root in IsRootMakefile, and inheritance needs a parent to copy from.
  child->SetParent(this->LocalGenerator);
  this->LocalGenerator->AddChild(child);
  gg->AddLocalGenerator(child);

  plMakefile* mf = child->GetMakefile();
  // Both directories must be set before ConfigureSubDirectory, which reads them back to define the
  // child's current source and binary directory variables.
  mf->SetStartDirectory(srcPath);
  mf->SetStartOutputDirectory(binPath);
  if (excludeFromAll) {
    mf->SetProperty("EXCLUDE_FROM_ALL", "TRUE");
  }
  mf->SetPreOrder(preorder);

  if (immediate) {
    this->ConfigureSubDirectory(child);
  }
}

void plMakefile::ConfigureSubDirectory(plLocalGenerator* child)
{
  if (!child || !child->GetMakefile()) {
    return;
  }
  plMakefile* mf = child->GetMakefile();
  // Inheritance comes before the two definitions and before Configure. Run later, it would
  // overwrite the child's variables with those of the parent.
  mf->InitializeFromParent();
  // The inherited scope replaced the one these were defined in when the child was created.
  mf->AddDefinition("PLON_CURRENT_SOURCE_DIR", mf->GetStartDirectory());
  mf->AddDefinition("PLON_CURRENT_BINARY_DIR", mf->GetStartOutputDirectory());

  plon* pl = this->GetPlonInstance();
  bool debug = pl && pl->GetDebugOutput();
  if (debug) {
    std::string msg = "   Entering             ";
    msg += mf->GetStartDirectory();
    plSystemTools::Message(msg.c_str());
  }
  child->Configure();
  if (debug) {
    std::string msg = "   Returning to         ";
    msg += this->plStartDirectory;
    plSystemTools::Message(msg.c_str());
  }
}

// Copies rather than shares the lists and flag strings, so an include directory added to the
// parent afterwards does not reach this child. A directory without a parent keeps its own state.
void plMakefile::InitializeFromParent()
{
  plMakefile* parent = this->GetParentMakefile();
  if (!parent) {
    return;
  }

  // Every variable the parent sees now, flattened; cache entries are shared, not copied.
  this->Internal->VariableScopes.back() = parent->Internal->VariableScopes.back().Closure();

  this->IncludeDirectories = parent->IncludeDirectories;
  this->SystemIncludeDirectories = parent->SystemIncludeDirectories;

  // The raw flags go together with the COMPILE_DEFINITIONS property copied further down, because
  // AddDefineFlag divides its input between the two. Copying just one would lose part of the
  // parent's definitions.
  this->DefineFlags = parent->DefineFlags;
  this->AllDefineFlags = parent->AllDefineFlags;

  this->SetProperty("IMPLICIT_DEPENDS_INCLUDE_TRANSFORM",
                    parent->GetProperty("IMPLICIT_DEPENDS_INCLUDE_TRANSFORM"));

  this->SetProperty("COMPILE_DEFINITIONS", parent->GetProperty("COMPILE_DEFINITIONS"));
  std::vector<std::string> configs;
  // Relies on the variable scope having been replaced above, since the configuration names are
  // read from this directory's own definitions.
  this->GetConfigurations(configs, true);
  for (std::string const& config : configs) {
    std::string defPropName = "COMPILE_DEFINITIONS_";
    // The name is upper-cased to form the property, so "Debug" copies COMPILE_DEFINITIONS_DEBUG.
    defPropName += plsys::SystemTools::UpperCase(config);
    this->SetProperty(defPropName.c_str(), parent->GetProperty(defPropName.c_str()));
  }

  this->LinkLibraries = parent->LinkLibraries;
  this->LinkDirectories = parent->LinkDirectories;

  this->ProjectName = parent->ProjectName;

  this->IncludeRegularExpression = parent->IncludeRegularExpression;
  this->ComplainRegularExpression = parent->ComplainRegularExpression;

  // The targets themselves stay owned by the directories that imported them.
  this->ImportedTargets = parent->ImportedTargets;
}

// ---- Include and link directories ----------------------------------------------------------

void plMakefile::AddIncludeDirectory(const char* dir, bool before)
{
  if (!dir) {
    return;
  }
  // Keeps each directory at most once. With the list a, b, c, adding b with before set gives b, a,
  // c; without it the list is unchanged.
  std::vector<std::string>::iterator i =
    std::find(this->IncludeDirectories.begin(), this->IncludeDirectories.end(), dir);
  if (i == this->IncludeDirectories.end()) {
    if (before) {
      this->IncludeDirectories.insert(this->IncludeDirectories.begin(), dir);
    } else {
      this->IncludeDirectories.push_back(dir);
    }
  } else if (before) {
    this->IncludeDirectories.erase(i);
    // The erase invalidated the iterator, so the insert position is fetched anew with begin().
    this->IncludeDirectories.insert(this->IncludeDirectories.begin(), dir);
  }
}

void plMakefile::AddSystemIncludeDirectory(const char* dir)
{
  // Marks the directory as a system one and nothing more; it is not added to IncludeDirectories.
  if (dir) {
    this->SystemIncludeDirectories.insert(dir);
  }
}

bool plMakefile::IsSystemIncludeDirectory(const char* dir) const
{
  return dir && this->SystemIncludeDirectories.count(dir) > 0;
}

void plMakefile::AddLinkDirectory(const char* dir)
{
  if (!dir) {
    return;
  }
  std::string newdir = dir;
  // One trailing slash is dropped so that "/opt/lib/" and "/opt/lib" count as the same entry. The
  // first occurrence keeps its place in the list.
  if (!newdir.empty() && newdir.back() == '/') {
    newdir.erase(newdir.size() - 1);
  }
  if (std::find(this->LinkDirectories.begin(), this->LinkDirectories.end(), newdir) ==
      this->LinkDirectories.end()) {
    this->LinkDirectories.push_back(newdir);
  }
}

void plMakefile::AddLinkDirectoryForTarget(const char* target, const char* dir)
{
  if (!target || !dir) {
    return;
  }
  // The test has to precede the index operator below, which would otherwise create an entry for an
  // unknown name.
  if (this->Targets.find(target) == this->Targets.end()) {
    plSystemTools::Error(
      "Attempt to add link directories to non-existant target: ", target, " for directory ", dir);
    return;
  }
  this->Targets[target].AddLinkDirectory(dir);
}

// ---- Link libraries ------------------------------------------------------------------------

void plMakefile::AddLinkLibrary(const char* lib, plTarget::LinkLibraryType llt)
{
  if (lib) {
    // Order and duplicates are kept, unlike for include directories: static libraries that refer
    // to each other may have to be named more than once on a link line.
    this->LinkLibraries.emplace_back(lib, llt);
  }
}

void plMakefile::AddLinkLibrary(const char* lib)
{
  this->AddLinkLibrary(lib, plTarget::GENERAL);
}

void plMakefile::AddLinkLibraryForTarget(const char* target,
                                         const char* lib,
                                         plTarget::LinkLibraryType llt)
{
  if (!target || !lib) {
    return;
  }
  // Only a target of this directory may be extended. Returning here also keeps the index operator
  // at the end from inventing a target.
  if (this->Targets.find(target) == this->Targets.end()) {
    std::string e = "Attempt to add link library \"";
    e += lib;
    e += "\" to target \"";
    e += target;
    e += "\" which is not built in this directory.";
    this->IssueMessage(plon::FATAL_ERROR, e);
    return;
  }

  // A name that matches no target, such as a system library or a file path, skips the type check
  // and is recorded as given.
  if (plTarget* tgt = FindTargetInRun(this, lib)) {
    bool allowModules = this->NeedBackwardsCompatibility(2, 2);
    plTarget::TargetType type = tgt->GetType();
    bool linkable = type == plTarget::STATIC_LIBRARY || type == plTarget::SHARED_LIBRARY ||
      tgt->IsExecutableWithExports();
    // Static and shared libraries and executables with exports pass. A module library passes only
    // when compatibility with 2.2 is in force.
    if (!linkable && !(allowModules && type == plTarget::MODULE_LIBRARY)) {
      std::string e = "Target \"";
      e += lib;
      e += "\" of type ";
      e += plTarget::TargetTypeNames[type];
      e += " may not be linked into another target.  "
           "One may link only to STATIC or SHARED libraries, or "
           "to executables with the ENABLE_EXPORTS property set.";
      if (type == plTarget::MODULE_LIBRARY) {
        e += "\n"
             "If you are developing a new project, re-organize it to avoid "
             "linking to modules.  "
             "If you are just trying to build an existing project, "
             "set PLON_BACKWARDS_COMPATIBILITY to 2.2 or lower to allow "
             "linking to modules.";
      }
      this->IssueMessage(plon::FATAL_ERROR, e);
    }
  }
  // Recorded also after an error, so that the rest of the configure sees the whole list.
  this->Targets[target].AddLinkLibrary(*this, target, lib, llt);
}

// ---- Definition flags ----------------------------------------------------------------------

void plMakefile::AddDefineFlag(const char* flag)
{
  if (!flag) {
    return;
  }
  std::string f = WithoutLineBreaks(flag);
  this->AllDefineFlags += " ";
  this->AllDefineFlags += f;
  // A flag such as "-DFOO=1" that is accepted as a definition is stored as "FOO=1" in the property
  // and left out of DefineFlags. One such as "-O2" is added to both strings. AllDefineFlags is
  // extended in either case.
  if (!this->ParseDefineFlag(flag, false)) {
    this->DefineFlags += " ";
    this->DefineFlags += f;
  }
}

void plMakefile::RemoveDefineFlag(const char* flag)
{
  if (!flag || !*flag) {
    return;
  }
  RemoveStandAloneFlag(this->AllDefineFlags, flag);
  if (!this->ParseDefineFlag(flag, true)) {
    RemoveStandAloneFlag(this->DefineFlags, flag);
  }
}

// Returns true when the flag was handled through the COMPILE_DEFINITIONS property and false when
// the caller must treat it as raw text. Both callers depend on this to touch DefineFlags only for
// the second kind.
bool plMakefile::ParseDefineFlag(std::string const& def, bool remove)
{
  // Compiled once for the whole run.
  static plsys::RegularExpression valid("^[-/]D[A-Za-z_][A-Za-z0-9_]*(=.*)?$");
  // Narrower than the pattern above: a value needs at least one character and may hold just
  // letters, digits, underscores and dots. "-DA" and "-DA=1.5" match both; "-DA=" and "-DA=x y"
  // match only the first and so depend on policy PLP0005.
  static plsys::RegularExpression trivial("^[-/]D[A-Za-z_][A-Za-z0-9_]*(=[A-Za-z0-9_.]+)?$");

  if (!valid.find(def.c_str())) {
    return false;
  }

  if (!trivial.find(def.c_str())) {
    plPolicies* policies = this->GetPolicyTable();
    switch (this->GetPolicyStatus(plPolicies::PLP0005)) {
      case plPolicies::OLD:
        return false;
      case plPolicies::WARN:
        this->IssueMessage(plon::AUTHOR_WARNING, policies->GetPolicyWarning(plPolicies::PLP0005));
        return false;
      case plPolicies::REQUIRED_IF_USED:
      case plPolicies::REQUIRED_ALWAYS:
        this->IssueMessage(plon::FATAL_ERROR,
                           policies->GetRequiredPolicyError(plPolicies::PLP0005));
        return false;
      case plPolicies::NEW:
      default:
        break;
    }
  }

  // Drops the two characters of "-D" or "/D", so both spellings of a flag give the same
  // definition.
  std::string define = def.substr(2);
  if (!remove) {
    this->AppendProperty("COMPILE_DEFINITIONS", define.c_str());
    return true;
  }
  if (const char* cdefs = this->GetProperty("COMPILE_DEFINITIONS")) {
    std::vector<std::string> defs;
    plSystemTools::ExpandListArgument(cdefs, defs);
    std::string ndefs;
    const char* sep = "";
    // Rebuilds the list without the entries equal to the whole definition: removing A from "A;B;A"
    // leaves "B", while removing FOO leaves "FOO=1" alone.
    for (std::string const& d : defs) {
      if (d != define) {
        ndefs += sep;
        ndefs += d;
        sep = ";";
      }
    }
    this->SetProperty("COMPILE_DEFINITIONS", ndefs.c_str());
  }
  // True even when the definition was not in the list, so the caller does not go on to search
  // DefineFlags.
  return true;
}

void plMakefile::AddExtraDirectory(const char* dir)
{
  if (dir) {
    this->ExtraDirectories.push_back(dir);
  }
}

// ---- Seams for later Parts -----------------------------------------------------------------

const char* plMakefile::GetConfigurations(std::vector<std::string>& configs, bool single) const
{
  // Appends to configs without clearing it. A multi-configuration generator adds its whole list,
  // whatever single says, and returns null. Otherwise the build type is returned, and it is added
  // only if single is set and it is not empty.
  plGlobalGenerator* gg = this->LocalGenerator ? this->LocalGenerator->GetGlobalGenerator() : 0;
  if (gg && gg->IsMultiConfig()) {
    if (const char* types = this->GetDefinition("PLON_CONFIGURATION_TYPES")) {
      plSystemTools::ExpandListArgument(types, configs);
    }
    return nullptr;
  }
  const char* buildType = this->GetDefinition("PLON_BUILD_TYPE");
  if (single && buildType && *buildType) {
    configs.push_back(buildType);
  }
  return buildType;
}

bool plMakefile::IsRootMakefile() const
{
  // A directory without a generator counts as a root too.
  return !this->LocalGenerator || !this->LocalGenerator->GetParent();
}

void plMakefile::AddPlonDependFile(const std::string& file)
{
  this->DependFiles.push_back(file);
}

void plMakefile::AddPlonOutputFile(const std::string& file)
{
  this->OutputFiles.push_back(file);
}
