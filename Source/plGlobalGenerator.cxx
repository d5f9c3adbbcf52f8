// The run-wide half of plGlobalGenerator: construction, the configure and generate steps, the
// directory and target lookups, install components and export sets.
#include "plGlobalGenerator.h"

#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plComputeTargetDepends.h"
#include "plDocumentationEntry.h"
#include "plExternalMakefileProjectGenerator.h"
#include "plGenerateStamp.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

plGlobalGenerator::plGlobalGenerator() = default;

// The directory generators and ExtraGenerator are held as raw pointers but owned here, so they are
// deleted by hand.
plGlobalGenerator::~plGlobalGenerator()
{
  this->DeleteLocalGenerators();
  delete this->ExtraGenerator;
  this->ClearExportSets();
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
  // Setting the generator already held must do nothing: the delete below would free the object
  // that is then stored again. Passing null drops the current one.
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

void plGlobalGenerator::ResetConfigureTables()
{
  this->InstallComponents.clear();
  this->InstallTargetEnabled = false;
  this->ClearEnabledLanguages();
  this->LanguagesReadyForTryCompile.clear();
  this->ExtensionToLanguage.clear();
  this->LanguageToOutputExtension.clear();
  this->OutputExtensions.clear();
  this->IgnoredExtensions.clear();
  this->LanguageToLinkerPreference.clear();
}

// ---- Configure ------------------------------------------------------------------------------

void plGlobalGenerator::Configure()
{
  // Everything recorded for the previous configure goes first. The target and directory tables
  // hold raw pointers into the generators that DeleteLocalGenerators frees, so none of them may be
  // read between that call and their clearing, and a table added later that holds such pointers
  // needs clearing here too.
  this->ConfigureProgress = 0.0f;
  this->ClearExportSets();
  this->DeleteLocalGenerators();
  this->TargetDirectDepends.clear();
  this->TargetsByName.clear();
  this->LocalGeneratorToTargetMap.clear();
  this->ProjectMap.clear();
  this->RuleHashes.clear();
  this->DirectoryContents.clear();
  this->TargetManifest.clear();
  this->TargetManifestPending = false;
  this->BinaryDirectories.clear();
  this->CheckAnswers.clear();
  this->CompilerFailed = false;

  plLocalGenerator* lg = this->CreateLocalGenerator();
  this->LocalGenerators.push_back(lg);
  plMakefile* mf = lg->GetMakefile();
  std::string startDir = this->PlonInstance->GetStartDirectory();
  plsys::SystemTools::ConvertToUnixSlashes(startDir);
  startDir = plsys::SystemTools::CollapseFullPath(startDir.c_str());
  mf->SetStartDirectory(startDir);
  mf->SetStartOutputDirectory(this->PlonInstance->GetStartOutputDirectory());
  mf->AddDefinition("PLON_CURRENT_SOURCE_DIR", mf->GetStartDirectory());
  mf->AddDefinition("PLON_CURRENT_BINARY_DIR", mf->GetStartOutputDirectory());
  this->BinaryDirectories.insert(mf->GetStartOutputDirectory());

  lg->Configure();
  this->DropCheckAnswersOfFailedCompiler();

  char num[64];
  snprintf(num, sizeof(num), "%d", static_cast<int>(this->LocalGenerators.size()));
  this->PlonInstance->AddCacheEntry(
    "PLON_NUMBER_OF_LOCAL_GENERATORS", num, "number of local generators", plCacheManager::INTERNAL);

  this->CheckLocalGenerators();
  this->FillProjectMap();

  if (!this->PlonInstance->GetScriptMode()) {
    bool failed = plSystemTools::GetErrorOccuredFlag() || plSystemTools::GetFatalErrorOccured();
    this->PlonInstance->UpdateProgress(
      failed ? "Configuring incomplete, errors occurred!" : "Configuring done", -1);
  }
}

void plGlobalGenerator::DropCheckAnswersOfFailedCompiler()
{
  // The names are forgotten in either case; only the removal of the cache entries depends on
  // CompilerFailed.
  if (this->CompilerFailed) {
    for (std::string const& name : this->CheckAnswers) {
      this->PlonInstance->GetCacheManager()->RemoveCacheEntry(name.c_str());
    }
  }
  this->CheckAnswers.clear();
}

void plGlobalGenerator::AddLocalGenerator(plLocalGenerator* lg)
{
  this->LocalGenerators.push_back(lg);
  if (!this->PlonInstance) {
    return;
  }
  // With a count of 10 cached by the last configure, adding the fifth directory, root included,
  // gives 0.9 * 5 / 10 = 0.45; the cap matters once the project has outgrown the cached count.
  // Without a count the steps shrink: about 0.033, then 0.066, then 0.097.
  const char* numGen = this->PlonInstance->GetCacheDefinition("PLON_NUMBER_OF_LOCAL_GENERATORS");
  float prog;
  if (!numGen) {
    // A first configure does not know how many directories follow: approach 0.95 slowly.
    this->ConfigureProgress += (1.0f - this->ConfigureProgress) / 30.0f;
    if (this->ConfigureProgress > 0.95f) {
      this->ConfigureProgress = 0.95f;
    }
    prog = this->ConfigureProgress;
  } else {
    int numGenC = atoi(numGen);
    prog = numGenC > 0
      ? 0.9f * static_cast<float>(this->LocalGenerators.size()) / static_cast<float>(numGenC)
      : 0.9f;
    if (prog > 0.9f) {
      prog = 0.9f;
    }
  }
  this->PlonInstance->UpdateProgress("Configuring", prog);
}

namespace {

// The name under which a NOTFOUND item is listed, or "" when the item is no such value.
std::string NotFoundKey(std::string const& item, plCacheManager* cache)
{
  // The suffix -NOTFOUND is nine characters long: FOO_LIB-NOTFOUND has 16, so the key is its first
  // 7, FOO_LIB. A bare NOTFOUND or -NOTFOUND names no variable and gives the empty key, which the
  // callers skip.
  if (item.size() <= 9 || !plSystemTools::IsNOTFOUND(item.c_str())) {
    return std::string();
  }
  std::string key = item.substr(0, item.size() - 9);
  plCacheManager::CacheIterator it = cache->GetCacheIterator(key.c_str());
  if (!it.IsAtEnd() && it.GetPropertyAsBool("ADVANCED")) {
    key += " (ADVANCED)";
  }
  return key;
}

} // namespace

// Gives each directory its final pass and then gathers from it the link libraries and include
// directories that are NOTFOUND values. Uses are grouped by variable in one sorted map, so a
// variable used in several places is listed once with all its uses, in a single error after the
// loop.
void plGlobalGenerator::CheckLocalGenerators()
{
  std::map<std::string, std::string> notFoundMap;
  plCacheManager* cache = this->PlonInstance->GetCacheManager();
  size_t n = this->LocalGenerators.size();
  for (size_t i = 0; i < n; ++i) {
    plLocalGenerator* lg = this->LocalGenerators[i];
    lg->ConfigureFinalPass();
    plMakefile* mf = lg->GetMakefile();
    for (auto& entry : mf->GetTargets()) {
      for (auto const& lib : entry.second.GetOriginalLinkLibraries()) {
        std::string key = NotFoundKey(lib.first, cache);
        if (!key.empty()) {
          std::string& text = notFoundMap[key];
          text += "\n    linked by target \"";
          text += entry.second.GetName();
          text += "\" in directory ";
          text += mf->GetStartDirectory();
        }
      }
    }
    for (std::string const& inc : mf->GetIncludeDirectories()) {
      std::string key = NotFoundKey(inc, cache);
      if (!key.empty()) {
        std::string& text = notFoundMap[key];
        text += "\n   used as include directory in directory ";
        text += mf->GetStartDirectory();
      }
    }
    // This takes up where the 0.9 cap of a repeated configure ends: with four directories it
    // reports 0.925, 0.95, 0.975 and 1.
    this->PlonInstance->UpdateProgress(
      "Configuring", 0.9f + 0.1f * (static_cast<float>(i) + 1.0f) / static_cast<float>(n));
  }
  if (notFoundMap.empty()) {
    return;
  }
  std::string notFoundVars;
  for (auto const& nf : notFoundMap) {
    notFoundVars += nf.first;
    notFoundVars += nf.second;
    notFoundVars += "\n";
  }
  plSystemTools::Error("The following variables are used in this project, but they are set "
                       "to NOTFOUND.\nPlease set them or make sure they are set and tested "
                       "correctly in the Plon files:\n",
                       notFoundVars.c_str());
}

// Climbs from each directory to the root and lists it under a project whenever the name changes on
// the way. With project B nested in a top project A, a directory of B is listed under B and then
// A, and one of A under A only. Directories keep their creation order, which decides the first
// match in FindTarget.
void plGlobalGenerator::FillProjectMap()
{
  this->ProjectMap.clear();
  for (plLocalGenerator* lg : this->LocalGenerators) {
    std::string name;
    for (plLocalGenerator* up = lg; up; up = up->GetParent()) {
      const char* project = up->GetMakefile()->GetProjectName();
      if (name != project) {
        name = project;
        this->ProjectMap[name].push_back(lg);
      }
    }
  }
}

// ---- Generate -------------------------------------------------------------------------------

void plGlobalGenerator::Generate()
{
  // The order of the steps matters: the checks come before anything is added, the global targets
  // before dependencies are computed, and the dependencies before the build files are judged
  // reusable or written. An early return never reaches the writers or the closing message.
  this->FilesReplacedDuringGenerate.clear();
  this->StartBuildFileStamp();
  if (!this->CheckALLOW_DUPLICATE_CUSTOM_TARGETS()) {
    return;
  }
  if (!this->CheckTargets()) {
    return;
  }

  {
    std::map<std::string, plTarget> globalTargets;
    this->CreateDefaultGlobalTargets(globalTargets);
    // Must precede the loop below, which overwrites a project target of the same name.
    this->WarnOnReservedTargetNames(globalTargets);
    for (plLocalGenerator* lg : this->LocalGenerators) {
      plMakefile* mf = lg->GetMakefile();
      plMakefile::plTargets& targets = mf->GetTargets();
      for (auto const& gt : globalTargets) {
        // Each directory gets its own copy bound to its own makefile, so that the copy's
        // GetMakefile names the directory it lies in; IsExcluded and GetTargetSets go by that.
        plTarget& copy = targets[gt.first];
        copy = gt.second;
        copy.SetMakefile(mf);
      }
    }
  }

  for (plLocalGenerator* lg : this->LocalGenerators) {
    lg->AddHelperCommands();
  }
  for (plLocalGenerator* lg : this->LocalGenerators) {
    lg->TraceDependencies();
  }
  this->TargetManifestPending = true;

  if (!this->ComputeTargetDepends()) {
    return;
  }
  this->FillLocalGeneratorToTargetMap();

  // Reuse skips the writers and the recording of the manifest; the install rules and test files
  // below are written either way.
  bool const reused = this->ReuseBuildFiles();
  if (!reused) {
    this->RecordTargetManifest();
  }
  size_t n = this->LocalGenerators.size();
  for (size_t i = 0; i < n; ++i) {
    plLocalGenerator* lg = this->LocalGenerators[i];
    this->SetCurrentLocalGenerator(lg);
    if (!reused) {
      // Recording is switched on around lg->Generate alone, so the install and test files are not
      // counted among the recorded build files.
      this->RecordBuildFiles(true);
      lg->Generate();
      this->RecordBuildFiles(false);
    }
    lg->GenerateInstallRules();
    lg->GenerateTestFiles();
    this->PlonInstance->UpdateProgress("Generating",
                                       (static_cast<float>(i) + 1.0f) / static_cast<float>(n));
  }
  this->SetCurrentLocalGenerator(nullptr);
  if (!reused) {
    // Copied before CheckRuleHashes, which brings the old digests into RuleHashes. After a reuse
    // no writer has run, so the earlier copy is kept.
    this->WriterRuleHashes = this->RuleHashes;
  }

  this->CheckRuleHashes();
  this->WriteSummary();

  if (this->ExtraGenerator) {
    this->ExtraGenerator->Generate();
  }
  this->PlonInstance->UpdateProgress("Generating done", -1);
  this->PlonInstance->RunCheckForUnusedVariables("generation");
}

bool plGlobalGenerator::CheckALLOW_DUPLICATE_CUSTOM_TARGETS()
{
  if (!this->PlonInstance->GetPropertyAsBool("ALLOW_DUPLICATE_CUSTOM_TARGETS")) {
    return true;
  }
  std::string msg = "This project has enabled the ALLOW_DUPLICATE_CUSTOM_TARGETS global "
                    "property.  The \"";
  msg += this->GetName();
  msg += "\" generator does not support duplicate custom targets.  Consider using a Makefiles "
         "generator or fix the project to not use duplicat target names.";
  plSystemTools::Error(msg.c_str());
  return false;
}

bool plGlobalGenerator::CheckTargets()
{
  for (plLocalGenerator* lg : this->LocalGenerators) {
    for (auto& entry : lg->GetMakefile()->GetTargets()) {
      switch (entry.second.GetType()) {
        case plTarget::EXECUTABLE:
        case plTarget::STATIC_LIBRARY:
        case plTarget::SHARED_LIBRARY:
        case plTarget::MODULE_LIBRARY:
        case plTarget::UTILITY:
          if (!entry.second.FindSourceFiles()) {
            return false;
          }
          break;
        default:
          break;
      }
    }
  }
  return true;
}

// Fills TargetDirectDepends, which FillLocalGeneratorToTargetMap, IsDependedOn and
// AddTargetDepends read; they depend on this step having succeeded.
bool plGlobalGenerator::ComputeTargetDepends()
{
  plComputeTargetDepends ctd(this);
  if (!ctd.Compute()) {
    return false;
  }
  for (plTarget* t : ctd.GetTargets()) {
    ctd.GetTargetDirectDepends(t, this->TargetDirectDepends[t]);
  }
  return true;
}

// Puts a target and its direct dependencies into the set of its own directory and of each parent
// in turn, until something excludes it. Climbing can stop there, since every higher root has the
// same excluding directory on its path. For example, a target in a/b, with b marked
// EXCLUDE_FROM_ALL, is in the set of b but not in that of a. A target that carries the property
// itself enters only as a dependency of another.
void plGlobalGenerator::FillLocalGeneratorToTargetMap()
{
  this->LocalGeneratorToTargetMap.clear();
  for (plLocalGenerator* lg : this->LocalGenerators) {
    for (auto& entry : lg->GetMakefile()->GetTargets()) {
      plTarget& target = entry.second;
      plTargetDependSet const& deps = this->GetTargetDirectDepends(target);
      for (plLocalGenerator* up = lg; up && !this->IsExcluded(up, target); up = up->GetParent()) {
        std::set<plTarget*>& targets = this->LocalGeneratorToTargetMap[up];
        targets.insert(&target);
        for (plTargetDepend const& d : deps) {
          targets.insert(d);
        }
      }
    }
  }
}

void plGlobalGenerator::RecordTargetManifest()
{
  if (!this->TargetManifestPending) {
    return;
  }
  this->TargetManifestPending = false;
  for (plLocalGenerator* lg : this->LocalGenerators) {
    lg->GenerateTargetManifest();
  }
}

// ---- Directories ----------------------------------------------------------------------------

plLocalGenerator* plGlobalGenerator::FindLocalGenerator(const char* dir) const
{
  // A plain string comparison: a trailing slash or another spelling of the same path does not
  // match, and dir must not be null.
  for (plLocalGenerator* lg : this->LocalGenerators) {
    if (std::strcmp(lg->GetMakefile()->GetStartDirectory(), dir) == 0) {
      return lg;
    }
  }
  return nullptr;
}

// Leaves the pointers in ProjectMap and LocalGeneratorToTargetMap alone, so a caller that goes on
// using this object must clear them, as Configure does.
void plGlobalGenerator::DeleteLocalGenerators()
{
  for (plLocalGenerator* lg : this->LocalGenerators) {
    delete lg;
  }
  this->LocalGenerators.clear();
  this->CurrentLocalGenerator = nullptr;
  this->TargetManifestPending = false;
}

// The property of root itself is not looked at, so a directory left out of its parent's all target
// still has a full one of its own. When gen does not lie below root, the walk goes up to the top
// of the tree.
bool plGlobalGenerator::IsExcluded(plLocalGenerator* root, plLocalGenerator* gen) const
{
  for (; gen && gen != root; gen = gen->GetParent()) {
    if (gen->GetMakefile()->GetPropertyAsBool("EXCLUDE_FROM_ALL")) {
      return true;
    }
  }
  return false;
}

bool plGlobalGenerator::IsExcluded(plLocalGenerator* root, plTarget& target) const
{
  if (target.GetPropertyAsBool("EXCLUDE_FROM_ALL")) {
    return true;
  }
  plMakefile* mf = target.GetMakefile();
  return this->IsExcluded(root, mf ? mf->GetLocalGenerator() : nullptr);
}

// ---- Targets --------------------------------------------------------------------------------

void plGlobalGenerator::AddTarget(std::pair<const std::string, plTarget>& target)
{
  // A later target of the same name takes over the entry. The stored address must stay valid until
  // Configure clears the table.
  this->TargetsByName[target.first] = &target.second;
}

plTarget* plGlobalGenerator::FindTarget(const char* project, const std::string& name) const
{
  // ProjectMap is filled at the end of Configure, so while the scripts run only the lookup without
  // a project can find a target.
  if (project) {
    auto p = this->ProjectMap.find(project);
    if (p == this->ProjectMap.end()) {
      return nullptr;
    }
    for (plLocalGenerator* lg : p->second) {
      plMakefile::plTargets& targets = lg->GetMakefile()->GetTargets();
      auto t = targets.find(name);
      if (t != targets.end()) {
        return &t->second;
      }
    }
    return nullptr;
  }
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

bool plGlobalGenerator::IsDependedOn(const char* project, plTarget* target)
{
  auto p = this->ProjectMap.find(project ? project : "");
  if (p == this->ProjectMap.end()) {
    return false;
  }
  for (plLocalGenerator* lg : p->second) {
    for (auto& entry : lg->GetMakefile()->GetTargets()) {
      plTargetDependSet const& deps = this->GetTargetDirectDepends(entry.second);
      if (deps.count(plTargetDepend(target))) {
        return true;
      }
    }
  }
  return false;
}

// References into a std::map survive later insertions, so a caller may keep this set while other
// targets are looked up, as the recursion in AddTargetDepends does.
plTargetDependSet& plGlobalGenerator::GetTargetDirectDepends(plTarget& target)
{
  return this->TargetDirectDepends[&target];
}

void plGlobalGenerator::AddTargetDepends(plTarget* target, plTargetDependSet& projectTargets)
{
  // Inserting before the recursion makes the set double as the visited list: a shared dependency
  // is walked once, and a cycle ends. With A depending on B and B on A, the second visit to A
  // returns here.
  if (!projectTargets.insert(plTargetDepend(target)).second) {
    return;
  }
  for (plTargetDepend const& d : this->GetTargetDirectDepends(*target)) {
    this->AddTargetDepends(d, projectTargets);
  }
}

void plGlobalGenerator::GetTargetSets(plTargetDependSet& projectTargets,
                                      plTargetDependSet& originalTargets,
                                      plLocalGenerator* root,
                                      std::vector<plLocalGenerator*> const& generators)
{
  for (plLocalGenerator* lg : generators) {
    if (this->IsExcluded(root, lg)) {
      continue;
    }
    for (auto& entry : lg->GetMakefile()->GetTargets()) {
      plTarget* target = &entry.second;
      // Generate puts a copy of each global target into every directory; without this test a
      // subtree would get one per directory instead of root's alone.
      if (this->IsRootOnlyTarget(target) && target->GetMakefile() != root->GetMakefile()) {
        continue;
      }
      originalTargets.insert(plTargetDepend(target));
      this->AddTargetDepends(target, projectTargets);
    }
  }
}

bool plGlobalGenerator::IsRootOnlyTarget(plTarget* target) const
{
  const char* all = this->GetAllTargetName();
  return target->GetType() == plTarget::GLOBAL_TARGET ||
    (all && std::strcmp(target->GetName(), all) == 0);
}

void plGlobalGenerator::FileReplacedDuringGenerate(const std::string& filename)
{
  this->FilesReplacedDuringGenerate.push_back(filename);
}

void plGlobalGenerator::GetFilesReplacedDuringGenerate(std::vector<std::string>& filenames)
{
  filenames.assign(this->FilesReplacedDuringGenerate.begin(),
                   this->FilesReplacedDuringGenerate.end());
}

// ---- Install components and export sets -----------------------------------------------------

void plGlobalGenerator::AddInstallComponent(const char* component)
{
  if (component && *component) {
    this->InstallComponents.insert(component);
  }
}

void plGlobalGenerator::AddTargetToExports(const char* exportSet,
                                           plTarget* target,
                                           plInstallTargetGenerator* archive,
                                           plInstallTargetGenerator* runtime,
                                           plInstallTargetGenerator* library,
                                           plInstallTargetGenerator* framework,
                                           plInstallTargetGenerator* bundle,
                                           plInstallFilesGenerator* publicHeaders)
{
  if (!exportSet || !*exportSet || !target) {
    return;
  }
  // The set takes ownership of the record; the target and the generators in it are borrowed and
  // must outlive its use. A repeated call for one target adds another record.
  std::unique_ptr<plTargetExport> te(new plTargetExport);
  te->Target = target;
  te->ArchiveGenerator = archive;
  te->RuntimeGenerator = runtime;
  te->LibraryGenerator = library;
  te->FrameworkGenerator = framework;
  te->BundleGenerator = bundle;
  te->HeaderGenerator = publicHeaders;
  this->ExportSets[exportSet].push_back(std::move(te));
}

const plGlobalGenerator::TargetExportList* plGlobalGenerator::GetExportSet(const char* name) const
{
  // The pointer leads into ExportSets and is void after ClearExportSets. A null name is looked up
  // as the empty one, under which AddTargetToExports stores nothing.
  auto i = this->ExportSets.find(name ? name : "");
  return i == this->ExportSets.end() ? nullptr : &i->second;
}

void plGlobalGenerator::ClearExportSets()
{
  this->ExportSets.clear();
}
