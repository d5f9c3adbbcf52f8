/*
 * Builds the include graph of a file by scanning text, depth first. FindDependencies fetches or
 * creates a record and has it scanned; each accepted include line goes through AddDependency,
 * which does the same for the named file before linking the two records. Records are keyed by
 * resolved path, and resolved paths are cached per including directory, so the search paths must
 * be complete before the first lookup. SetMakefile has to come before a walk, because a file that
 * is not found is looked up among the sources of the makefile.
 */
#include "plMakeDepend.h"

#include "hosys/SystemTools.h"
#include "plMakefile.h"
#include "plSourceFile.h"
#include "plSystemTools.h"

#include <fstream>

void plDependInformation::AddDependencies(plDependInformation* other)
{
  if (other != this && this->DependencySet.insert(other).second) {
    this->Dependencies.push_back(other);
  }
}

plMakeDepend::plMakeDepend()
  : IncludeFilter("^.*$")
  , ComplainFilter("^$")
{
}

plMakeDepend::~plMakeDepend() = default;

void plMakeDepend::SetMakefile(plMakefile* makefile)
{
  this->Makefile = makefile;
  this->IncludeFilter.compile(makefile->GetIncludeRegularExpression());
  this->ComplainFilter.compile(makefile->GetComplainRegularExpression());
  // Each directory is taken by value: expanding variables rewrites the text in place, and the
  // makefile's own list must keep its references.
  for (std::string dir : makefile->GetIncludeDirectories()) {
    makefile->ExpandVariablesInString(dir);
    this->AddSearchPath(dir);
  }
}

void plMakeDepend::AddSearchPath(const std::string& path)
{
  this->SearchPaths.push_back(path);
}

const plDependInformation* plMakeDepend::FindDependencies(const char* file)
{
  plDependInformation* info = this->GetDependInformation(file, nullptr);
  this->GenerateDependInformation(info);
  return info;
}

void plMakeDepend::GenerateDependInformation(plDependInformation* info)
{
  if (info->Scanned) {
    return;
  }
  // Marked first, so a cycle of includes reads every file once.
  info->Scanned = true;

  bool found = false;
  if (plsys::SystemTools::FileExists(info->FilePath.c_str(), true)) {
    this->DependWalk(info);
    found = true;
  }
  // Listed depends count as a find by themselves, so a source that is not on disk but has some is
  // neither looked up below nor complained about.
  if (info->Source) {
    for (std::string const& depend : info->Source->GetDepends()) {
      this->AddDependency(info, depend.c_str());
    }
    found = found || !info->Source->GetDepends().empty();
  }
  if (!found) {
    found = this->FindDeclaredSource(info);
  }
  if (!found) {
    // The filter sees the name as the include line wrote it. With the initial pattern "^$" no
    // nonempty name is reported; the record then stays in the graph with an empty path, which
    // readers of Dependencies must expect.
    if (this->ComplainFilter.find(info->WrittenName.c_str())) {
      plSystemTools::Error("error cannot find dependencies for ", info->FilePath.c_str());
    } else {
      info->FilePath.clear();
    }
  }
}

// A source the directory declares but that does not exist yet (a generated header) counts as
// found; it is not read.
bool plMakeDepend::FindDeclaredSource(plDependInformation* info)
{
  std::string name = plsys::SystemTools::GetFilenameWithoutExtension(info->FilePath);
  plSourceFile* source = this->Makefile->GetSource(name.c_str());
  if (!source) {
    return false;
  }
  const std::string& sourcePath = source->GetFullPath();
  if (sourcePath == info->FilePath) {
    return true;
  }
  // With search path "/b" and record path "gen/a.h" the candidate is "/b/gen/a.h". On a match the
  // record takes that path, while its key in Records stays the old one.
  for (std::string path : this->SearchPaths) {
    if (!path.empty() && path.back() != '/') {
      path += "/";
    }
    path += info->FilePath;
    if (path == sourcePath) {
      info->FilePath = path;
      return true;
    }
  }
  return false;
}

bool plMakeDepend::FollowInclude(const std::string& name, const plDependInformation* info)
{
  if (this->IncludeFilter.find(name.c_str())) {
    return true;
  }
  if (this->ReportSkipped) {
    plSystemTools::Error("Skipping ", name.c_str(), " for file ", info->FilePath.c_str());
  }
  return false;
}

void plMakeDepend::DependWalk(plDependInformation* info)
{
  // A plain text match: "# include <x/y.h>" yields "x/y.h". Conditions are not evaluated, so an
  // include under a false #if counts too.
  plsys::RegularExpression includeLine("^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]");
  std::ifstream fin(info->FilePath.c_str());
  if (!fin) {
    plSystemTools::Error("Cannot open ", info->FilePath.c_str());
    return;
  }
  std::string line;
  while (plsys::SystemTools::GetLineFromStream(fin, line)) {
    if (includeLine.find(line.c_str())) {
      std::string name = includeLine.group_text(1);
      if (this->FollowInclude(name, info)) {
        this->AddDependency(info, name.c_str());
      }
    }
  }
}

void plMakeDepend::AddDependency(plDependInformation* info, const char* file)
{
  plDependInformation* dependency = this->GetDependInformation(file, info->DirectoryPart.c_str());
  this->GenerateDependInformation(dependency);
  info->AddDependencies(dependency);
}

plDependInformation* plMakeDepend::GetDependInformation(const char* file, const char* extraPath)
{
  std::string fullPath = this->FullPath(file, extraPath);
  auto it = this->Records.find(fullPath);
  if (it != this->Records.end()) {
    return it->second.get();
  }
  // Held by pointer, so the records that callers further up the recursion are working on stay put
  // while the map grows.
  auto info = std::make_unique<plDependInformation>();
  info->FilePath = fullPath;
  info->DirectoryPart = plsys::SystemTools::GetFilenamePath(fullPath);
  info->WrittenName = file;
  plDependInformation* result = info.get();
  this->Records.emplace(fullPath, std::move(info));
  return result;
}

std::string plMakeDepend::FullPath(const char* name, const char* extraPath)
{
  // A null and an empty directory share one cache: an empty one only adds the bare name as a
  // candidate, which has been tried first anyway.
  auto& resolved = this->ResolvedPaths[extraPath ? extraPath : ""];
  auto cached = resolved.find(name);
  if (cached != resolved.end()) {
    return cached->second;
  }
  auto inDirectory = [name](std::string dir) {
    if (!dir.empty() && dir.back() != '/') {
      dir += "/";
    }
    return dir + name;
  };
  // The first existing candidate wins: the name as given, then the search paths in order, and the
  // including file's directory last.
  std::vector<std::string> candidates;
  candidates.emplace_back(name);
  for (std::string const& dir : this->SearchPaths) {
    candidates.push_back(inDirectory(dir));
  }
  if (extraPath) {
    candidates.push_back(inDirectory(extraPath));
  }
  for (std::string const& candidate : candidates) {
    if (plsys::SystemTools::FileExists(candidate.c_str(), true)) {
      std::string fullPath = plsys::SystemTools::CollapseFullPath(candidate.c_str());
      resolved.emplace(name, fullPath);
      return fullPath;
    }
  }
  // A miss is not cached, so the next call probes the disk again.
  return name;
}
