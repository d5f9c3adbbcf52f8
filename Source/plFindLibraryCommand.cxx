/*
 * Searches the directories held in SearchPaths for a library file or framework and stores the
 * result. InitialPass parses the arguments and, unless the cache already holds an answer, widens
 * SearchPaths with lib32 or lib64 directories and calls FindLibrary, which orders the framework
 * and plain-file searches by the framework options. The plain search drives a plFindLibraryHelper:
 * SetName compiles a pattern for one name, then CheckDirectory applies it to one directory after
 * another until a file is chosen. The widening must therefore come before FindLibrary, and SetName
 * before CheckDirectory.
 */
#include "plFindLibraryCommand.h"

#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include <sys/stat.h>

namespace {

// The listing names links whose target is gone; linking one fails later, far from the search.
// A name the build will create exists nowhere yet, so only a link on disk is refused.
bool IsDanglingLink(std::string const& path)
{
  struct stat st;
  return plsys::SystemTools::FileIsSymlink(path.c_str()) && stat(path.c_str(), &st) != 0;
}

// Chooses the best file for one name across the search directories: the earliest prefix,
// then the earliest suffix, then (with OpenBSD versioning) the highest version.  Lives for
// one search.
class plFindLibraryHelper
{
public:
  explicit plFindLibraryHelper(plMakefile* mf);

  void SetName(std::string const& name);
  // True once a file has been chosen; dir ends with "/".
  bool CheckDirectory(std::string const& dir);
  std::string const& GetChosenPath() const { return this->ChosenPath; }

private:
  bool HasValidSuffix(std::string const& name) const;
  static void RegexFromList(std::string& out, std::vector<std::string> const& in);
  static void RegexFromLiteral(std::string& out, std::string const& in);
  static std::size_t IndexOf(std::vector<std::string> const& list, std::string const& item);

  plMakefile* Makefile;
  // Stays null when the makefile has no local generator; CheckDirectory then tries nothing but the
  // literal name.
  plGlobalGenerator* GlobalGenerator = nullptr;
  // The order of both lists is the order of preference, and the constructor leaves neither of them
  // empty.
  std::vector<std::string> PrefixList;
  std::vector<std::string> SuffixList;
  std::string PrefixPattern;
  std::string SuffixPattern;
  // Empty until a file is chosen, which is what CheckDirectory reports.
  std::string ChosenPath;
  // Both indexes start at the size of their list, which ranks behind every real entry.
  std::size_t ChosenPrefixIndex;
  std::size_t ChosenSuffixIndex;
  bool UseVersionSuffix;
  unsigned int ChosenMajor = 0;
  unsigned int ChosenMinor = 0;
  // Group 1 is the prefix and group 2 the suffix; group 3, the version, exists only with
  // UseVersionSuffix.
  plsys::RegularExpression NamePattern;
  bool NameHasSuffix = false;
  std::string LiteralName;
  std::string CandidatePath;
};

plFindLibraryHelper::plFindLibraryHelper(plMakefile* mf)
  : Makefile(mf)
{
  if (plLocalGenerator* lg = mf->GetLocalGenerator()) {
    this->GlobalGenerator = lg->GetGlobalGenerator();
  }
  plSystemTools::ExpandListArgument(
    mf->GetRequiredDefinition("PLON_FIND_LIBRARY_PREFIXES"), this->PrefixList, true);
  plSystemTools::ExpandListArgument(
    mf->GetRequiredDefinition("PLON_FIND_LIBRARY_SUFFIXES"), this->SuffixList, true);
  // An empty value is one empty element.
  if (this->PrefixList.empty()) {
    this->PrefixList.emplace_back();
  }
  if (this->SuffixList.empty()) {
    this->SuffixList.emplace_back();
  }
  RegexFromList(this->PrefixPattern, this->PrefixList);
  RegexFromList(this->SuffixPattern, this->SuffixList);
  plon* pl = mf->GetPlonInstance();
  this->UseVersionSuffix = pl && pl->GetPropertyAsBool("FIND_LIBRARY_USE_OPENBSD_VERSIONING");
  this->ChosenPrefixIndex = this->PrefixList.size();
  this->ChosenSuffixIndex = this->SuffixList.size();
}

// Escapes characters that have a meaning in a pattern, so the name stdc++ becomes stdc\+\+ and
// matches literally. Escaping parentheses also keeps the group numbers that CheckDirectory reads
// from shifting.
void plFindLibraryHelper::RegexFromLiteral(std::string& out, std::string const& in)
{
  for (char c : in) {
    if (std::strchr("[]()\\.*+?-^$", c)) {
      out += "\\";
    }
    out += c;
  }
}

// Turns the list .so, .a into the single group (\.so|\.a). An empty element becomes an empty
// alternative, so a file without that prefix or suffix can match too.
void plFindLibraryHelper::RegexFromList(std::string& out, std::vector<std::string> const& in)
{
  out += "(";
  const char* sep = "";
  for (std::string const& item : in) {
    out += sep;
    sep = "|";
    RegexFromLiteral(out, item);
  }
  out += ")";
}

std::size_t plFindLibraryHelper::IndexOf(std::vector<std::string> const& list,
                                         std::string const& item)
{
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == item) {
      return i;
    }
  }
  return list.size();
}

// The name must be longer than the suffix: libz.so counts as a complete file name, a bare .so does
// not.
bool plFindLibraryHelper::HasValidSuffix(std::string const& name) const
{
  for (std::string const& suffix : this->SuffixList) {
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return true;
    }
  }
  return false;
}

// With the prefix lib, the suffixes .so and .a and the name z, the pattern is ^(lib)z(\.so|\.a)$.
// OpenBSD versioning lets it match libz.so.3.1 as well.
void plFindLibraryHelper::SetName(std::string const& name)
{
  this->NameHasSuffix = this->HasValidSuffix(name);
  this->LiteralName = name;
  std::string regex = "^";
  regex += this->PrefixPattern;
  RegexFromLiteral(regex, name);
  regex += this->SuffixPattern;
  if (this->UseVersionSuffix) {
    regex += "(\\.[0-9]+\\.[0-9]+)?";
  }
  regex += "$";
  this->NamePattern.compile(regex.c_str());
}

bool plFindLibraryHelper::CheckDirectory(std::string const& dir)
{
  // A name given with its suffix is tried exactly as written first, and wins over any pattern
  // match in this directory.
  if (this->NameHasSuffix) {
    this->CandidatePath = dir + this->LiteralName;
    if (plsys::SystemTools::FileExists(this->CandidatePath.c_str(), true)) {
      this->ChosenPath = plsys::SystemTools::CollapseFullPath(this->CandidatePath.c_str());
      plsys::SystemTools::ConvertToUnixSlashes(this->ChosenPath);
      return true;
    }
  }
  if (!this->GlobalGenerator) {
    return false;
  }
  // The listing is requested without the trailing slash, except for the root directory, where the
  // slash is the whole path.
  std::string listed = dir;
  if (listed.size() > 1 && listed.back() == '/') {
    listed.pop_back();
  }
  std::set<std::string> const& files = this->GlobalGenerator->GetDirectoryContent(listed, true);
  for (std::string const& file : files) {
    if (!this->NamePattern.find(file)) {
      continue;
    }
    this->CandidatePath = dir + file;
    if (plsys::SystemTools::FileIsDirectory(this->CandidatePath.c_str()) ||
        IsDanglingLink(this->CandidatePath)) {
      continue;
    }
    std::size_t prefixIndex = IndexOf(this->PrefixList, this->NamePattern.group_text(1));
    std::size_t suffixIndex = IndexOf(this->SuffixList, this->NamePattern.group_text(2));
    unsigned int major = 0;
    unsigned int minor = 0;
    if (this->UseVersionSuffix) {
      // Without a version the group is empty, sscanf assigns nothing and both numbers stay 0.
      // Comparing numbers instead of text puts 3.10 above 3.9.
      std::sscanf(this->NamePattern.group_text(3).c_str(), ".%u.%u", &major, &minor);
    }
    // With suffixes .so then .a, the sorted listing offers libz.a first (suffix index 1), and
    // libz.so (index 0) then replaces it. A full tie keeps the earlier file, since each comparison
    // is strict.
    if (this->ChosenPath.empty() || prefixIndex < this->ChosenPrefixIndex ||
        (prefixIndex == this->ChosenPrefixIndex && suffixIndex < this->ChosenSuffixIndex) ||
        (prefixIndex == this->ChosenPrefixIndex && suffixIndex == this->ChosenSuffixIndex &&
         (major > this->ChosenMajor ||
          (major == this->ChosenMajor && minor > this->ChosenMinor)))) {
      this->ChosenPath = this->CandidatePath;
      this->ChosenPrefixIndex = prefixIndex;
      this->ChosenSuffixIndex = suffixIndex;
      this->ChosenMajor = major;
      this->ChosenMinor = minor;
    }
  }
  return !this->ChosenPath.empty();
}

} // namespace

plFindLibraryCommand::plFindLibraryCommand()
{
  this->EnvironmentPath = "LIB";
}

void plFindLibraryCommand::GenerateDocumentation()
{
  this->plFindBase::GenerateDocumentation();
  this->ReplaceDocumentationPlaceholders(
    "find_library", "LIBRARY", "FRAMEWORK", "LIB", "library", "library", "lib");
  // Added after the placeholders are replaced, so the replacement does not touch this paragraph.
  this->CommandDocumentation +=
    "\n"
    "If the library found is a framework, then VAR will be set to the full path to the "
    "framework <fullPath>/A.framework.  When a full path to a framework is used as a "
    "library, Plon will use a -framework A, and a -F<fullPath> to link the framework to "
    "the target.  ";
}

bool plFindLibraryCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  this->VariableDocumentation = "Path to a library.";
  this->PlonPathName = "LIBRARY";
  if (!this->ParseArguments(args)) {
    return false;
  }
  std::string library;
  // A cached answer makes the search needless; StoreResult still runs, with an empty path.
  if (!this->FoundInCache) {
    const char* abi = this->Makefile->GetDefinition("PLON_INTERNAL_PLATFORM_ABI");
    if (abi && std::strstr(abi, "ELF N32")) {
      this->AddArchitecturePaths("32");
    }
    plon* pl = this->Makefile->GetPlonInstance();
    if (pl && pl->GetPropertyAsBool("FIND_LIBRARY_USE_LIB64_PATHS")) {
      this->AddLib64Paths();
    }
    library = this->FindLibrary();
  }
  this->StoreResult(library, plCacheManager::FILEPATH);
  return true;
}

void plFindLibraryCommand::AddArchitecturePaths(const char* suffix)
{
  std::string replacement = std::string("lib") + suffix + "/";
  std::vector<std::string> paths;
  bool found = false;
  // For /usr/lib/ and the suffix 64 the candidates are /usr/lib64/, then /usr/lib/64/, then
  // /usr/lib/ itself, each kept only if it is a directory. The order matters because
  // FindNormalLibrary stops at the first directory with a match.
  for (std::string const& dir : this->SearchPaths) {
    std::string replaced = dir;
    plsys::SystemTools::ReplaceString(replaced, "lib/", replacement.c_str());
    if (replaced != dir && plsys::SystemTools::FileIsDirectory(replaced.c_str())) {
      paths.push_back(replaced);
      found = true;
    }
    std::string appended = dir + suffix + "/";
    if (plsys::SystemTools::FileIsDirectory(appended.c_str())) {
      paths.push_back(appended);
      found = true;
    }
    if (plsys::SystemTools::FileIsDirectory(dir.c_str())) {
      paths.push_back(dir);
    }
  }
  // Without any architecture directory the list, missing directories included, stays.
  if (found) {
    this->SearchPaths.swap(paths);
  }
}

// Acts only when C is enabled and the pointer size is 8. atoi yields 0 for text that is not a
// number, so such a value leaves the paths alone.
void plFindLibraryCommand::AddLib64Paths()
{
  plLocalGenerator* lg = this->Makefile->GetLocalGenerator();
  plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr;
  if (!gg || !gg->GetLanguageEnabled("C")) {
    return;
  }
  const char* sizeOfPointer = this->Makefile->GetDefinition("PLON_SIZEOF_VOID_P");
  if (!sizeOfPointer || std::atoi(sizeOfPointer) != 8) {
    return;
  }
  this->AddArchitecturePaths("64");
}

// Each later search runs only if the earlier one found nothing. With none of the three framework
// flags set, only plain files are searched.
std::string plFindLibraryCommand::FindLibrary()
{
  std::string library;
  if (this->SearchFrameworkFirst || this->SearchFrameworkOnly) {
    library = this->FindFrameworkLibrary();
  }
  if (library.empty() && !this->SearchFrameworkOnly) {
    library = this->FindNormalLibrary();
  }
  if (library.empty() && this->SearchFrameworkLast) {
    library = this->FindFrameworkLibrary();
  }
  return library;
}

// Names form the outer loop, so the first name in the last directory beats the second name in the
// first directory. Prefix, suffix and version rank files only within one directory, because the
// first directory with a match ends the search.
std::string plFindLibraryCommand::FindNormalLibrary()
{
  plFindLibraryHelper helper(this->Makefile);
  for (std::string const& name : this->Names) {
    helper.SetName(name);
    for (std::string const& dir : this->SearchPaths) {
      if (helper.CheckDirectory(dir)) {
        return helper.GetChosenPath();
      }
    }
  }
  return std::string();
}

// As with plain files, an earlier name wins over a later one wherever it is found.
std::string plFindLibraryCommand::FindFrameworkLibrary()
{
  for (std::string const& name : this->Names) {
    std::string frameworkName = name + ".framework";
    std::string framework =
      plsys::SystemTools::FindDirectory(frameworkName.c_str(), this->SearchPaths, true);
    if (!framework.empty()) {
      return framework;
    }
  }
  return std::string();
}
