/*
 * Splits a source reference into directory and name, and tracks for each whether it is still
 * uncertain. The constructor settles what the spelling, the known extensions or a file on disk can
 * prove; the Update and DirectoryUse methods fill in the rest later. Each flag goes only from
 * ambiguous to settled, and a settled part is not rewritten by those methods. Matches compares two
 * references under whatever uncertainty remains and, on success, merges the other side's knowledge
 * into this one.
 */
#include "plSourceFileLocation.h"

#include "hosys/SystemTools.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"

#include <algorithm>

namespace {

bool InList(const std::vector<std::string>& list, const std::string& item)
{
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The directory made absolute against the directory object's source or binary directory.
std::string Absolute(const std::string& dir, const char* base)
{
  return plsys::SystemTools::CollapseFullPath(dir.c_str(), base);
}

} // namespace

plSourceFileLocation::plSourceFileLocation(plMakefile* mf, const char* name)
  : Makefile(mf)
{
  std::string n = name ? name : "";
  this->AmbiguousDirectory = !plsys::SystemTools::FileIsFullPath(n.c_str());
  this->AmbiguousExtension = true;
  // Directory and Name must be set before UpdateExtension, which builds its disk probe from them.
  // For "sub/foo.cxx" they become "sub" and "foo.cxx".
  this->Directory = plsys::SystemTools::GetFilenamePath(n);
  this->Name = plsys::SystemTools::GetFilenameName(n);
  this->UpdateExtension(n.c_str());
}

void plSourceFileLocation::Update(const char* name)
{
  if (this->AmbiguousDirectory) {
    this->UpdateDirectory(name);
  }
  if (this->AmbiguousExtension) {
    this->UpdateExtension(name);
  }
}

// The two halves are taken over independently. Name is copied whole because the extension is
// stored as part of it.
void plSourceFileLocation::Update(const plSourceFileLocation& loc)
{
  if (this->AmbiguousDirectory && !loc.AmbiguousDirectory) {
    this->Directory = loc.Directory;
    this->AmbiguousDirectory = false;
  }
  if (this->AmbiguousExtension && !loc.AmbiguousExtension) {
    this->Name = loc.Name;
    this->AmbiguousExtension = false;
  }
}

// Whichever of this and DirectoryUseBinary runs first decides the directory; later calls to either
// do nothing.
void plSourceFileLocation::DirectoryUseSource()
{
  if (this->AmbiguousDirectory) {
    this->Directory = Absolute(this->Directory, this->Makefile->GetStartDirectory());
    this->AmbiguousDirectory = false;
  }
}

void plSourceFileLocation::DirectoryUseBinary()
{
  if (this->AmbiguousDirectory) {
    this->Directory = Absolute(this->Directory, this->Makefile->GetStartOutputDirectory());
    this->AmbiguousDirectory = false;
  }
}

bool plSourceFileLocation::IsListedExtension(const std::string& ext) const
{
  return InList(this->Makefile->GetSourceExtensions(), ext) ||
    InList(this->Makefile->GetHeaderExtensions(), ext);
}

// Without a local or global generator, only the makefile's source and header lists decide.
bool plSourceFileLocation::IsKnownExtension(const std::string& ext) const
{
  plLocalGenerator* lg = this->Makefile->GetLocalGenerator();
  plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr;
  if (gg && gg->GetLanguageFromExtension(ext.c_str())) {
    return true;
  }
  return this->IsListedExtension(ext);
}

void plSourceFileLocation::UpdateExtension(const char* name)
{
  std::string n = name ? name : "";
  std::string ext = plsys::SystemTools::GetFilenameLastExtension(n);
  if (!ext.empty()) {
    // Drops the leading dot, since the lists are searched for the bare extension: "a.tar.gz" is
    // looked up as "gz".
    ext.erase(0, 1);
  }
  if (this->IsKnownExtension(ext)) {
    this->Name = plsys::SystemTools::GetFilenameName(n);
    this->AmbiguousExtension = false;
    return;
  }

  // An unknown extension may still be the whole name of an existing file ("README").
  std::string tryPath;
  // A relative directory is probed under the source directory only: "sub/README" is tried as the
  // start directory plus "/sub/README".
  if (this->AmbiguousDirectory) {
    tryPath = this->Makefile->GetStartDirectory();
    tryPath += "/";
  }
  if (!this->Directory.empty()) {
    tryPath += this->Directory;
    tryPath += "/";
  }
  tryPath += this->Name;
  if (plsys::SystemTools::FileExists(tryPath.c_str(), true)) {
    this->Name = plsys::SystemTools::GetFilenameName(n);
    this->AmbiguousExtension = false;
    // The file was found under the source directory, so a relative directory is settled there too.
    // A known extension returns earlier and leaves the directory ambiguous.
    this->DirectoryUseSource();
  }
}

void plSourceFileLocation::UpdateDirectory(const char* name)
{
  if (name && plsys::SystemTools::FileIsFullPath(name)) {
    this->Directory = plsys::SystemTools::GetFilenamePath(name);
    this->AmbiguousDirectory = false;
  }
}

bool plSourceFileLocation::MatchesAmbiguousExtension(const plSourceFileLocation& loc) const
{
  if (this->Name == loc.Name) {
    return true;
  }
  std::string::size_type n = loc.Name.size();
  // The length test comes first so that Name[n] is a valid index. With "foo.cxx" here and "foo" in
  // loc, n is 3, Name[3] is the dot, and "cxx" must be listed.
  if (n >= this->Name.size() || this->Name.compare(0, n, loc.Name) != 0 || this->Name[n] != '.') {
    return false;
  }
  return this->IsListedExtension(this->Name.substr(n + 1));
}

bool plSourceFileLocation::Matches(const plSourceFileLocation& loc)
{
  if (this->AmbiguousExtension && loc.AmbiguousExtension) {
    if (this->Name != loc.Name) {
      return false;
    }
  } else if (this->AmbiguousExtension) {
    // The side with the settled extension must be the one asked, so the roles swap here.
    if (!loc.MatchesAmbiguousExtension(*this)) {
      return false;
    }
  } else if (loc.AmbiguousExtension) {
    if (!this->MatchesAmbiguousExtension(loc)) {
      return false;
    }
  } else if (this->Name != loc.Name) {
    return false;
  }

  if (!this->AmbiguousDirectory && !loc.AmbiguousDirectory) {
    if (this->Directory != loc.Directory) {
      return false;
    }
  } else if (this->AmbiguousDirectory && loc.AmbiguousDirectory) {
    // Equal relative directories mean the same place only when both start from the same makefile.
    if (this->Makefile != loc.Makefile) {
      this->Makefile->IssueMessage(
        plon::INTERNAL_ERROR,
        "Matches error: Each side has a directory relative to a different location. "
        "This can occur when referencing a source file from a different directory.  "
        "This is not yet allowed.");
      return false;
    }
    if (this->Directory != loc.Directory) {
      return false;
    }
  } else {
    const plSourceFileLocation& rel = this->AmbiguousDirectory ? *this : loc;
    const std::string& full = this->AmbiguousDirectory ? loc.Directory : this->Directory;
    // The relative side may lie in either the source or the binary tree, so both expansions are
    // tried against the full directory.
    if (Absolute(rel.Directory, rel.Makefile->GetStartDirectory()) != full &&
        Absolute(rel.Directory, rel.Makefile->GetStartOutputDirectory()) != full) {
      return false;
    }
  }

  // Runs only after every test has passed, so a failed match leaves this location unchanged.
  this->Update(loc);
  return true;
}
