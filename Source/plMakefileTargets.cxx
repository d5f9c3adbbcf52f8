// plMakefile: the targets, source files and tests of a directory: creating and finding them,
// and the checks that keep target names and binary directories unique.
#include "plMakefile.h"

#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plSourceFile.h"
#include "plSourceFileLocation.h"
#include "plTest.h"
#include "plon.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// The index keys of a reference made in `mf` to `name` in `dir` (relative when `relative`):
// "<directory>/<stem>" for each full directory it may mean, appended to `keys`.  Spellings of
// one file differ only by an extension appended after a dot, so they share the stem; a
// relative directory may mean the source or the binary tree, and a directory settled later is
// one of those two.
void SourceIndexKeys(const plMakefile* mf,
                     bool relative,
                     const std::string& dir,
                     const std::string& name,
                     std::vector<std::string>& keys)
{
  std::string::size_type stemEnd = name.find('.');
  auto push = [&](const std::string& full) {
    std::string key;
    key.reserve(full.size() + 1 + std::min(stemEnd, name.size()));
    key += full;
    key += '/';
    key.append(name, 0, stemEnd);
    keys.push_back(std::move(key));
  };
  if (!relative) {
    push(dir);
    return;
  }
  // Nearly every reference of a directory has the same relative directory (mostly none), and
  // collapsing a path costs far more than finding the answer again: remember the pairs.  The
  // probe key is built in one buffer, so a lookup that finds its pair allocates nothing.
  static std::unordered_map<std::string, std::pair<std::string, std::string>> collapsed;
  static std::string probe;
  probe = dir;
  probe += '\0';
  probe += mf->GetStartDirectory();
  probe += '\0';
  probe += mf->GetStartOutputDirectory();
  auto found = collapsed.find(probe);
  if (found == collapsed.end()) {
    std::pair<std::string, std::string> full(
      plsys::SystemTools::CollapseFullPath(dir.c_str(), mf->GetStartDirectory()),
      plsys::SystemTools::CollapseFullPath(dir.c_str(), mf->GetStartOutputDirectory()));
    found = collapsed.emplace(probe, std::move(full)).first;
  }
  push(found->second.first);
  if (found->second.second != found->second.first) {
    push(found->second.second);
  }
}

void SourceIndexKeys(const plSourceFileLocation& loc, std::vector<std::string>& keys)
{
  SourceIndexKeys(
    loc.GetMakefile(), loc.DirectoryIsAmbiguous(), loc.GetDirectory(), loc.GetName(), keys);
}

const char* TargetKindText(plTarget::TargetType type)
{
  switch (type) {
    case plTarget::EXECUTABLE:
      return "an executable ";
    case plTarget::STATIC_LIBRARY:
      return "a static library ";
    case plTarget::SHARED_LIBRARY:
      return "a shared library ";
    case plTarget::MODULE_LIBRARY:
      return "a module library ";
    case plTarget::UTILITY:
      return "a custom target ";
    default:
      return "";
  }
}

} // namespace

// ---- Targets --------------------------------------------------------------------------------

plTarget* plMakefile::AddNewTarget(plTarget::TargetType type, const char* name)
{
  if (!name) {
    return nullptr;
  }
  plGlobalGenerator* gg = this->LocalGenerator ? this->LocalGenerator->GetGlobalGenerator() : 0;
  // A name already present keeps its entry: a duplicate allowed by PLP0002 extends it.
  plTargets::iterator it = this->Targets.try_emplace(name).first;
  it->second.SetType(type, name);
  it->second.SetMakefile(this);
  if (gg) {
    gg->AddTarget(*it);
  }
  return &it->second;
}

plTarget* plMakefile::AddExecutable(const char* exename,
                                    const std::vector<std::string>& srcs,
                                    bool excludeFromAll)
{
  plTarget* target = this->AddNewTarget(plTarget::EXECUTABLE, exename);
  if (!target) {
    return nullptr;
  }
  if (excludeFromAll) {
    target->SetProperty("EXCLUDE_FROM_ALL", "TRUE");
  }
  target->AddSources(srcs);
  this->AddGlobalLinkInformation(exename, *target);
  return target;
}

plTarget* plMakefile::AddLibrary(const char* lname,
                                 plTarget::TargetType type,
                                 const std::vector<std::string>& srcs,
                                 bool excludeFromAll)
{
  if (!lname) {
    return nullptr;
  }
  // Nothing can build a library of unknown kind; it can only name a file made elsewhere.
  if (type == plTarget::UNKNOWN_LIBRARY) {
    std::string e = "Library target \"";
    e += lname;
    e += "\" cannot be of type UNKNOWN: only an IMPORTED library may have an unknown type, "
         "since Plon does not know how to build it.";
    this->IssueMessage(plon::FATAL_ERROR, e);
    return nullptr;
  }
  if (type != plTarget::STATIC_LIBRARY && type != plTarget::SHARED_LIBRARY &&
      type != plTarget::MODULE_LIBRARY) {
    type = plTarget::STATIC_LIBRARY;
  }
  plTarget* target = this->AddNewTarget(type, lname);
  target->ClearDependencyInformation(*this, lname);
  if (excludeFromAll) {
    target->SetProperty("EXCLUDE_FROM_ALL", "TRUE");
  }
  target->AddSources(srcs);
  this->AddGlobalLinkInformation(lname, *target);
  return target;
}

void plMakefile::AddGlobalLinkInformation(const char* name, plTarget& target)
{
  if (target.GetType() == plTarget::UTILITY || target.GetType() == plTarget::GLOBAL_TARGET) {
    return;
  }
  for (const std::string& dir : this->LinkDirectories) {
    target.AddLinkDirectory(dir.c_str());
  }
  target.MergeLinkLibraries(*this, name, this->LinkLibraries);
}

plTarget* plMakefile::AddImportedTarget(const char* name, plTarget::TargetType type)
{
  if (!name) {
    return nullptr;
  }
  std::unique_ptr<plTarget> target(new plTarget);
  target->SetType(type, name);
  target->SetMakefile(this);
  target->MarkAsImported();
  // An earlier target of the same name leaves the map but stays owned here.
  this->ImportedTargets[name] = target.get();
  this->ImportedTargetsOwned.push_back(std::move(target));
  return this->ImportedTargetsOwned.back().get();
}

plTarget* plMakefile::FindTarget(const std::string& name)
{
  plTargets::iterator i = this->Targets.find(name);
  return i == this->Targets.end() ? nullptr : &i->second;
}

plTarget* plMakefile::FindTargetToUse(const std::string& name)
{
  std::map<std::string, plTarget*>::const_iterator imported = this->ImportedTargets.find(name);
  if (imported != this->ImportedTargets.end()) {
    return imported->second;
  }
  if (plTarget* t = this->FindTarget(name)) {
    return t;
  }
  plGlobalGenerator* gg = this->LocalGenerator ? this->LocalGenerator->GetGlobalGenerator() : 0;
  return gg ? gg->FindTarget(nullptr, name) : nullptr;
}

bool plMakefile::EnforceUniqueName(const std::string& name, std::string& msg, bool isCustom)
{
  plTarget* existing = this->FindTargetToUse(name);
  if (!existing) {
    return true;
  }
  if (existing->IsImportedTarget()) {
    msg = "cannot create target \"" + name +
      "\" because an imported target with the same name already exists.";
    return false;
  }
  switch (this->GetPolicyStatus(plPolicies::PLP0002)) {
    case plPolicies::OLD:
      return true;
    case plPolicies::WARN:
      this->IssueMessage(plon::AUTHOR_WARNING,
                         this->GetPolicyTable()->GetPolicyWarning(plPolicies::PLP0002));
      return true;
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      this->IssueMessage(plon::FATAL_ERROR,
                         this->GetPolicyTable()->GetRequiredPolicyError(plPolicies::PLP0002));
      return true;
    case plPolicies::NEW:
      break;
  }

  if (isCustom && existing->GetType() == plTarget::UTILITY && existing->GetMakefile() != this) {
    plon* pl = this->GetPlonInstance();
    if (pl && pl->GetPropertyAsBool("ALLOW_DUPLICATE_CUSTOM_TARGETS")) {
      return true;
    }
  }

  plMakefile* owner = existing->GetMakefile();
  msg = "cannot create target \"" + name +
    "\" because another target with the same name already exists.  The existing target is ";
  msg += TargetKindText(existing->GetType());
  msg += "created in source directory \"";
  msg += owner ? owner->GetStartDirectory() : "";
  msg += "\".  See documentation for policy PLP0002 for more details.";
  return false;
}

bool plMakefile::EnforceUniqueDir(const char* srcPath, const char* binPath)
{
  plGlobalGenerator* gg = this->LocalGenerator ? this->LocalGenerator->GetGlobalGenerator() : 0;
  if (!gg || gg->BinaryDirectories.insert(binPath ? binPath : "").second) {
    return true;
  }

  std::string used = "The binary directory\n  ";
  used += binPath;
  used += "\nis already used to build a source directory.  ";
  std::string refused = used + "It cannot be used to build source directory\n  " + srcPath +
    "\nSpecify a unique binary directory name.";
  plPolicies* policies = this->GetPolicyTable();
  switch (this->GetPolicyStatus(plPolicies::PLP0013)) {
    case plPolicies::OLD:
      return true;
    case plPolicies::WARN:
      this->IssueMessage(plon::AUTHOR_WARNING,
                         policies->GetPolicyWarning(plPolicies::PLP0013) + "\n" + used +
                           "This command uses it to build source directory\n  " + srcPath +
                           "\nwhich can generate conflicting build files.  Plon does not "
                           "support this use case but it used to work accidentally and is "
                           "being allowed for compatibility.");
      return true;
    case plPolicies::NEW:
      this->IssueMessage(plon::FATAL_ERROR, refused);
      return false;
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      this->IssueMessage(plon::FATAL_ERROR,
                         policies->GetRequiredPolicyError(plPolicies::PLP0013) + "\n" + refused);
      return false;
  }
  return false;
}

// ---- Source files ---------------------------------------------------------------------------

plSourceFile* plMakefile::GetSource(const char* sourceName)
{
  std::vector<std::string> keys;
  return this->FindSource(sourceName, keys);
}

plSourceFile* plMakefile::FindSource(const char* sourceName, std::vector<std::string>& keys)
{
  if (!sourceName) {
    return nullptr;
  }
  keys.reserve(2);
  for (; this->SourcesIndexed < this->SourceFiles.size(); ++this->SourcesIndexed) {
    keys.clear();
    SourceIndexKeys(this->SourceFiles[this->SourcesIndexed]->GetLocation(), keys);
    for (const std::string& key : keys) {
      this->SourceIndex[key].push_back(this->SourcesIndexed);
    }
  }

  // The keys straight from the name's directory and file name: building the location of the
  // name costs more than the whole lookup, and what it settles (a file found on disk takes the
  // source directory) only narrows these keys.  So the location is needed only when one of
  // their buckets holds a source to compare with, and the extra candidates of the wider keys
  // share no directory with a settled location.
  std::string name = sourceName;
  keys.clear();
  SourceIndexKeys(this,
                  !plsys::SystemTools::FileIsFullPath(sourceName),
                  plsys::SystemTools::GetFilenamePath(name),
                  plsys::SystemTools::GetFilenameName(name),
                  keys);
  std::vector<std::size_t> candidates;
  for (const std::string& key : keys) {
    auto bucket = this->SourceIndex.find(key);
    if (bucket != this->SourceIndex.end()) {
      candidates.insert(candidates.end(), bucket->second.begin(), bucket->second.end());
    }
  }
  if (candidates.empty()) {
    return nullptr;
  }
  plSourceFileLocation sfl(this, sourceName);
  // In creation order, so the first match is the one meant.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  for (std::size_t i : candidates) {
    plSourceFile* sf = this->SourceFiles[i].get();
    if (sf->Matches(sfl)) {
      return sf;
    }
  }
  return nullptr;
}

plSourceFile* plMakefile::GetOrCreateSource(const char* sourceName, bool generated)
{
  if (!sourceName) {
    return nullptr;
  }
  std::vector<std::string> keys;
  if (plSourceFile* esf = this->FindSource(sourceName, keys)) {
    return esf;
  }
  std::shared_ptr<plSourceFile> sf(new plSourceFile(this, sourceName));
  if (generated) {
    sf->SetProperty("GENERATED", "1");
  }
  this->SourceFiles.push_back(sf);
  // The lookup left the index complete and the keys of this very name: no need to work them
  // out again from the new location, whose keys are among them.
  if (this->SourcesIndexed + 1 == this->SourceFiles.size()) {
    for (std::string& key : keys) {
      this->SourceIndex[std::move(key)].push_back(this->SourcesIndexed);
    }
    ++this->SourcesIndexed;
  }
  return sf.get();
}

void plMakefile::ExpandSourceListArguments(const std::vector<std::string>& argsIn,
                                           std::vector<std::string>& argsOut,
                                           unsigned int /*startArgumentIndex*/) const
{
  // The command's arguments arrive with their lists already expanded.
  argsOut.insert(argsOut.end(), argsIn.begin(), argsIn.end());
}

// ---- Tests ----------------------------------------------------------------------------------

plTest* plMakefile::CreateTest(const char* testName)
{
  if (!testName) {
    return nullptr;
  }
  if (plTest* test = this->GetTest(testName)) {
    return test;
  }
  std::shared_ptr<plTest> test(new plTest(this));
  test->SetName(testName);
  this->Tests[testName] = test;
  return test.get();
}

plTest* plMakefile::GetTest(const char* testName) const
{
  if (!testName) {
    return nullptr;
  }
  auto i = this->Tests.find(testName);
  return i == this->Tests.end() ? nullptr : i->second.get();
}
