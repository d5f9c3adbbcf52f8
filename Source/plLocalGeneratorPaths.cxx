// plLocalGenerator: path conversion against the directory's four directories, and the names of
// object files below a target's directory.
#include "plLocalGenerator.h"

#include "hosys/MD5.h"
#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"
#include "plon.h"

#include <algorithm>
#include <cstdio>
#include <string>

// ---- Path conversion --------------------------------------------------------------------

// The split gives an empty last name for a trailing slash; a directory written with one is
// the same directory.  A further slash before it still shows as an empty name.
static void plLocalGeneratorDropTrailingSlash(std::vector<std::string>& components)
{
  // The size check leaves a list of one component alone, so a list that had a component never ends
  // up empty.
  if (components.size() > 1 && components.back().empty()) {
    components.pop_back();
  }
}

void plLocalGenerator::SetupPathConversions()
{
  // The directories are split once, on the first Convert. If the Makefile's directories change
  // later, these lists keep the old ones.
  if (this->PathConversionsSetup) {
    return;
  }
  auto split = [](const char* dir, std::vector<std::string>& components) {
    // Collapsing first removes "." and ".." names, which would upset the name by name comparison
    // in ConvertToRelativePath.
    std::string full = plsys::SystemTools::CollapseFullPath(dir);
    plsys::SystemTools::SplitPath(full.c_str(), components);
  };
  split(this->Makefile->GetHomeDirectory(), this->HomeSourceComponents);
  split(this->Makefile->GetStartDirectory(), this->StartSourceComponents);
  split(this->Makefile->GetHomeOutputDirectory(), this->HomeOutputComponents);
  split(this->Makefile->GetStartOutputDirectory(), this->StartOutputComponents);
  this->PathConversionsSetup = true;
}

const char* plLocalGenerator::GetRelativeRootPath(RelativeRoot relroot) const
{
  switch (relroot) {
    case ROOT_HOME:
      return this->Makefile->GetHomeDirectory();
    case ROOT_START:
      return this->Makefile->GetStartDirectory();
    case ROOT_HOME_OUTPUT:
      return this->Makefile->GetHomeOutputDirectory();
    case ROOT_START_OUTPUT:
      return this->Makefile->GetStartOutputDirectory();
    case ROOT_NONE:
    case ROOT_FULL:
      break;
  }
  // ROOT_NONE and ROOT_FULL stand for no directory; the Convert that takes a root as its remote
  // side turns this null into an empty string.
  return nullptr;
}

std::string plLocalGenerator::Convert(const char* source,
                                      RelativeRoot relative,
                                      OutputFormat output,
                                      bool optional)
{
  this->SetupPathConversions();
  std::string result = source ? source : "";
  // Must be taken before the conversion: the checks at the end ask what the caller passed in, and
  // by then a full path may have become relative.
  bool const fullPath = plsys::SystemTools::FileIsFullPath(result.c_str());
  // An optional conversion takes place only if the directory uses relative paths. This covers
  // ROOT_FULL too: an optional call may return the path uncollapsed.
  if (!optional || this->UseRelativePaths) {
    switch (relative) {
      case ROOT_HOME:
        result = this->ConvertToRelativePath(this->HomeSourceComponents, result.c_str());
        break;
      case ROOT_START:
        result = this->ConvertToRelativePath(this->StartSourceComponents, result.c_str());
        break;
      case ROOT_HOME_OUTPUT:
        result = this->ConvertToRelativePath(this->HomeOutputComponents, result.c_str());
        break;
      case ROOT_START_OUTPUT:
        result = this->ConvertToRelativePath(this->StartOutputComponents, result.c_str());
        break;
      case ROOT_FULL:
        result = plsys::SystemTools::CollapseFullPath(result.c_str());
        break;
      case ROOT_NONE:
        break;
    }
  }
  // A relative path "-name" would reach the compiler, the linker or make as an option.
  if (fullPath && !result.empty() && result[0] == '-') {
    // For example /proj/-x.c seen from /proj becomes "-x.c" and leaves here as "./-x.c". Text that
    // was relative on input is not touched, since it may be meant as an option.
    result.insert(0, "./");
  }
  // A path made from a file name holds no make variable reference: its "$(NAME)" is text.  Only
  // a writer's own relative text may start with one ("$(CONFIG)/x.o").
  if (output == FORMAT_SHELL && (fullPath || result.compare(0, 2, "$(") != 0)) {
    return this->EscapeForShell(result.c_str(), false);
  }
  // Shell text arrives here only if it was relative and began with "$("; it is then escaped with
  // true instead of false, which leaves the make reference working.
  return this->ConvertToOutputFormat(result.c_str(), output);
}

// Goes the other way from the first Convert: the root is the destination and `local` is the
// directory to start from. With a build top of /p/b, going from /p/b/sub to ROOT_HOME_OUTPUT gives
// "..".
std::string plLocalGenerator::Convert(RelativeRoot remote,
                                      const char* local,
                                      OutputFormat output,
                                      bool optional)
{
  const char* remotePath = this->GetRelativeRootPath(remote);
  if (!remotePath) {
    return "";
  }
  // Without a starting directory, or when an optional conversion is not wanted, the root's own
  // path is used.
  if (!local || (optional && !this->UseRelativePaths)) {
    return this->ConvertToOutputFormat(remotePath, output);
  }
  std::vector<std::string> components;
  plsys::SystemTools::SplitPath(local, components);
  plLocalGeneratorDropTrailingSlash(components);
  return this->ConvertToOutputFormat(this->ConvertToRelativePath(components, remotePath).c_str(),
                                     output);
}

std::string plLocalGenerator::ConvertToOutputFormat(const char* source, OutputFormat output)
{
  switch (output) {
    case FORMAT_MAKEFILE:
      return plSystemTools::ConvertToOutputPath(source ? source : "");
    case FORMAT_SHELL:
      return this->EscapeForShell(source, true);
    case FORMAT_RESPONSE:
      // Differs from FORMAT_SHELL only in the second argument, so a make reference is not kept as
      // one in a response file.
      return this->EscapeForShell(source, false);
    case FORMAT_UNCHANGED:
      break;
  }
  return source ? source : "";
}

std::string plLocalGenerator::ConvertToOutputForExisting(const char* remote, RelativeRoot local)
{
  // Passing true for optional keeps the path as given unless the directory uses relative paths.
  return this->Convert(remote, local, FORMAT_SHELL, true);
}

std::string plLocalGenerator::ConvertToOutputForExisting(RelativeRoot remote, const char* local)
{
  return this->Convert(remote, local, FORMAT_SHELL, true);
}

std::string plLocalGenerator::ConvertToLinkReference(std::string const& lib)
{
  // Not optional, unlike ConvertToOutputForExisting: a library is made relative to the build
  // directory wherever ConvertToRelativePath allows it, even if UseRelativePaths is off.
  return this->Convert(lib.c_str(), ROOT_START_OUTPUT, FORMAT_SHELL, false);
}

// Whether `path` is `top` or lies below it; an empty top holds nothing.
static bool plLocalGeneratorNotAbove(const char* path, std::string const& top)
{
  // The empty test matters because ConfigureRelativePaths clears the binary top for a network
  // path, and nothing may then count as lying in it.
  return !top.empty() &&
    (plsys::SystemTools::ComparePath(path, top.c_str()) ||
     plsys::SystemTools::IsSubDirectory(path, top.c_str()));
}

std::string plLocalGenerator::ConvertToRelativePath(const std::vector<std::string>& local,
                                                    const char* remote,
                                                    bool force)
{
  std::string const remotePath = remote ? remote : "";
  // A relative or quoted text, or an unusable directory, cannot be converted: kept as given.
  if (!plsys::SystemTools::FileIsFullPath(remotePath.c_str()) || local.empty() ||
      local.back().empty()) {
    return remotePath;
  }
  // The tops are needed by the tree checks below and are worked out on first use, unless
  // SetRelativePathTops has given them.
  if (!this->RelativePathsConfigured) {
    this->ConfigureRelativePaths();
  }
  if (!force) {
    std::string const localPath = plsys::SystemTools::JoinPath(local);
    bool const inBinary =
      plLocalGeneratorNotAbove(localPath.c_str(), this->RelativePathTopBinary) &&
      plLocalGeneratorNotAbove(remotePath.c_str(), this->RelativePathTopBinary);
    bool const inSource =
      plLocalGeneratorNotAbove(localPath.c_str(), this->RelativePathTopSource) &&
      plLocalGeneratorNotAbove(remotePath.c_str(), this->RelativePathTopSource);
    // Both ends must lie in the same tree. With tops /p/src and /p/bld, going from /p/bld to
    // /p/src/a.c keeps the full path, so the two trees can be moved apart. Passing force skips
    // this test.
    if (!inBinary && !inSource) {
      return remotePath;
    }
  }

  std::vector<std::string> remoteComponents;
  plsys::SystemTools::SplitPath(remotePath.c_str(), remoteComponents);
  plLocalGeneratorDropTrailingSlash(remoteComponents);

  std::size_t common = 0;
  while (common < local.size() && common < remoteComponents.size() &&
         plsys::SystemTools::ComparePath(local[common].c_str(), remoteComponents[common].c_str())) {
    ++common;
  }
  // Not even the root agrees, as with two different drives, so no relative path leads from one to
  // the other.
  if (common == 0) {
    return remotePath;
  }
  if (common == local.size() && common == remoteComponents.size()) {
    return ".";
  }
  // Only an empty name from a doubled trailing slash is left: "/a/b//" seen from /a/b gives "./".
  if (remoteComponents.size() == common + 1 && remoteComponents.back().empty() &&
      common == local.size()) {
    return "./";
  }

  // One ".." for each local name past the common part, then the remaining remote names. From
  // /p/b/sub to /p/s/x.c the root and "p" are common, so the two names left give "../..", and the
  // result is "../../s/x.c".
  std::string result;
  for (std::size_t i = common; i < local.size(); ++i) {
    result += "..";
    if (i + 1 < local.size()) {
      result += "/";
    }
  }
  for (std::size_t i = common; i < remoteComponents.size(); ++i) {
    // The slash is added only after existing text, so a file directly below the directory comes
    // out as "x.c" and not as "/x.c", which would be a full path.
    if (!result.empty()) {
      result += "/";
    }
    result += remoteComponents[i];
  }
  // Only empty names were left: the directory itself.
  return result.empty() ? "./" : result;
}

void plLocalGenerator::ConfigureRelativePaths()
{
  this->RelativePathTopSource = this->FindRelativePathTopSource();
  std::string binaryTop = this->FindRelativePathTopBinary();
  // A network path ("//host/...") is never left through a relative path.
  if (binaryTop.size() >= 2 && binaryTop[0] == '/' && binaryTop[1] == '/') {
    // An empty top matches no path, so relative paths within the build tree are switched off
    // altogether.
    binaryTop.clear();
  }
  this->RelativePathTopBinary = binaryTop;
  this->RelativePathsConfigured = true;
}

// Climbs through the parents for as long as each directory lies below its parent's top. A child
// /p/a of /p gets /p, while a child at /ext starts a top of its own, which its own children can
// then inherit.
std::string plLocalGenerator::FindRelativePathTopSource()
{
  const char* start = this->Makefile->GetStartDirectory();
  if (this->Parent) {
    std::string parentTop = this->Parent->FindRelativePathTopSource();
    if (plsys::SystemTools::IsSubDirectory(start, parentTop.c_str())) {
      return parentTop;
    }
  }
  return start;
}

std::string plLocalGenerator::FindRelativePathTopBinary()
{
  const char* start = this->Makefile->GetStartOutputDirectory();
  if (this->Parent) {
    std::string parentTop = this->Parent->FindRelativePathTopBinary();
    // Same rule as for the source, but decided on the build directories alone: a directory can
    // inherit the source top and still start a new binary top.
    if (plsys::SystemTools::IsSubDirectory(start, parentTop.c_str())) {
      return parentTop;
    }
  }
  return start;
}

const std::string& plLocalGenerator::GetRelativePathTopSource()
{
  if (!this->RelativePathsConfigured) {
    this->ConfigureRelativePaths();
  }
  return this->RelativePathTopSource;
}

const std::string& plLocalGenerator::GetRelativePathTopBinary()
{
  if (!this->RelativePathsConfigured) {
    this->ConfigureRelativePaths();
  }
  return this->RelativePathTopBinary;
}

// Marks the tops as configured, so the lazy computation will not replace them. They are stored as
// given, without the clearing of network paths that ConfigureRelativePaths does.
void plLocalGenerator::SetRelativePathTops(const std::string& topSource,
                                           const std::string& topBinary)
{
  this->RelativePathTopSource = topSource;
  this->RelativePathTopBinary = topBinary;
  this->RelativePathsConfigured = true;
}

// ---- Object file names ------------------------------------------------------------------

void plLocalGenerator::ComputeObjectMaxPath()
{
  // This default stays in force whenever the variable is unset, empty or rejected below.
  this->ObjectPathMax = 1000;
  const char* value = this->Makefile->GetDefinition("PLON_OBJECT_PATH_MAX");
  if (value && *value) {
    unsigned int pmax = 0;
    if (sscanf(value, "%u", &pmax) != 1) {
      std::string w = "PLON_OBJECT_PATH_MAX is set to \"";
      w += value;
      w += "\", which fails to parse as a positive integer.  The value will be ignored.";
      this->Makefile->IssueMessage(plon::AUTHOR_WARNING, w);
    } else if (pmax < 128) {
      std::string w = "PLON_OBJECT_PATH_MAX is set to ";
      w += std::to_string(pmax);
      w += ", which is less than the minimum of 128.  The value will be ignored.";
      this->Makefile->IssueMessage(plon::AUTHOR_WARNING, w);
    } else {
      this->ObjectPathMax = pmax;
    }
  }
  // Warnings already given belong to the old limit, so each directory may warn again under the new
  // one.
  this->ObjectPathWarned.clear();
}

// The 32 lower-case hexadecimal digits of the MD5 digest of the text.
static std::string plLocalGeneratorMD5(std::string const& text)
{
  unsigned char digest[16];
  plsysMD5* md5 = plsysMD5_New();
  plsysMD5_Initialize(md5);
  plsysMD5_Append(md5, text.data(), static_cast<int>(text.size()));
  plsysMD5_Finalize(md5, digest);
  plsysMD5_Delete(md5);
  static const char hex[] = "0123456789abcdef";
  std::string result;
  for (unsigned char byte : digest) {
    // The high half of the byte comes first, so 0x4f is written as "4f" and 16 bytes give 32
    // digits.
    result += hex[byte >> 4];
    result += hex[byte & 0xF];
  }
  return result;
}

// Replaces the leading directories of the name by their digest so that it fits maxLength.
static bool plLocalGeneratorShortenObjectName(std::string& name, std::string::size_type maxLength)
{
  // Cutting at this position or later leaves at most maxLength - 32 characters, which makes room
  // for the digest. A name of 200 with a limit of 100 searches from 132; a slash at 140 gives 32 +
  // 60 = 92. With a limit under 32 the search starts past the end and fails.
  std::string::size_type from = name.size() - maxLength + 32;
  std::string::size_type slash = name.find('/', from);
  // The file name itself is too long to keep whole; the name stays unchanged and the caller is
  // told.
  if (slash == std::string::npos) {
    return false;
  }
  // The slash stays in the name, and equal leading directories give equal digests, so their files
  // still share a directory.
  name = plLocalGeneratorMD5(name.substr(0, slash)) + name.substr(slash);
  return true;
}

static bool plLocalGeneratorCheckObjectName(std::string& name,
                                            std::string::size_type dirLength,
                                            std::string::size_type maxFullLength)
{
  // Must come before the subtraction, which is unsigned and would wrap to a huge limit.
  if (dirLength >= maxFullLength) {
    return false;
  }
  std::string::size_type maxLength = maxFullLength - dirLength;
  if (name.size() <= maxLength) {
    return true;
  }
  return plLocalGeneratorShortenObjectName(name, maxLength);
}

// `name` with "_<n>" after the base of its file name, for the first n not in use; in front of
// every extension, so that names made from it by changing an extension differ too.
static std::string plLocalGeneratorNumberObjectName(std::string const& name,
                                                    std::set<std::string> const& used)
{
  std::string::size_type slash = name.rfind('/');
  std::string::size_type base = slash == std::string::npos ? 0 : slash + 1;
  // The search skips the first character of the file name, so a leading dot belongs to the base:
  // ".x.o" becomes ".x_1.o", and "sub/foo.c.o" becomes "sub/foo_1.c.o".
  std::string::size_type dot = name.find('.', base + 1);
  if (dot == std::string::npos) {
    dot = name.size();
  }
  for (unsigned long n = 1;; ++n) {
    std::string candidate = name.substr(0, dot) + "_" + std::to_string(n) + name.substr(dot);
    if (used.find(candidate) == used.end()) {
      return candidate;
    }
  }
}

// The returned reference is to the stored entry, so a change made through it is what later calls
// for the same name will get.
std::string& plLocalGenerator::CreateSafeUniqueObjectFileName(const char* sin,
                                                              std::string const& dirMax)
{
  std::string const name = sin ? sin : "";
  // Looked up by the name as passed in, before any replacement. A repeated request gets its first
  // answer back, whatever dirMax it brings, instead of being numbered as a clash with itself.
  auto found = this->UniqueObjectNames.find(name);
  if (found != this->UniqueObjectNames.end()) {
    return found->second;
  }

  // Leading slashes go, so a full path can be placed below the target's directory. For an empty
  // name or one made of slashes the search gives npos, and min turns that into an empty rest.
  std::string candidate = name.substr(std::min(name.find_first_not_of('/'), name.size()));
  plsys::SystemTools::ReplaceString(candidate, ":", "_");
  // Without this the object could land outside the target's directory: "../x/a b.c" becomes
  // "__/x/a_b.c".
  plsys::SystemTools::ReplaceString(candidate, "../", "__/");
  plsys::SystemTools::ReplaceString(candidate, " ", "_");

  if (this->Makefile->IsOn("PLON_MANGLE_OBJECT_FILE_NAMES")) {
    plsys::SystemTools::ReplaceString(candidate, "+", "_p_");
    if (this->UsedObjectNames.count(candidate) && candidate.find("_p_") != std::string::npos) {
      std::string const base = candidate;
      for (unsigned long n = 0; this->UsedObjectNames.count(candidate); ++n) {
        // Each round starts again from base, because once "_p_" has become "_p0_" there is nothing
        // left to replace. A second "a_p_.c" thus becomes "a_p0_.c", then "a_p1_.c".
        candidate = base;
        std::string numbered = "_p" + std::to_string(n) + "_";
        plsys::SystemTools::ReplaceString(candidate, "_p_", numbered.c_str());
      }
    }
  }

  // The check may shorten candidate in place. If it fails, the name is still used; the only effect
  // is a warning, given once for each dirMax.
  if (!plLocalGeneratorCheckObjectName(candidate, dirMax.size(), this->ObjectPathMax)) {
    if (this->ObjectPathWarned.insert(dirMax).second) {
      std::string w = "The object file directory\n  ";
      w += dirMax;
      w += "\nhas ";
      w += std::to_string(dirMax.size());
      w += " characters.  The maximum full path to an object file is ";
      w += std::to_string(this->ObjectPathMax);
      w += " characters (see PLON_OBJECT_PATH_MAX).  Object file\n  ";
      w += candidate;
      w += "\ncannot be safely placed under this directory.  The build may not work correctly.";
      this->Makefile->IssueMessage(plon::WARNING, w);
    }
  }

  // Two sources of the directory never share an object file: one would silently not build.
  if (this->UsedObjectNames.count(candidate)) {
    // For example "a b.c.o" and "a_b.c.o" both end up as "a_b.c.o", and the second becomes
    // "a_b_1.c.o". This has to follow the replacements and the shortening, since those are what
    // make different names equal.
    candidate = plLocalGeneratorNumberObjectName(candidate, this->UsedObjectNames);
  }
  this->UsedObjectNames.insert(candidate);
  return this->UniqueObjectNames.emplace(name, candidate).first->second;
}

// Inside the directory ranks best, then relative, then full.
static int plLocalGeneratorPathRank(std::string const& path)
{
  if (plsys::SystemTools::FileIsFullPath(path.c_str())) {
    return 2;
  }
  // "../x.c" ranks 1 and "sub/x.c" ranks 0.
  return path[0] == '.' ? 1 : 0;
}

std::string plLocalGenerator::GetObjectFileNameWithoutTarget(const plSourceFile& source,
                                                             std::string const& dirMax,
                                                             bool* hasSourceExtension)
{
  std::string const& fullPath = source.GetFullPath();
  // FORMAT_UNCHANGED keeps shell quoting out of the text, which goes on to become a file name.
  std::string const fromSource =
    this->Convert(fullPath.c_str(), ROOT_START, FORMAT_UNCHANGED, false);
  std::string const fromBinary =
    this->Convert(fullPath.c_str(), ROOT_START_OUTPUT, FORMAT_UNCHANGED, false);
  if (fromSource.empty() || fromBinary.empty()) {
    // Leaves *hasSourceExtension unwritten, so a caller that reads it must first check for an
    // empty name.
    return "";
  }

  int const rankSource = plLocalGeneratorPathRank(fromSource);
  int const rankBinary = plLocalGeneratorPathRank(fromBinary);
  // The lower rank wins, then the shorter text; on a full tie the source directory is used. A
  // generated /p/b/gen.c is "gen.c" from build directory /p/b, which beats "../b/gen.c" from /p/s.
  bool const useBinary =
    rankBinary < rankSource || (rankBinary == rankSource && fromBinary.size() < fromSource.size());
  std::string objectName = useBinary ? fromBinary : fromSource;

  if (plsys::SystemTools::FileIsFullPath(objectName.c_str())) {
    plon* pl = this->Makefile->GetPlonInstance();
    if (pl && pl->GetIsInTryCompile()) {
      // In a try-compile a source outside both trees is reduced to its file name, so its full path
      // is not rebuilt below the target's directory.
      objectName = plsys::SystemTools::GetFilenameName(fullPath);
    }
  }

  bool keptSourceExtension = true;
  // With KEEP_EXTENSION the name passes through as it is: nothing is cut off and no output
  // extension is added.
  if (!source.GetPropertyAsBool("KEEP_EXTENSION")) {
    const char* lang = source.GetLanguage();
    bool replace = this->NeedBackwardsCompatibility(2, 4, 255);
    if (!replace) {
      std::string var = "PLON_";
      var += lang ? lang : "";
      var += "_OUTPUT_EXTENSION_REPLACE";
      replace = this->Makefile->IsOn(var);
    }
    if (replace) {
      // Only a dot of the file name starts its extension, not one of a directory ("../").
      std::string::size_type slash = objectName.rfind('/');
      std::string::size_type dot = objectName.rfind('.');
      // In "../foo" the last dot comes before the last slash, so nothing is cut. "src/a.c" becomes
      // "src/a", and with an extension of ".o" ends as "src/a.o"; without replacement it would be
      // "src/a.c.o".
      if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        objectName = objectName.substr(0, dot);
        keptSourceExtension = false;
      }
    }
    if (const char* ext = this->GlobalGenerator
          ? this->GlobalGenerator->GetLanguageOutputExtension(source)
          : nullptr) {
      objectName += ext;
    }
  }
  if (hasSourceExtension) {
    *hasSourceExtension = keptSourceExtension;
  }
  // Making the name unique comes last because cutting the extension can make a.c and a.cxx equal.
  return this->CreateSafeUniqueObjectFileName(objectName.c_str(), dirMax);
}

const char* plLocalGenerator::GetSourceFileLanguage(const plSourceFile& source) const
{
  return source.GetLanguage();
}
