// plTarget: the target record and its life, properties with their defaults and computed
// values, the declared link libraries with the old dependency analysis, and the source list.
#include "plTarget.h"

#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plCacheManager.h"
#include "plConfigProperty.h"
#include "plCustomCommand.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plTargetLibDependencies.h"
#include "plon.h"

#include <algorithm>
#include <cstring>

const char* const plTarget::TargetTypeNames[] = {
  "EXECUTABLE",    "STATIC_LIBRARY", "SHARED_LIBRARY",   "MODULE_LIBRARY",    "UTILITY",
  "GLOBAL_TARGET", "INSTALL_FILES",  "INSTALL_PROGRAMS", "INSTALL_DIRECTORY", "UNKNOWN_LIBRARY"
};

namespace {

bool StartsWith(const char* text, const char* prefix)
{
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The link-type keywords may not appear in a link-interface property: per-configuration
// properties say the same thing without them.
void plTargetCheckLINK_INTERFACE_LIBRARIES(const char* prop,
                                           const char* value,
                                           plMakefile* context,
                                           bool imported)
{
  static plsys::RegularExpression keys("(^|;)(debug|optimized|general)(;|$)");
  if (!keys.find(value)) {
    return;
  }
  const char* base = imported ? "IMPORTED_LINK_INTERFACE_LIBRARIES" : "LINK_INTERFACE_LIBRARIES";
  std::string e = "Property ";
  e += prop;
  e += " may not contain link-type keyword \"";
  e += keys.group_text(2);
  e += "\".  The ";
  e += base;
  e += " property has a per-configuration version called ";
  e += base;
  e += "_<CONFIG> which may be used to specify per-configuration rules.";
  if (!imported) {
    e += "  Alternatively, an IMPORTED library may be created, configured "
         "with a per-configuration location, and then named in the "
         "property value.  "
         "See the add_library command's IMPORTED mode for details.\n"
         "If you have a list of libraries that already contains the "
         "keyword, use the target_link_libraries command with its "
         "LINK_INTERFACE_LIBRARIES mode to set the property.  "
         "The command automatically recognizes link-type keywords and sets "
         "the LINK_INTERFACE_LIBRARIES and LINK_INTERFACE_LIBRARIES_DEBUG "
         "properties accordingly.";
  }
  context->IssueMessage(plon::FATAL_ERROR, e);
}

const char* LinkTypeWord(plTarget::LinkLibraryType llt)
{
  switch (llt) {
    case plTarget::DEBUG:
      return "debug";
    case plTarget::OPTIMIZED:
      return "optimized";
    case plTarget::GENERAL:
      break;
  }
  return "general";
}

} // namespace

// ---- Private record ---------------------------------------------------------------------

plTargetInternalPointer::plTargetInternalPointer()
  : Pointer(new plTargetInternals)
{
}

plTargetInternalPointer::plTargetInternalPointer(const plTargetInternalPointer& other)
  : Pointer(new plTargetInternals)
{
  this->Pointer->SourceEntries = other->SourceEntries;
}

plTargetInternalPointer& plTargetInternalPointer::operator=(const plTargetInternalPointer& other)
{
  if (this == &other) {
    return *this;
  }
  plTargetInternals* old = this->Pointer;
  this->Pointer = new plTargetInternals;
  this->Pointer->SourceEntries = other->SourceEntries;
  delete old;
  return *this;
}

plTargetInternalPointer::~plTargetInternalPointer()
{
  delete this->Pointer;
}

// ---- Life and binding -------------------------------------------------------------------

plTarget::plTarget() = default;
plTarget::plTarget(const plTarget& other) = default;
plTarget& plTarget::operator=(const plTarget& other) = default;
plTarget::~plTarget() = default;

void plTarget::SetType(TargetType type, const char* name)
{
  this->Name = name ? name : "";
  if (type == INSTALL_FILES || type == INSTALL_PROGRAMS || type == INSTALL_DIRECTORY) {
    const char* e = "SetType called on plTarget for INSTALL_FILES, INSTALL_PROGRAMS, or "
                    "INSTALL_DIRECTORY ";
    // Targets are typed before they are bound, so there may be no directory to report through.
    if (this->Makefile) {
      this->Makefile->IssueMessage(plon::INTERNAL_ERROR, e);
    } else {
      plSystemTools::Error(e);
    }
    return;
  }
  this->Type = type;
  this->RecordsDependencies =
    type == STATIC_LIBRARY || type == SHARED_LIBRARY || type == MODULE_LIBRARY;
}

void plTarget::SetMakefile(plMakefile* mf)
{
  this->Makefile = mf;
  this->Properties.SetPlonInstance(mf->GetPlonInstance());
  this->IsDLLPlatform = mf->IsOn("WIN32") || mf->IsOn("CYGWIN") || mf->IsOn("MINGW");

  this->SetPropertyDefault("INSTALL_NAME_DIR", "");
  this->SetPropertyDefault("INSTALL_RPATH", "");
  this->SetPropertyDefault("INSTALL_RPATH_USE_LINK_PATH", "OFF");
  this->SetPropertyDefault("SKIP_BUILD_RPATH", "OFF");
  this->SetPropertyDefault("BUILD_WITH_INSTALL_RPATH", "OFF");
  this->SetPropertyDefault("ARCHIVE_OUTPUT_DIRECTORY", nullptr);
  this->SetPropertyDefault("LIBRARY_OUTPUT_DIRECTORY", nullptr);
  this->SetPropertyDefault("RUNTIME_OUTPUT_DIRECTORY", nullptr);
  this->SetPropertyDefault("Fortran_MODULE_DIRECTORY", nullptr);
  this->SetPropertyDefault("OSX_ARCHITECTURES", nullptr);

  std::vector<std::string> configs;
  mf->GetConfigurations(configs, true);
  for (std::string const& config : configs) {
    std::string upper = plsys::SystemTools::UpperCase(config);
    for (const char* kind : { "ARCHIVE", "LIBRARY", "RUNTIME" }) {
      std::string prop = kind;
      prop += "_OUTPUT_DIRECTORY_";
      prop += upper;
      this->SetPropertyDefault(prop.c_str(), nullptr);
    }
    if (this->Type != EXECUTABLE) {
      this->SetPropertyDefault((upper + "_POSTFIX").c_str(), nullptr);
    }
  }

  this->Internal->Backtrace = mf->GetBacktrace();
  this->PolicyStatusPLP0003 = mf->GetPolicyStatus(plPolicies::PLP0003);
  this->PolicyStatusPLP0004 = mf->GetPolicyStatus(plPolicies::PLP0004);
  this->PolicyStatusPLP0008 = mf->GetPolicyStatus(plPolicies::PLP0008);
}

void plTarget::SetPropertyDefault(const char* property, const char* default_value)
{
  std::string var = "PLON_";
  var += property;
  if (const char* value = this->Makefile->GetDefinition(var)) {
    this->SetProperty(property, value);
  } else if (default_value) {
    this->SetProperty(property, default_value);
  }
}

void plTarget::FinishConfigure()
{
  this->ClearLinkMaps();
  // A target made without a directory (a bare value in a test or tool) has nothing to analyse.
  if (this->Makefile) {
    this->AnalyzeLibDependencies(*this->Makefile);
  }
}

void plTarget::ClearLinkMaps()
{
  this->Internal->LinkImplementationCache.clear();
  this->Internal->LinkInterfaceCache.clear();
  this->Internal->LinkClosureCache.clear();
}

const plListFileBacktrace& plTarget::GetBacktrace() const
{
  return this->Internal->Backtrace;
}

std::string plTarget::GetSupportDirectory() const
{
  std::string dir = this->Makefile->GetStartOutputDirectory();
  dir += "/PlonFiles/";
  dir += this->Name;
  dir += ".dir";
  return dir;
}

bool plTarget::IsExecutableWithExports()
{
  return this->Type == EXECUTABLE && this->GetPropertyAsBool("ENABLE_EXPORTS");
}

bool plTarget::IsLinkable()
{
  return this->Type == STATIC_LIBRARY || this->Type == SHARED_LIBRARY ||
    this->Type == MODULE_LIBRARY || this->Type == UNKNOWN_LIBRARY ||
    this->IsExecutableWithExports();
}

bool plTarget::HasImportLibrary()
{
  return this->IsDLLPlatform && (this->Type == SHARED_LIBRARY || this->IsExecutableWithExports());
}

bool plTarget::IsFrameworkOnApple()
{
  return this->Type == SHARED_LIBRARY && this->Makefile->IsOn("APPLE") &&
    this->GetPropertyAsBool("FRAMEWORK");
}

bool plTarget::IsAppBundleOnApple()
{
  return this->Type == EXECUTABLE && this->Makefile->IsOn("APPLE") &&
    this->GetPropertyAsBool("MACOSX_BUNDLE");
}

// ---- Properties -------------------------------------------------------------------------

void plTarget::SetProperty(const char* prop, const char* value)
{
  if (!prop) {
    return;
  }
  this->Properties.SetProperty(prop, value, plProperty::TARGET);
  this->MaybeInvalidatePropertyCache(prop);
}

void plTarget::AppendProperty(const char* prop, const char* value)
{
  if (!prop) {
    return;
  }
  this->Properties.AppendProperty(prop, value, plProperty::TARGET);
  this->MaybeInvalidatePropertyCache(prop);
}

void plTarget::MaybeInvalidatePropertyCache(const char* prop)
{
  if (this->IsImported) {
    if (StartsWith(prop, "IMPORTED")) {
      this->Internal->ImportInfoCache.clear();
    }
  } else if (StartsWith(prop, "LINK_INTERFACE_")) {
    this->ClearLinkMaps();
  }
}

const char* plTarget::GetProperty(const char* prop)
{
  return this->GetProperty(prop, plProperty::TARGET);
}

void plTarget::ComputeReadOnlyProperties(const char* prop)
{
  if (this->Type == EXECUTABLE || this->Type == STATIC_LIBRARY || this->Type == SHARED_LIBRARY ||
      this->Type == MODULE_LIBRARY || this->Type == UNKNOWN_LIBRARY) {
    std::size_t len = std::strlen(prop);
    if (std::strcmp(prop, "LOCATION") == 0) {
      this->SetProperty("LOCATION", this->GetLocation(nullptr).c_str());
    } else if (StartsWith(prop, "LOCATION_")) {
      this->SetProperty(prop, this->GetLocation(prop + 9).c_str());
    } else if (len > 9 && std::strcmp(prop + len - 9, "_LOCATION") == 0) {
      std::string config(prop, len - 9);
      if (config != "IMPORTED") {
        this->SetProperty(prop, this->GetLocation(config.c_str()).c_str());
      }
    }
  }
  if (std::strcmp(prop, "SOURCES") == 0) {
    std::string sources;
    const char* sep = "";
    for (plSourceFile* sf : this->SourceFiles) {
      const plSourceFileLocation& loc = sf->GetLocation();
      sources += sep;
      sep = ";";
      sources += loc.GetDirectory();
      if (!loc.GetDirectory().empty()) {
        sources += "/";
      }
      sources += loc.GetName();
    }
    this->SetProperty("SOURCES", sources.c_str());
  }
}

const char* plTarget::GetProperty(const char* prop, plProperty::ScopeType scope)
{
  if (!prop) {
    return nullptr;
  }
  this->ComputeReadOnlyProperties(prop);
  if (std::strcmp(prop, "IMPORTED") == 0) {
    return this->IsImported ? "TRUE" : "FALSE";
  }
  if (std::strcmp(prop, "TYPE") == 0) {
    std::size_t i = static_cast<std::size_t>(this->Type);
    return i < sizeof(TargetTypeNames) / sizeof(TargetTypeNames[0]) ? TargetTypeNames[i] : nullptr;
  }
  bool chain = false;
  const char* value = this->Properties.GetPropertyValue(prop, scope, chain);
  if (!value && chain && this->Makefile) {
    return this->Makefile->GetProperty(prop, scope);
  }
  return value;
}

bool plTarget::GetPropertyAsBool(const char* prop)
{
  return plSystemTools::IsOn(this->GetProperty(prop));
}

const char* plTarget::GetFeature(const char* feature, const char* config)
{
  if (const char* value = plConfigProperty::Get(this, feature, config)) {
    return value;
  }
  return this->Makefile->GetFeature(feature, config);
}

void plTarget::CheckProperty(const char* prop, plMakefile* context)
{
  if (!prop) {
    return;
  }
  if (StartsWith(prop, "LINK_INTERFACE_LIBRARIES")) {
    if (const char* value = this->GetProperty(prop)) {
      plTargetCheckLINK_INTERFACE_LIBRARIES(prop, value, context, false);
    }
  }
  if (StartsWith(prop, "IMPORTED_LINK_INTERFACE_LIBRARIES")) {
    if (const char* value = this->GetProperty(prop)) {
      plTargetCheckLINK_INTERFACE_LIBRARIES(prop, value, context, true);
    }
  }
}

// ---- Declared link libraries ------------------------------------------------------------

void plTarget::AddLinkLibrary(plMakefile& mf,
                              const char* target,
                              const char* lib,
                              LinkLibraryType llt)
{
  if (!target || !lib) {
    return;
  }
  // Never a self dependency, even when the scripts ask for one.
  if (std::strcmp(target, lib) == 0) {
    return;
  }
  this->AddFramework(lib, llt);
  LibraryID item(lib, llt);
  this->LinkLibraries.push_back(item);
  this->OriginalLinkLibraries.push_back(item);
  this->ClearLinkMaps();

  if (!this->RecordsDependencies) {
    return;
  }
  // The cache entry lets the analysis and the link computation know what the library needs
  // even where its target is not present.
  std::string targetEntry = target;
  targetEntry += "_LIB_DEPENDS";
  std::string dependencies;
  if (const char* old = mf.GetDefinition(targetEntry)) {
    dependencies = old;
  }
  dependencies += LinkTypeWord(llt);
  dependencies += ";";
  dependencies += lib;
  dependencies += ";";
  mf.AddCacheDefinition(
    targetEntry, dependencies.c_str(), "Dependencies for the target", plCacheManager::STATIC);
}

void plTarget::MergeLinkLibraries(plMakefile& mf,
                                  const char* selfname,
                                  const LinkLibraryVectorType& libs)
{
  // The directory's list only grows, so only its new tail is added.
  for (std::size_t i = this->PrevLinkedLibraries.size(); i < libs.size(); ++i) {
    this->AddLinkLibrary(mf, selfname, libs[i].first.c_str(), libs[i].second);
  }
  this->PrevLinkedLibraries = libs;
}

void plTarget::AddLinkDirectory(const char* d)
{
  if (d && this->KnownLinkDirectories.insert(d).second) {
    this->LinkDirectories.push_back(d);
  }
}

plTarget::LinkLibraryType plTarget::ComputeLinkType(const char* config)
{
  if (!config || !*config) {
    return OPTIMIZED;
  }
  std::string upper = plsys::SystemTools::UpperCase(config);
  plon* pl = this->Makefile ? this->Makefile->GetPlonInstance() : nullptr;
  if (!pl) {
    return upper == "DEBUG" ? DEBUG : OPTIMIZED;
  }
  std::vector<std::string> const& debugConfigs = pl->GetDebugConfigs();
  return std::find(debugConfigs.begin(), debugConfigs.end(), upper) != debugConfigs.end()
    ? DEBUG
    : OPTIMIZED;
}

void plTarget::ClearDependencyInformation(plMakefile& mf, const char* target)
{
  std::string depname = target ? target : "";
  depname += "_LIB_DEPENDS";
  if (this->RecordsDependencies) {
    mf.AddCacheDefinition(depname, "", "Dependencies for target", plCacheManager::STATIC);
  } else if (mf.GetDefinition(depname)) {
    std::string message = "Target ";
    message += target ? target : "";
    message += " has dependency information when it shouldn't.\n";
    message += "Your cache is probably stale. Please remove the entry\n  ";
    message += depname;
    message += "\nfrom the cache.";
    plSystemTools::Error(message.c_str());
  }
}

bool plTarget::NameResolvesToFramework(const std::string& libname)
{
  plLocalGenerator* lg = this->Makefile ? this->Makefile->GetLocalGenerator() : nullptr;
  plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr;
  // A directory outside any generator knows no targets; only the path can tell.
  return gg ? gg->NameResolvesToFramework(libname)
            : plSystemTools::IsPathToFramework(libname.c_str());
}

bool plTarget::AddFramework(const std::string& lib, LinkLibraryType)
{
  if (!this->NameResolvesToFramework(lib)) {
    return false;
  }
  std::string frameworkDir = plsys::SystemTools::CollapseFullPath((lib + "/../").c_str());
  if (std::find(this->Frameworks.begin(), this->Frameworks.end(), frameworkDir) ==
      this->Frameworks.end()) {
    this->Frameworks.push_back(frameworkDir);
  }
  return true;
}

// ---- The old dependency analysis --------------------------------------------------------
//
// Each declared library's "<name>_LIB_DEPENDS" entry is followed transitively, and the
// libraries are appended in an order where each comes before what it depends on, so that a
// one-pass linker finds every symbol.

void plTarget::AnalyzeLibDependencies(plMakefile& mf)
{
  for (LibraryID& lib : this->LinkLibraries) {
    mf.ExpandVariablesInString(lib.first, true, true, false, nullptr, -1, false, true);
  }
  LinkLibraryVectorType added = plTargetLibDependencies(mf).Analyze(this->LinkLibraries);
  this->LinkLibraries.insert(this->LinkLibraries.end(), added.begin(), added.end());
}

// ---- Sources ----------------------------------------------------------------------------

void plTarget::AddSourceFile(plSourceFile* sf)
{
  if (sf && this->Internal->SourceEntries.emplace(sf, plTargetInternals::SourceEntry()).second) {
    this->SourceFiles.push_back(sf);
  }
}

plSourceFile* plTarget::AddSource(const char* s)
{
  std::string src = s ? s : "";
  this->Makefile->ExpandVariablesInString(src);
  plSourceFile* sf = this->Makefile->GetOrCreateSource(src.c_str());
  this->AddSourceFile(sf);
  return sf;
}

void plTarget::AddSources(std::vector<std::string> const& srcs)
{
  for (std::string const& src : srcs) {
    this->AddSource(src.c_str());
  }
}

std::vector<plSourceFile*> const* plTarget::GetSourceDepends(plSourceFile* sf)
{
  auto entry = this->Internal->SourceEntries.find(sf);
  return entry == this->Internal->SourceEntries.end() ? nullptr : &entry->second.Dependencies;
}

bool plTarget::FindSourceFiles()
{
  for (plSourceFile* sf : this->SourceFiles) {
    std::string e;
    if (sf->GetFullPath(&e).empty()) {
      // No text means the source has reported its failure already.
      if (!e.empty()) {
        if (plon* pl = this->Makefile->GetPlonInstance()) {
          pl->IssueMessage(plon::FATAL_ERROR, e, this->GetBacktrace());
        } else {
          this->Makefile->IssueMessage(plon::FATAL_ERROR, e);
        }
      }
      return false;
    }
  }
  return true;
}

plTarget::SourceFileFlags plTarget::GetTargetSourceFileFlags(const plSourceFile* sf)
{
  if (!this->Internal->SourceFlagsDone) {
    this->ConstructSourceFileFlags();
  }
  auto flags = this->Internal->SourceFlags.find(sf);
  return flags == this->Internal->SourceFlags.end() ? SourceFileFlags() : flags->second;
}

void plTarget::ConstructSourceFileFlags()
{
  this->Internal->SourceFlagsDone = true;

  // Later kinds win: a file named as public and private header ends private.
  struct Placement
  {
    const char* Property;
    SourceFileRole Role;
    const char* Folder;
  };
  static const Placement placements[] = {
    { "PUBLIC_HEADER", SourceFileRole::PublicHeader, "Headers" },
    { "PRIVATE_HEADER", SourceFileRole::PrivateHeader, "PrivateHeaders" },
    { "RESOURCE", SourceFileRole::Resource, "Resources" },
  };
  for (Placement const& placement : placements) {
    const char* files = this->GetProperty(placement.Property);
    if (!files) {
      continue;
    }
    std::vector<std::string> relFiles;
    plSystemTools::ExpandListArgument(files, relFiles);
    for (std::string const& relFile : relFiles) {
      if (plSourceFile* sf = this->Makefile->GetSource(relFile.c_str())) {
        SourceFileFlags& flags = this->Internal->SourceFlags[sf];
        flags.Role = placement.Role;
        flags.PackageFolder = placement.Folder;
      }
    }
  }

  for (plSourceFile* sf : this->SourceFiles) {
    const char* location = sf->GetProperty("MACOSX_PACKAGE_LOCATION");
    if (!location) {
      continue;
    }
    SourceFileFlags& flags = this->Internal->SourceFlags[sf];
    if (flags.Role == SourceFileRole::Normal) {
      flags.PackageFolder = location;
      flags.Role = std::strcmp(location, "Resources") == 0 ? SourceFileRole::Resource
                                                           : SourceFileRole::PackageContent;
    }
  }
}
