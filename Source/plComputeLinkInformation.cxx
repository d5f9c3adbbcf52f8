/*
 * Turns the ordered link entries of one target into linker command-line items and collects the
 * directories that go with them: the linker search path, the run-time path and the
 * dependent-library path. The constructor reads the platform and language variables and compiles
 * the file name patterns; Compute then passes each entry to AddItem or AddSharedDepItem, which
 * choose between a full path, a search by name, a flag or a framework. CurrentLinkType is shared
 * by these steps and tracks the static or shared mode at the end of Items. Compute must succeed
 * before the items, directories or run-time paths are read.
 */
#include "plComputeLinkInformation.h"

#include "hosys/SystemTools.h"
#include "plComputeLinkDepends.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plOrderDirectories.h"
#include "plPolicies.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace {

// An empty sep runs the items together with nothing to tell them apart, a case GetRPathString
// allows for when it pads.
std::string Join(std::vector<std::string> const& items, std::string const& sep)
{
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      text += sep;
    }
    text += items[i];
  }
  return text;
}

bool StartsWith(std::string const& text, const char* prefix)
{
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace

// The order of the steps matters: the link language is part of many variable names, and the parser
// information is handed to the linker search path object, which must exist by then. Without a
// language the constructor stops early with the patterns not compiled, and Compute refuses to go
// on before anything uses them.
plComputeLinkInformation::plComputeLinkInformation(plTarget* target, const char* config)
  : Target(target)
  , Makefile(target->GetMakefile())
  , GlobalGenerator(target->GetMakefile()->GetLocalGenerator()->GetGlobalGenerator())
  , Driver(target->GetMakefile()->GetPlonInstance())
  , Config(config ? config : "")
  , HasConfig(config != nullptr)
{
  this->OrderLinkerSearchPath.reset(
    new plOrderDirectories(this->GlobalGenerator, target, "linker search path"));
  this->OrderRuntimeSearchPath.reset(
    new plOrderDirectories(this->GlobalGenerator, target, "runtime search path"));

  const char* lang = target->GetLinkerLanguage(config);
  if (!lang) {
    // Compute reports it; nothing here can be set without the language.
    return;
  }
  this->LinkLanguage = lang;
  plMakefile* mf = this->Makefile;

  // The mere existence of the suffix variable decides this, not its value. It settles how shared
  // libraries and executables with exports are linked throughout.
  this->UseImportLibrary = mf->GetDefinition("PLON_IMPORT_LIBRARY_SUFFIX") != nullptr;
  if (!this->UseImportLibrary && target->GetType() == plTarget::MODULE_LIBRARY) {
    std::string var = "PLON_SHARED_MODULE_LOADER_" + this->LinkLanguage + "_FLAG";
    if (const char* loader = mf->GetDefinition(var)) {
      // Kept apart from the text, because a flag defined as empty still allows linking to an
      // executable: the item is then just its path.
      this->HasLoaderFlag = true;
      this->LoaderFlag = loader;
    }
  }

  this->LinkLibraryFlag = mf->GetSafeDefinition("PLON_LINK_LIBRARY_FLAG");
  this->LinkLibraryFileFlag = mf->GetSafeDefinition("PLON_LINK_LIBRARY_FILE_FLAG");
  this->LinkLibrarySuffix = mf->GetSafeDefinition("PLON_LINK_LIBRARY_SUFFIX");

  // A static library is not linked by the linker, so it has no run-time path.
  if (target->GetType() != plTarget::STATIC_LIBRARY) {
    // Modules read the SHARED_LIBRARY variables too; only executables have a set of their own
    // here.
    const char* t = target->GetType() == plTarget::EXECUTABLE ? "EXECUTABLE" : "SHARED_LIBRARY";
    std::string prefix = std::string("PLON_") + t;
    this->RuntimeFlag = mf->GetSafeDefinition(prefix + "_RUNTIME_" + this->LinkLanguage + "_FLAG");
    this->RuntimeSep =
      mf->GetSafeDefinition(prefix + "_RUNTIME_" + this->LinkLanguage + "_FLAG_SEP");
    this->RequiredRuntimePath = mf->GetSafeDefinition("PLON_PLATFORM_REQUIRED_RUNTIME_PATH");
    this->UseChrpath = target->IsChrpathUsed(config);
    this->RPathLinkFlag =
      mf->GetSafeDefinition(prefix + "_RPATH_LINK_" + this->LinkLanguage + "_FLAG");
  }

  this->LinkWithRuntimePath =
    mf->IsOn("PLON_SHARED_LIBRARY_LINK_" + this->LinkLanguage + "_WITH_RUNTIME_PATH");
  this->PathWhenNoSOName = mf->IsOn("PLON_PLATFORM_USES_PATH_WHEN_NO_SONAME");

  this->ComputeLinkTypeInfo();
  this->ComputeItemParserInfo();
  // Entered in the set but not in FrameworkPaths, so that AddFrameworkPath takes these directories
  // as handled and adds no search path for them.
  this->FrameworkPathsAdded.insert("/Library/Frameworks");
  this->FrameworkPathsAdded.insert("/Network/Library/Frameworks");
  this->FrameworkPathsAdded.insert("/System/Library/Frameworks");
  // For "/opt/Frameworks/Foo.framework" the first group is "/opt/Frameworks" and the second is
  // "Foo".
  this->FrameworkPattern.compile("(.*)/(.*)\\.framework$");

  // The first setting that applies wins: put the dependent files on the line, else add their
  // directories to the linker search path, else use the platform's flag for dependent libraries.
  // OrderDependentLibraryPath is created in the last case alone, which is why its users test the
  // pointer.
  if (mf->IsOn("PLON_LINK_DEPENDENT_LIBRARY_FILES")) {
    this->SharedDependencyMode = DependencyModeLink;
  } else if (mf->IsOn("PLON_LINK_DEPENDENT_LIBRARY_DIRS")) {
    this->SharedDependencyMode = DependencyModeLibDir;
  } else if (!this->RPathLinkFlag.empty()) {
    this->SharedDependencyMode = DependencyModeDir;
    this->OrderDependentLibraryPath.reset(
      new plOrderDirectories(this->GlobalGenerator, target, "dependent library path"));
  }

  std::vector<std::string> const& linkDirs = target->GetLinkDirectories();
  this->OrderLinkerSearchPath->AddUserDirectories(linkDirs);
  this->OrderRuntimeSearchPath->AddUserDirectories(linkDirs);

  // Must precede the calls below, as it fills ImplicitLinkDirectories and PlatformRuntimePath,
  // which they hand to the ordering objects.
  this->LoadImplicitLinkInfo();
  this->OrderLinkerSearchPath->SetImplicitDirectories(this->ImplicitLinkDirectories);
  this->OrderRuntimeSearchPath->SetImplicitDirectories(this->ImplicitLinkDirectories);
  if (this->OrderDependentLibraryPath) {
    this->OrderDependentLibraryPath->SetImplicitDirectories(this->ImplicitLinkDirectories);
    this->OrderDependentLibraryPath->AddLanguageDirectories(this->PlatformRuntimePath);
  }

  // Any status other than NEW, the warning one included, keeps the old behaviour. The user's link
  // directories are remembered because libraries in them need no compatibility directory.
  this->OldLinkDirMode = target->GetPolicyStatusPLP0003() != plPolicies::NEW;
  if (this->OldLinkDirMode) {
    this->KnownLinkDirectories.insert(linkDirs.begin(), linkDirs.end());
  }
}

plComputeLinkInformation::~plComputeLinkInformation() = default;

// Switching needs both flags, for example "-Wl,-Bstatic" and "-Wl,-Bdynamic" with the GNU linker.
// With just one of them the line could enter a mode and have no way back, so an empty or absent
// flag leaves switching off. A static library has no variable word, so no flags are looked up for
// it.
void plComputeLinkInformation::ComputeLinkTypeInfo()
{
  this->ArchivesMayBeShared = this->Driver->GetPropertyAsBool("TARGET_ARCHIVES_MAY_BE_SHARED_LIBS");

  const char* word = nullptr;
  switch (this->Target->GetType()) {
    case plTarget::EXECUTABLE:
      word = "EXE";
      break;
    case plTarget::SHARED_LIBRARY:
      word = "SHARED_LIBRARY";
      break;
    case plTarget::MODULE_LIBRARY:
      word = "SHARED_MODULE";
      break;
    default:
      break;
  }
  if (word) {
    std::string prefix = std::string("PLON_") + word + "_LINK_";
    const char* lss =
      this->Makefile->GetDefinition(prefix + "STATIC_" + this->LinkLanguage + "_FLAGS");
    const char* lsd =
      this->Makefile->GetDefinition(prefix + "DYNAMIC_" + this->LinkLanguage + "_FLAGS");
    if (lss && *lss && lsd && *lsd) {
      this->LinkTypeEnabled = true;
      this->StaticLinkFlag = lss;
      this->DynamicLinkFlag = lsd;
    }
  }
  this->StartLinkType = LinkShared;
  this->CurrentLinkType = this->StartLinkType;
}

// Builds expressions of the form prefix, name, extension, with the bare name in group 2. For the
// prefix "lib" and the extension ".so" the result is "^(lib|)([^/:]*)(\.so)$", and "libfoo.so"
// gives "foo". The bar left after the last prefix lets a name without a prefix match, and the
// class in the middle refuses anything with a directory in it.
void plComputeLinkInformation::ComputeItemParserInfo()
{
  plMakefile* mf = this->Makefile;
  this->AddLinkPrefix(mf->GetDefinition("PLON_STATIC_LIBRARY_PREFIX"));
  this->AddLinkPrefix(mf->GetDefinition("PLON_SHARED_LIBRARY_PREFIX"));

  // An import library counts as shared, since linking to it binds the target to a shared library.
  this->AddLinkExtension(mf->GetDefinition("PLON_IMPORT_LIBRARY_SUFFIX"), LinkShared);
  this->AddLinkExtension(mf->GetDefinition("PLON_STATIC_LIBRARY_SUFFIX"), LinkStatic);
  this->AddLinkExtension(mf->GetDefinition("PLON_SHARED_LIBRARY_SUFFIX"), LinkShared);
  // Extensions of unknown type make a file name recognisable as a library without saying which
  // search mode it needs; they reach AnyLibraryPattern but not the static or shared pattern.
  this->AddLinkExtension(mf->GetDefinition("PLON_LINK_LIBRARY_SUFFIX"), LinkUnknown);
  std::vector<std::string> exts;
  if (const char* linkExts = mf->GetDefinition("PLON_EXTRA_LINK_EXTENSIONS")) {
    plSystemTools::ExpandListArgument(linkExts, exts);
  }
  for (std::string const& e : exts) {
    this->AddLinkExtension(e.c_str(), LinkUnknown);
  }
  exts.clear();
  if (const char* sharedSuffixes = mf->GetDefinition("PLON_EXTRA_SHARED_LIBRARY_SUFFIXES")) {
    plSystemTools::ExpandListArgument(sharedSuffixes, exts);
  }
  for (std::string const& e : exts) {
    this->AddLinkExtension(e.c_str(), LinkShared);
  }

  std::string anyExt = this->CreateExtensionRegex(this->LinkExtensions);
  this->OrderLinkerSearchPath->SetLinkExtensionInfo(this->LinkExtensions, "(.*)" + anyExt);

  std::string name = "^(";
  for (std::string const& p : this->LinkPrefixes) {
    name += p;
    name += "|";
  }
  name += ")([^/:]*)";

  this->AnyLibraryPattern.compile((name + anyExt).c_str());
  // An empty list would yield "()$", which accepts a name with any ending, so the static and
  // shared patterns are compiled only when there is an extension to look for.
  if (!this->StaticLinkExtensions.empty()) {
    std::string e = this->CreateExtensionRegex(this->StaticLinkExtensions);
    this->StaticLibraryPattern.compile((name + e).c_str());
  }
  if (!this->SharedLinkExtensions.empty()) {
    std::string e = this->CreateExtensionRegex(this->SharedLinkExtensions);
    this->SharedLibraryPattern.compile((name + e).c_str());
  }
}

// An empty prefix can be passed over because the name pattern supplies an empty alternative
// itself.
void plComputeLinkInformation::AddLinkPrefix(const char* p)
{
  if (p && *p) {
    this->LinkPrefixes.insert(p);
  }
}

void plComputeLinkInformation::AddLinkExtension(const char* e, LinkType type)
{
  if (!e || !*e) {
    return;
  }
  if (type == LinkStatic) {
    this->StaticLinkExtensions.push_back(e);
  }
  if (type == LinkShared) {
    this->SharedLinkExtensions.push_back(e);
  }
  this->LinkExtensions.push_back(e);
}

// The extensions ".so" and ".a" give "(\.so|\.a)$". The closing anchor keeps "libfoo.so.txt" from
// being taken for a library.
std::string plComputeLinkInformation::CreateExtensionRegex(std::vector<std::string> const& exts)
{
  // The extensions are taken as written (case-sensitive); only their leading character is
  // escaped, which is the dot of every real extension.
  std::string re = "(";
  const char* sep = "";
  for (std::string const& e : exts) {
    re += sep;
    re += "\\";
    re += e;
    sep = "|";
  }
  re += ")$";
  return re;
}

// The directories let CheckImplicitDirItem replace a path by a search, and the libraries let
// AddImplicitLinkInfo leave out what the linker for this language adds by itself. Platform and
// language directories are merged into one set.
void plComputeLinkInformation::LoadImplicitLinkInfo()
{
  std::vector<std::string> dirs;
  if (const char* v = this->Makefile->GetDefinition("PLON_PLATFORM_IMPLICIT_LINK_DIRECTORIES")) {
    plSystemTools::ExpandListArgument(v, dirs);
  }
  std::string langDirs = "PLON_" + this->LinkLanguage + "_IMPLICIT_LINK_DIRECTORIES";
  if (const char* v = this->Makefile->GetDefinition(langDirs)) {
    plSystemTools::ExpandListArgument(v, dirs);
  }
  this->ImplicitLinkDirectories.insert(dirs.begin(), dirs.end());

  std::vector<std::string> libs;
  std::string langLibs = "PLON_" + this->LinkLanguage + "_IMPLICIT_LINK_LIBRARIES";
  if (const char* v = this->Makefile->GetDefinition(langLibs)) {
    plSystemTools::ExpandListArgument(v, libs);
  }
  for (std::string const& lib : libs) {
    // Options other than "-l..." are flags the linker adds, not libraries.
    if (lib[0] == '-' && lib[1] != 'l') {
      continue;
    }
    this->ImplicitLinkLibraries.insert(lib);
  }

  if (const char* v = this->Makefile->GetDefinition("PLON_PLATFORM_RUNTIME_PATH")) {
    plSystemTools::ExpandListArgument(v, this->PlatformRuntimePath);
  }
}

// Compute supplies the libraries that the order is worked out from, so ask for the result after
// it.
std::vector<std::string> const& plComputeLinkInformation::GetDirectories()
{
  return this->OrderLinkerSearchPath->GetOrderedDirectories();
}

// Returns false for a target type that is not linked, for a missing linker language and for a
// policy that forbids the old search behaviour. The first case is silent; the other two report an
// error.
bool plComputeLinkInformation::Compute()
{
  switch (this->Target->GetType()) {
    case plTarget::EXECUTABLE:
    case plTarget::STATIC_LIBRARY:
    case plTarget::SHARED_LIBRARY:
    case plTarget::MODULE_LIBRARY:
      break;
    default:
      return false;
  }
  if (this->LinkLanguage.empty()) {
    plSystemTools::Error("Plon can not determine linker language for target:",
                         this->Target->GetName());
    return false;
  }

  // Owns the entries walked below and the set of wrong-configuration targets read further down, so
  // it has to live until both have been used.
  plComputeLinkDepends cld(this->Target, this->GetConfig());
  cld.SetOldLinkDirMode(this->OldLinkDirMode);
  for (plComputeLinkDepends::LinkEntry const& entry : cld.Compute()) {
    if (entry.IsSharedDep) {
      this->AddSharedDepItem(entry.Item, entry.Target);
    } else {
      this->AddItem(entry.Item, entry.Target);
    }
  }

  // The line ends in the search type the linker expects for its own libraries unless the
  // project asks for a static end.
  if (this->Target->GetPropertyAsBool("LINK_SEARCH_END_STATIC")) {
    this->SetCurrentLinkType(LinkStatic);
  } else {
    this->SetCurrentLinkType(this->StartLinkType);
  }

  if (this->OldLinkDirMode) {
    // Targets named only for the other configuration are not linked, but projects relied on
    // their directories being searched.
    for (plTarget* t : cld.GetWrongConfigTargets()) {
      bool implib = this->UseImportLibrary && t->GetType() == plTarget::SHARED_LIBRARY;
      this->CompatLinkDirItems.push_back(t->GetFullPath(this->GetConfig(), implib, true));
    }
  }

  // Comes after the loops above because it judges the complete compatibility lists, and before the
  // implicit libraries so that "-l" items added for other languages do not count as searches the
  // project asked for.
  if (!this->FinishLinkerSearchDirectories()) {
    return false;
  }

  this->AddImplicitLinkInfo();
  return true;
}

// If the link language is C++ and the closure also holds Fortran, the Fortran libraries that the
// C++ linker does not already imply are added here, and the Fortran directories go to the linker
// search path.
void plComputeLinkInformation::AddImplicitLinkInfo()
{
  // A target linked by a linker of another language needs that language's run-time
  // libraries.
  plTarget::LinkClosure const* lc = this->Target->GetLinkClosure(this->GetConfig());
  for (std::string const& lang : lc->Languages) {
    if (lang == this->LinkLanguage) {
      continue;
    }
    std::string libVar = "PLON_" + lang + "_IMPLICIT_LINK_LIBRARIES";
    std::vector<std::string> libs;
    if (const char* v = this->Makefile->GetDefinition(libVar)) {
      plSystemTools::ExpandListArgument(v, libs);
    }
    for (std::string const& lib : libs) {
      if (this->ImplicitLinkLibraries.find(lib) != this->ImplicitLinkLibraries.end()) {
        continue;
      }
      // Checked here because these names come straight from a variable and have not passed through
      // plComputeLinkDepends, which filters out such values for the other items.
      if (plSystemTools::IsNOTFOUND(lib.c_str())) {
        std::ostringstream e;
        e << "Target \"" << this->Target->GetName() << "\" links to item \"" << lib << "\" (from "
          << libVar << ") which was not found.  A NOTFOUND item is never put "
          << "on the link line.";
        this->Driver->IssueMessage(plon::FATAL_ERROR, e.str(), this->Target->GetBacktrace());
        continue;
      }
      // Given without a target, so the item is handled by its spelling alone: as a file or
      // directory for a full path, otherwise as a name or flag.
      this->AddItem(lib, nullptr);
    }

    std::vector<std::string> dirs;
    std::string dirVar = "PLON_" + lang + "_IMPLICIT_LINK_DIRECTORIES";
    if (const char* v = this->Makefile->GetDefinition(dirVar)) {
      plSystemTools::ExpandListArgument(v, dirs);
    }
    this->OrderLinkerSearchPath->AddLanguageDirectories(dirs);
  }
}

// Sorts an item by what is known about it: a linkable target, then a full path, then plain text.
// Depends receives the files that the link result depends on; plain text contributes none, since
// the linker alone finds out which file it means.
void plComputeLinkInformation::AddItem(std::string const& item, plTarget* target)
{
  bool impexe = target && target->IsExecutableWithExports();
  // An executable can be linked only through an import library or the loader flag.
  if (impexe && !this->UseImportLibrary && !this->HasLoaderFlag) {
    return;
  }

  if (target && target->IsLinkable()) {
    // The flag and the path form one item, so that nothing can come between them. The loader flag
    // is looked up only where there are no import libraries, so the path is that of the executable
    // itself.
    if (impexe && this->HasLoaderFlag) {
      std::string exe = target->GetFullPath(this->GetConfig(), this->UseImportLibrary, true);
      this->Items.emplace_back(this->LoaderFlag + exe, true, target);
      this->Depends.push_back(exe);
    } else {
      // Where import libraries exist, a shared library or an executable with exports is linked
      // through its import library; a static library is linked through its own file.
      bool implib =
        this->UseImportLibrary && (impexe || target->GetType() == plTarget::SHARED_LIBRARY);
      std::string lib = target->GetFullPath(this->GetConfig(), implib, true);
      this->Depends.push_back(lib);
      this->AddTargetItem(lib, target);
      this->AddLibraryRuntimeInfo(lib, target);
    }
    return;
  }

  if (plsys::SystemTools::FileIsFullPath(item.c_str())) {
    // Whether the path is a directory is read from the disk, so the outcome depends on what is
    // there now.
    this->GlobalGenerator->NoteDiskDependence();
    if (plsys::SystemTools::FileIsDirectory(item.c_str())) {
      this->AddDirectoryItem(item);
    } else {
      // Must be pushed before AddFullItem runs: HandleBadFullItem, reached from there, looks the
      // path up in Depends and takes it out again.
      this->Depends.push_back(item);
      this->AddFullItem(item);
      this->AddLibraryRuntimeInfo(item);
    }
    return;
  }
  this->AddUserItem(item, true);
}

// Handles libraries the linker may need to see only because another shared library uses them. In
// link mode they become ordinary items; in the two directory modes nothing is added to Items, and
// just their directories are recorded.
void plComputeLinkInformation::AddSharedDepItem(std::string const& item, plTarget* target)
{
  if (this->SharedDependencyMode == DependencyModeNone) {
    return;
  }
  if (target) {
    if (target->GetType() != plTarget::SHARED_LIBRARY) {
      return;
    }
  } else {
    // Only a shared library named by full path can be placed reliably.
    if (!plsys::SystemTools::FileIsFullPath(item.c_str()) ||
        !this->SharedLibraryPattern.find(plsys::SystemTools::GetFilenameName(item))) {
      return;
    }
  }

  if (this->SharedDependencyMode == DependencyModeLink) {
    this->AddItem(item, target);
    return;
  }

  std::string lib;
  if (target) {
    lib = target->GetFullPath(this->GetConfig(), this->UseImportLibrary, false);
    // Recorded in both directory modes, because the program needs the library at run time however
    // the linker finds it.
    this->AddLibraryRuntimeInfo(lib, target);
  } else {
    lib = item;
    this->AddLibraryRuntimeInfo(lib);
  }

  plOrderDirectories* order = nullptr;
  if (this->SharedDependencyMode == DependencyModeLibDir && !this->LinkWithRuntimePath) {
    // With the run-time path on the linker search path the directory is there already.
    order = this->OrderLinkerSearchPath.get();
  } else if (this->SharedDependencyMode == DependencyModeDir) {
    order = this->OrderDependentLibraryPath.get();
  }
  if (order) {
    // An empty name is passed on as a null pointer, the form that AddRuntimeLibrary gets
    // throughout for a library without a known soname.
    std::string soname = target ? target->GetSOName(this->GetConfig()) : std::string();
    order->AddRuntimeLibrary(lib, soname.empty() ? nullptr : soname.c_str());
  }
}

void plComputeLinkInformation::AddTargetItem(std::string const& lib, plTarget* target)
{
  // A search in static mode finds only static libraries, so anything else goes back to the
  // dynamic mode, which finds both.
  if (target->GetType() != plTarget::STATIC_LIBRARY) {
    this->SetCurrentLinkType(LinkShared);
  }
  if (target->GetType() == plTarget::SHARED_LIBRARY) {
    this->SharedLibrariesLinked.insert(target);
  }

  // Here the path given to the linker would be recorded in the output, so the library goes on the
  // line as a search by name and the normal path item is skipped.
  if (this->PathWhenNoSOName && target->IsImportedSharedLibWithoutSOName(this->GetConfig())) {
    this->AddSharedLibNoSOName(lib);
    return;
  }

  if (!this->LinkLibraryFileFlag.empty()) {
    this->Items.emplace_back(this->LinkLibraryFileFlag, false);
  }
  // In the old mode the directory of a library linked by full path may be needed by other items
  // that are searched by name. Directories the user listed are on the search path already, and
  // frameworks are left out.
  if (this->OldLinkDirMode && !target->IsFrameworkOnApple() && !this->IsKnownLinkDirectory(lib)) {
    this->CompatLinkDirItems.push_back(lib);
  }
  this->Items.emplace_back(lib, true, target);
}

// The directory is compared as text. A user directory reached through another spelling, such as a
// symbolic link, does not count as known, and the library then joins the compatibility list.
bool plComputeLinkInformation::IsKnownLinkDirectory(std::string const& path) const
{
  std::string dir = plsys::SystemTools::GetFilenamePath(path);
  return this->KnownLinkDirectories.find(dir) != this->KnownLinkDirectories.end();
}

// Tries the special cases before using the path as it is. The two checks that come first add the
// item themselves when they return true, so the caller must stop there or the library would be
// listed twice.
void plComputeLinkInformation::AddFullItem(std::string const& item)
{
  if (this->CheckImplicitDirItem(item)) {
    return;
  }
  if (this->PathWhenNoSOName && this->CheckSharedLibNoSOName(item)) {
    return;
  }

  std::string name = plsys::SystemTools::GetFilenameName(item);
  // Only the IDE generators pass the path to a tool that cannot take a non-library name.
  if (this->Target->GetPolicyStatusPLP0008() != plPolicies::NEW) {
    std::string gen = this->GlobalGenerator->GetName();
    if ((gen.find("Visual Studio") != std::string::npos ||
         gen.find("Xcode") != std::string::npos) &&
        !this->AnyLibraryPattern.find(name)) {
      this->HandleBadFullItem(item, name);
      return;
    }
  }

  // A file such as "/opt/x/foo.so" needs shared mode, "/opt/x/foo.a" leaves the mode as it is, and
  // one with neither ending goes back to the starting mode, as nothing is known of its needs.
  if (this->LinkTypeEnabled) {
    // A static library by full path is taken in either mode; leave the mode alone.
    if (this->SharedLibraryPattern.find(name)) {
      this->SetCurrentLinkType(LinkShared);
    } else if (!this->StaticLibraryPattern.find(name)) {
      this->SetCurrentLinkType(this->StartLinkType);
    }
  }

  if (this->OldLinkDirMode && !this->IsKnownLinkDirectory(item)) {
    this->CompatLinkDirItems.push_back(item);
  }
  if (!this->LinkLibraryFileFlag.empty()) {
    this->Items.emplace_back(this->LinkLibraryFileFlag, false);
  }
  this->Items.emplace_back(item, true);
}

bool plComputeLinkInformation::CheckImplicitDirItem(std::string const& item)
{
  // Implicit directories may differ per architecture; only where the search type can be
  // forced is a library there safely named without its path.
  if (!this->LinkTypeEnabled) {
    return false;
  }
  std::string dir = plsys::SystemTools::GetFilenamePath(item);
  if (this->ImplicitLinkDirectories.find(dir) == this->ImplicitLinkDirectories.end()) {
    return false;
  }
  std::string file = plsys::SystemTools::GetFilenameName(item);
  if (!this->AnyLibraryPattern.find(file)) {
    return false;
  }
  // With "/usr/lib" implicit and "-l" as the library flag, "/usr/lib/libm.so" becomes "-lm" in
  // shared mode. The full path still goes to the ordering object, so that it knows which file the
  // search is meant to find. The false argument keeps the item out of the compatibility searches,
  // since its path is known.
  this->AddUserItem(file, false);
  this->OrderLinkerSearchPath->AddLinkLibrary(item);
  return true;
}

// The file name is tested first, so the disk is read only for names that look like shared
// libraries. When a soname is found, the full path can be used and the caller carries on.
bool plComputeLinkInformation::CheckSharedLibNoSOName(std::string const& item)
{
  std::string file = plsys::SystemTools::GetFilenameName(item);
  if (!this->SharedLibraryPattern.find(file)) {
    return false;
  }
  std::string soname;
  this->GlobalGenerator->NoteDiskDependence();
  if (plSystemTools::GuessLibrarySOName(item, soname)) {
    return false;
  }
  this->AddSharedLibNoSOName(item);
  return true;
}

void plComputeLinkInformation::AddSharedLibNoSOName(std::string const& item)
{
  // The loader would record the path given to the linker; a search by name records the name.
  this->AddUserItem(plsys::SystemTools::GetFilenameName(item), false);
  this->OrderLinkerSearchPath->AddLinkLibrary(item);
}

// Turns text into a flag or a search by name. With the prefix "lib", the extension ".a" and the
// library flag "-l", "libfoo.a" switches to static mode and adds "-lfoo", so that the linker picks
// the kind of library the user named.
void plComputeLinkInformation::AddUserItem(std::string const& item, bool pathNotKnown)
{
  // A leading dash is an option, a dollar sign a variable reference and a backquote a shell
  // command substitution. Their contents cannot be sorted into static or shared, so they are
  // passed on unchanged in the starting mode.
  if (item[0] == '-' || item[0] == '$' || item[0] == '`') {
    if (StartsWith(item, "-l") || StartsWith(item, "-Wl,-l")) {
      this->CompatSearchedItems.push_back(item);
    }
    this->SetCurrentLinkType(this->StartLinkType);
    this->Items.emplace_back(item, false);
    return;
  }

  std::string lib;
  // Shared is tried before static because a name can match both. With the suffixes ".dll.a" and
  // ".a", "libfoo.dll.a" gives "foo" here, whereas the static pattern would give "foo.dll" and the
  // wrong mode.
  if (this->SharedLibraryPattern.find(item)) {
    this->SetCurrentLinkType(LinkShared);
    lib = this->SharedLibraryPattern.group_text(2);
  } else if (this->StaticLibraryPattern.find(item)) {
    this->SetCurrentLinkType(LinkStatic);
    lib = this->StaticLibraryPattern.group_text(2);
  } else if (this->AnyLibraryPattern.find(item)) {
    this->SetCurrentLinkType(this->StartLinkType);
    lib = this->AnyLibraryPattern.group_text(2);
  } else {
    // A bare name such as "m" tells nothing about where its library lies, so it may have relied on
    // the directories of other libraries. Names with a library extension are not recorded as such
    // searches.
    if (pathNotKnown) {
      this->CompatSearchedItems.push_back(item);
    }
    this->SetCurrentLinkType(this->StartLinkType);
    lib = item;
  }
  this->Items.emplace_back(this->LinkLibraryFlag + lib + this->LinkLibrarySuffix, false);
}

// A directory can be linked only as an Apple framework; any other is dropped with a warning and
// the computation goes on.
void plComputeLinkInformation::AddDirectoryItem(std::string const& item)
{
  if (this->Makefile->IsOn("APPLE") && plSystemTools::IsPathToFramework(item.c_str())) {
    this->AddFrameworkItem(item);
  } else {
    this->DropDirectoryItem(item);
  }
}

void plComputeLinkInformation::DropDirectoryItem(std::string const& item)
{
  std::ostringstream e;
  e << "WARNING: Target \"" << this->Target->GetName() << "\" requests linking to directory \""
    << item << "\".  Targets may link only to libraries.  Plon is dropping the item.";
  plSystemTools::Message(e.str().c_str(), "Warning");
}

void plComputeLinkInformation::AddFrameworkItem(std::string const& item)
{
  if (!this->FrameworkPattern.find(item)) {
    std::string e = "Could not parse framework path \"" + item + "\" linked by target " +
      this->Target->GetName() + ".";
    plSystemTools::Error(e.c_str());
    return;
  }
  std::string dir = this->FrameworkPattern.group_text(1);
  std::string name = this->FrameworkPattern.group_text(2);
  // The item holds just the framework's name, so its directory has to reach the linker separately
  // as a framework search path.
  this->AddFrameworkPath(dir);
  this->Items.emplace_back("-framework " + name, false);
}

// The set rejects repeats while the vector keeps the order of first use, which is the order of the
// search.
void plComputeLinkInformation::AddFrameworkPath(std::string const& dir)
{
  if (this->FrameworkPathsAdded.insert(dir).second) {
    this->FrameworkPaths.push_back(dir);
  }
}

// Adds a flag only when the mode changes. For searched libraries a (shared), b and c (static) and
// d (shared), the line holds a, the static flag, b, c, the dynamic flag and d. The mode is tracked
// even when switching is disabled, but then no flag is written.
void plComputeLinkInformation::SetCurrentLinkType(LinkType lt)
{
  if (this->CurrentLinkType == lt) {
    return;
  }
  this->CurrentLinkType = lt;
  if (!this->LinkTypeEnabled) {
    return;
  }
  if (lt == LinkStatic) {
    this->Items.emplace_back(this->StaticLinkFlag, false);
  } else if (lt == LinkShared) {
    this->Items.emplace_back(this->DynamicLinkFlag, false);
  }
}

// ---- Run-time search path --------------------------------------------------------------

void plComputeLinkInformation::AddLibraryRuntimeInfo(std::string const& fullPath, plTarget* target)
{
  // An imported library of unknown kind is judged by its file name.
  if (target->GetType() == plTarget::UNKNOWN_LIBRARY) {
    this->AddLibraryRuntimeInfo(fullPath);
    return;
  }
  if (target->GetType() != plTarget::SHARED_LIBRARY) {
    return;
  }
  std::string soname = target->GetSOName(this->GetConfig());
  const char* so = soname.empty() ? nullptr : soname.c_str();
  this->OrderRuntimeSearchPath->AddRuntimeLibrary(fullPath, so);
  // AddSharedDepItem relies on this step: when the run-time path is also linked with, it leaves
  // the linker search path alone, because the directory has been added here.
  if (this->LinkWithRuntimePath) {
    this->OrderLinkerSearchPath->AddRuntimeLibrary(fullPath, so);
  }
}

// Judges the library by its file name. A static name also counts where archives may hold shared
// libraries, since such an archive is needed at run time as well. Other names are ignored.
void plComputeLinkInformation::AddLibraryRuntimeInfo(std::string const& fullPath)
{
  std::string file = plsys::SystemTools::GetFilenameName(fullPath);
  if (!this->SharedLibraryPattern.find(file) &&
      !(this->ArchivesMayBeShared && this->StaticLibraryPattern.find(file))) {
    return;
  }
  this->OrderRuntimeSearchPath->AddRuntimeLibrary(fullPath);
  if (this->LinkWithRuntimePath) {
    this->OrderLinkerSearchPath->AddRuntimeLibrary(fullPath);
  }
}

std::vector<std::string> const& plComputeLinkInformation::GetRuntimeSearchPath()
{
  return this->OrderRuntimeSearchPath->GetOrderedDirectories();
}

// Appends to runtimeDirs without clearing it, in this order: the INSTALL_RPATH property,
// directories taken from the linked libraries, then the platform's required path. The build rule
// excludes both install rules, because it applies only when not linking for installation.
void plComputeLinkInformation::GetRPath(std::vector<std::string>& runtimeDirs, bool forInstall)
{
  bool outputRuntime = !this->Makefile->IsOn("PLON_SKIP_RPATH") && !this->RuntimeFlag.empty();
  // With BUILD_WITH_INSTALL_RPATH on, the build tree gets the installed path from the start, so
  // both values of forInstall give the same result.
  bool linkingForInstall =
    forInstall || this->Target->GetPropertyAsBool("BUILD_WITH_INSTALL_RPATH");
  bool useInstallRPath = outputRuntime && this->Target->HaveInstallTreeRPATH() && linkingForInstall;
  bool useBuildRPath = outputRuntime && this->Target->HaveBuildTreeRPATH() && !linkingForInstall;
  bool useLinkRPath = outputRuntime && linkingForInstall &&
    this->Target->GetPropertyAsBool("INSTALL_RPATH_USE_LINK_PATH");

  if (useInstallRPath) {
    plSystemTools::ExpandListArgument(this->Target->GetProperty("INSTALL_RPATH"), runtimeDirs);
  }
  if (useBuildRPath || useLinkRPath) {
    // The project's own trees are not there after installation.
    const char* topSource = this->Makefile->GetHomeDirectory();
    const char* topBinary = this->Makefile->GetHomeOutputDirectory();
    for (std::string const& dir : this->GetRuntimeSearchPath()) {
      if (useBuildRPath) {
        runtimeDirs.push_back(dir);
        continue;
      }
      // With "/work/build" as the build tree, "/work/build/lib" is left out and "/opt/x/lib" is
      // kept. Both the top directories themselves and anything below them are excluded.
      const char* d = dir.c_str();
      if (!plsys::SystemTools::ComparePath(d, topSource) &&
          !plsys::SystemTools::ComparePath(d, topBinary) &&
          !plsys::SystemTools::IsSubDirectory(d, topSource) &&
          !plsys::SystemTools::IsSubDirectory(d, topBinary)) {
        runtimeDirs.push_back(dir);
      }
    }
  }
  // Added whatever the conditions above decided, even when PLON_SKIP_RPATH is on.
  plSystemTools::ExpandListArgument(this->RequiredRuntimePath, runtimeDirs);
}

std::string plComputeLinkInformation::GetRPathString(bool forInstall)
{
  std::vector<std::string> dirs;
  this->GetRPath(dirs, forInstall);
  std::string rpath = Join(dirs, this->RuntimeSep);

  // The install step rewrites the build-tree entry in place, so it must have room for the
  // install-tree text.  The last directory is lengthened with "/" (still the same directory;
  // "/" itself when there is none): an empty entry would make the loader search the working
  // directory.  With an empty separator the text is left as it is.
  if (!forInstall && this->UseChrpath && !this->RuntimeSep.empty()) {
    // If the install text is "/opt/app/lib" (12 characters) and the build text "/b/lib" (6), six
    // slashes are appended. GetChrpathString calls back into this function with forInstall true,
    // which skips this block, so the recursion stops after one level.
    std::string::size_type minLength = this->GetChrpathString().length();
    if (rpath.length() < minLength) {
      rpath.append(minLength - rpath.length(), '/');
    }
  }
  return rpath;
}

// The text the install step will write, and so the length the build-tree entry has to offer. It is
// empty when the entry is not rewritten in place.
std::string plComputeLinkInformation::GetChrpathString()
{
  return this->UseChrpath ? this->GetRPathString(true) : std::string();
}

std::string plComputeLinkInformation::GetRPathLinkString()
{
  // The ordering object exists only in DependencyModeDir, so the other modes yield an empty text
  // here.
  if (!this->OrderDependentLibraryPath) {
    return std::string();
  }
  return Join(this->OrderDependentLibraryPath->GetOrderedDirectories(), ":");
}

// ---- Compatibility link directories and link policies -----------------------------------

bool plComputeLinkInformation::FinishLinkerSearchDirectories()
{
  // Only a line that mixes full paths with searches by name may have relied on the old
  // behaviour.
  if (this->CompatLinkDirItems.empty() || this->CompatSearchedItems.empty() ||
      !this->OldLinkDirMode) {
    return true;
  }

  // WARN reports and then falls through to the old behaviour, while OLD applies it silently. The
  // two REQUIRED states return false, which makes Compute fail as well.
  switch (this->Target->GetPolicyStatusPLP0003()) {
    case plPolicies::WARN:
      // The mark is kept as a property of the plon instance, not of this object, so the warning
      // appears once even if many targets qualify.
      if (!this->Driver->GetPropertyAsBool("PLP0003-WARNING-GIVEN")) {
        this->Driver->SetProperty("PLP0003-WARNING-GIVEN", "1");
        std::ostringstream w;
        this->PrintLinkPolicyDiagnosis(w);
        this->Driver->IssueMessage(plon::AUTHOR_WARNING, w.str(), this->Target->GetBacktrace());
      }
      break;
    case plPolicies::OLD:
      break;
    case plPolicies::NEW:
      return true;
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS: {
      std::ostringstream e;
      e << this->Makefile->GetPolicies()->GetRequiredPolicyError(plPolicies::PLP0003) << "\n";
      this->PrintLinkPolicyDiagnosis(e);
      this->Driver->IssueMessage(plon::FATAL_ERROR, e.str(), this->Target->GetBacktrace());
      return false;
    }
  }

  for (std::string const& item : this->CompatLinkDirItems) {
    this->OrderLinkerSearchPath->AddLinkLibrary(item);
  }
  return true;
}

// Lists both groups the decision was based on: items the linker must search for, then the
// directories of libraries known by full path. The text ends without a newline.
void plComputeLinkInformation::PrintLinkPolicyDiagnosis(std::ostream& os)
{
  os << "Policy PLP0003 should be set before this line.  "
     << "Add code such as\n"
     << "  if(COMMAND plon_policy)\n"
     << "    plon_policy(SET PLP0003 NEW)\n"
     << "  endif(COMMAND plon_policy)\n"
     << "as early as possible but after the most recent call to "
     << "plon_minimum_required or plon_policy(VERSION).  "
     << "This warning appears because target \"" << this->Target->GetName() << "\" "
     << "links to some libraries for which the linker must search:\n";

  // The searched items, wrapped at 76 columns.
  std::string line;
  const char* sep = "  ";
  for (std::string const& item : this->CompatSearchedItems) {
    // The 2 stands for the separator, which is two characters in either form. With 60 characters
    // on the line, an item of 14 still fits (76) and one of 15 starts a new line (77). An item too
    // long for any line gets one to itself, as an empty line is not broken.
    if (!line.empty() && line.size() + item.size() + 2 > 76) {
      os << line << "\n";
      sep = "  ";
      line.clear();
    }
    line += sep;
    line += item;
    sep = ", ";
  }
  if (!line.empty()) {
    os << line << "\n";
  }

  os << "and other libraries with known full path:\n";
  std::set<std::string> emitted;
  for (std::string const& item : this->CompatLinkDirItems) {
    std::string dir = plsys::SystemTools::GetFilenamePath(item);
    // Several libraries often share a directory; each directory is printed once, where it first
    // occurs.
    if (emitted.insert(dir).second) {
      os << "  " << dir << "\n";
    }
  }

  os << "Plon is adding directories in the second list to the linker "
     << "search path in case they are needed to find libraries from the "
     << "first list (for backwards compatibility with Plon 2.4).  "
     << "Set policy PLP0003 to OLD or NEW to enable or disable this "
     << "behavior explicitly.  "
     << "Run \"plon --help-policy PLP0003\" for more information.";
}

// The replacement by a search is made before the policy is examined, so it holds for each status
// that gets here. The switch below decides just whether a message is issued and how severe it is.
void plComputeLinkInformation::HandleBadFullItem(std::string const& item, std::string const& file)
{
  // The tool would take a full path that is not a library name for something else: search
  // for the file by name in its own directory instead.
  auto dep = std::find(this->Depends.begin(), this->Depends.end(), item);
  // Taken out because the item is now a search by name. AddItem put the path there shortly before.
  if (dep != this->Depends.end()) {
    this->Depends.erase(dep);
  }
  this->AddUserItem(file, false);
  this->OrderLinkerSearchPath->AddLinkLibrary(item);

  plPolicies::PolicyStatus status = this->Target->GetPolicyStatusPLP0008();
  std::string policyText;
  plon::MessageType type = plon::AUTHOR_WARNING;
  switch (status) {
    case plPolicies::WARN: {
      // The item is part of the property name, so each bad path is warned about once, however many
      // targets link to it.
      std::string given = "PLP0008-WARNING-GIVEN-" + item;
      if (this->Driver->GetPropertyAsBool(given.c_str())) {
        return;
      }
      this->Driver->SetProperty(given.c_str(), "1");
      policyText = this->Makefile->GetPolicies()->GetPolicyWarning(plPolicies::PLP0008);
      break;
    }
    case plPolicies::OLD:
    case plPolicies::NEW:
      return;
    case plPolicies::REQUIRED_IF_USED:
    case plPolicies::REQUIRED_ALWAYS:
      policyText = this->Makefile->GetPolicies()->GetRequiredPolicyError(plPolicies::PLP0008);
      type = plon::FATAL_ERROR;
      break;
  }
  std::ostringstream e;
  e << policyText << "\n"
    << "Target \"" << this->Target->GetName() << "\" links to item\n"
    << "  " << item << "\n"
    << "which is a full-path but not a valid library file name.";
  this->Driver->IssueMessage(type, e.str(), this->Target->GetBacktrace());
}
