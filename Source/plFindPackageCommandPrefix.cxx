// The directory layouts find_package searches under one installation prefix: chains of small
// generators, each turning one directory into zero or more subdirectories, ending in a visit
// that tests the configuration file names.
#include "plFindPackageCommand.h"

#include "hosys/Directory.h"
#include "hosys/Glob.h"
#include "hosys/StringCompare.h"
#include "hosys/SystemTools.h"

#include <iostream>
#include <memory>

namespace {

class plFileList;

// One link of a chain: turns a parent directory into candidates and hands each to the next
// link, or to the list's visit at the end.  Each generator owns its successor.
class plFileListGeneratorBase
{
public:
  plFileListGeneratorBase() = default;
  // A copy takes the settings only; the successor stays with the original.
  plFileListGeneratorBase(plFileListGeneratorBase const&) {}
  plFileListGeneratorBase& operator=(plFileListGeneratorBase const&) = delete;
  virtual ~plFileListGeneratorBase() = default;
  virtual bool Search(std::string const& parent, plFileList& list) = 0;
  // A copy of this generator's own settings, without its successor.
  virtual std::unique_ptr<plFileListGeneratorBase> Clone() const = 0;

  bool Search(plFileList& list) { return this->Search(std::string(), list); }
  plFileListGeneratorBase* SetNext(plFileListGeneratorBase const& next)
  {
    this->NextGenerator = next.Clone();
    return this->NextGenerator.get();
  }

protected:
  bool Consider(std::string const& fullPath, plFileList& list);
  // Considers parent + each entry in turn; true at the first the chain accepts.
  bool ConsiderEach(std::string const& parent,
                    std::vector<std::string> const& entries,
                    plFileList& list);

private:
  std::unique_ptr<plFileListGeneratorBase> NextGenerator;
};

class plFileList
{
public:
  virtual ~plFileList() = default;
  // Copies the generator into the chain; returns the list so that appends chain.
  plFileList& operator/(plFileListGeneratorBase const& gen)
  {
    if (this->Last) {
      this->Last = this->Last->SetNext(gen);
    } else {
      this->First = gen.Clone();
      this->Last = this->First.get();
    }
    return *this;
  }
  bool Search() { return this->First ? this->First->Search(*this) : false; }
  virtual bool Visit(std::string const& fullPath) = 0;

private:
  std::unique_ptr<plFileListGeneratorBase> First;
  plFileListGeneratorBase* Last = nullptr;
};

bool plFileListGeneratorBase::Consider(std::string const& fullPath, plFileList& list)
{
  if (this->NextGenerator) {
    return this->NextGenerator->Search(fullPath + "/", list);
  }
  return list.Visit(fullPath + "/");
}

bool plFileListGeneratorBase::ConsiderEach(std::string const& parent,
                                           std::vector<std::string> const& entries,
                                           plFileList& list)
{
  for (std::string const& entry : entries) {
    if (this->Consider(parent + entry, list)) {
      return true;
    }
  }
  return false;
}

class plFindPackageFileList : public plFileList
{
public:
  explicit plFindPackageFileList(plFindPackageCommand* command, bool applySuffixes = true)
    : Command(command)
    , ApplySuffixes(applySuffixes)
  {
  }

private:
  bool Visit(std::string const& fullPath) override
  {
    return this->ApplySuffixes ? this->Command->SearchDirectory(fullPath)
                               : this->Command->CheckDirectory(fullPath);
  }
  plFindPackageCommand* Command;
  bool ApplySuffixes;
};

// The entries of a directory other than "." and ".."; none when it cannot be listed.
std::vector<std::string> ListEntries(std::string const& dir)
{
  std::vector<std::string> entries;
  plsys::Directory d;
  d.Load(dir.c_str());
  for (unsigned long i = 0; i < d.GetNumberOfFiles(); ++i) {
    const char* fname = d.GetFile(i);
    if (!plsys::Directory::IsDotOrDotDot(fname)) {
      entries.emplace_back(fname);
    }
  }
  return entries;
}

class plFileListGeneratorFixed : public plFileListGeneratorBase
{
public:
  explicit plFileListGeneratorFixed(std::string const& str)
    : SubDirectory(str)
  {
  }
  bool Search(std::string const& parent, plFileList& lister) override
  {
    return this->Consider(parent + this->SubDirectory, lister);
  }
  std::unique_ptr<plFileListGeneratorBase> Clone() const override
  {
    return std::make_unique<plFileListGeneratorFixed>(*this);
  }

private:
  std::string SubDirectory;
};

class plFileListGeneratorEnumerate : public plFileListGeneratorBase
{
public:
  explicit plFileListGeneratorEnumerate(std::vector<std::string> const& v)
    : SubDirectories(v)
  {
  }
  bool Search(std::string const& parent, plFileList& lister) override
  {
    return this->ConsiderEach(parent, this->SubDirectories, lister);
  }
  std::unique_ptr<plFileListGeneratorBase> Clone() const override
  {
    return std::make_unique<plFileListGeneratorEnumerate>(*this);
  }

private:
  std::vector<std::string> const& SubDirectories;
};

// Entries whose names begin with one of the package names, in any case; an entry matching
// two names is considered twice.
class plFileListGeneratorProject : public plFileListGeneratorBase
{
public:
  explicit plFileListGeneratorProject(std::vector<std::string> const& names)
    : Names(names)
  {
  }
  bool Search(std::string const& parent, plFileList& lister) override
  {
    std::vector<std::string> matches;
    for (std::string const& fname : ListEntries(parent)) {
      for (std::string const& name : this->Names) {
        if (plsysString_strncasecmp(fname.c_str(), name.c_str(), name.length()) == 0) {
          matches.push_back(fname);
        }
      }
    }
    return this->ConsiderEach(parent, matches, lister);
  }
  std::unique_ptr<plFileListGeneratorBase> Clone() const override
  {
    return std::make_unique<plFileListGeneratorProject>(*this);
  }

private:
  std::vector<std::string> const& Names;
};

// Entries equal, in any case, to a package name followed by the suffix (".framework", ".app").
class plFileListGeneratorMacProject : public plFileListGeneratorBase
{
public:
  plFileListGeneratorMacProject(std::vector<std::string> const& names, const char* ext)
    : Names(names)
    , Extension(ext)
  {
  }
  bool Search(std::string const& parent, plFileList& lister) override
  {
    std::vector<std::string> matches;
    for (std::string const& fname : ListEntries(parent)) {
      for (std::string const& name : this->Names) {
        std::string packageName = name + this->Extension;
        if (plsysString_strcasecmp(fname.c_str(), packageName.c_str()) == 0) {
          matches.push_back(fname);
        }
      }
    }
    return this->ConsiderEach(parent, matches, lister);
  }
  std::unique_ptr<plFileListGeneratorBase> Clone() const override
  {
    return std::make_unique<plFileListGeneratorMacProject>(*this);
  }

private:
  std::vector<std::string> const& Names;
  std::string Extension;
};

class plFileListGeneratorCaseInsensitive : public plFileListGeneratorBase
{
public:
  explicit plFileListGeneratorCaseInsensitive(std::string const& name)
    : DirectoryName(name)
  {
  }
  bool Search(std::string const& parent, plFileList& lister) override
  {
    for (std::string const& fname : ListEntries(parent)) {
      if (plsysString_strcasecmp(fname.c_str(), this->DirectoryName.c_str()) == 0 &&
          this->Consider(parent + fname, lister)) {
        return true;
      }
    }
    return false;
  }
  std::unique_ptr<plFileListGeneratorBase> Clone() const override
  {
    return std::make_unique<plFileListGeneratorCaseInsensitive>(*this);
  }

private:
  std::string DirectoryName;
};

class plFileListGeneratorGlob : public plFileListGeneratorBase
{
public:
  explicit plFileListGeneratorGlob(std::string const& pattern)
    : Pattern(pattern)
  {
  }
  bool Search(std::string const& parent, plFileList& lister) override
  {
    plsys::Glob g;
    if (!g.FindFiles(parent + this->Pattern)) {
      return false;
    }
    for (std::string const& file : g.GetFiles()) {
      if (plsys::SystemTools::FileIsDirectory(file.c_str()) && this->Consider(file, lister)) {
        return true;
      }
    }
    return false;
  }
  std::unique_ptr<plFileListGeneratorBase> Clone() const override
  {
    return std::make_unique<plFileListGeneratorGlob>(*this);
  }

private:
  std::string Pattern;
};

// The prefix without its trailing "/": the first link of every chain.
plFileListGeneratorFixed PrefixGenerator(std::string const& prefix)
{
  return plFileListGeneratorFixed(prefix.substr(0, prefix.size() - 1));
}

// One layout: true when the chain of generators leads to the package's configuration file.
template<typename... Generators>
bool SearchLayout(plFindPackageCommand* command, Generators const&... generators)
{
  plFindPackageFileList lister(command);
  return (lister / ... / generators).Search();
}

} // namespace

bool plFindPackageCommand::SearchPrefix(std::string const& prefix_in)
{
  if (this->FindDebug) {
    std::cerr << "Checking prefix [" << prefix_in << "]\n";
  }
  if (!plsys::SystemTools::FileIsDirectory(prefix_in.c_str())) {
    return false;
  }
  if (this->SearchDirectory(prefix_in)) {
    return true;
  }

  plFileListGeneratorFixed prefix = PrefixGenerator(prefix_in);
  plFileListGeneratorCaseInsensitive plonDir("plon");
  plFileListGeneratorProject project(this->PackageNames);
  if (SearchLayout(this, prefix, plonDir) || SearchLayout(this, prefix, project) ||
      SearchLayout(this, prefix, project, plonDir)) {
    return true;
  }

  std::vector<std::string> common;
  if (this->SearchLib64) {
    common.emplace_back("lib64");
  }
  common.emplace_back("lib");
  common.emplace_back("share");
  plFileListGeneratorEnumerate commonDirs(common);
  return SearchLayout(this, prefix, commonDirs, plFileListGeneratorFixed("plon"), project) ||
    SearchLayout(this, prefix, commonDirs, project) ||
    SearchLayout(this, prefix, commonDirs, project, plonDir);
}

bool plFindPackageCommand::SearchFrameworkPrefix(std::string const& prefix_in)
{
  if (this->FindDebug) {
    std::cerr << "Checking framework prefix [" << prefix_in << "]\n";
  }
  plFileListGeneratorFixed prefix = PrefixGenerator(prefix_in);
  plFileListGeneratorMacProject framework(this->PackageNames, ".framework");
  plFileListGeneratorCaseInsensitive plonDir("plon");
  plFileListGeneratorFixed resources("Resources");
  plFileListGeneratorFixed versions("Versions");
  plFileListGeneratorGlob versionResources("*/Resources");
  return SearchLayout(this, prefix, framework, resources) ||
    SearchLayout(this, prefix, framework, resources, plonDir) ||
    SearchLayout(this, prefix, framework, versions, versionResources) ||
    SearchLayout(this, prefix, framework, versions, versionResources, plonDir);
}

bool plFindPackageCommand::SearchAppBundlePrefix(std::string const& prefix_in)
{
  if (this->FindDebug) {
    std::cerr << "Checking bundle prefix [" << prefix_in << "]\n";
  }
  plFileListGeneratorFixed prefix = PrefixGenerator(prefix_in);
  plFileListGeneratorMacProject bundle(this->PackageNames, ".app");
  plFileListGeneratorFixed resources("Contents/Resources");
  return SearchLayout(this, prefix, bundle, resources) ||
    SearchLayout(this, prefix, bundle, resources, plFileListGeneratorCaseInsensitive("plon"));
}

bool plFindPackageCommand::SearchDirectory(std::string const& dir)
{
  for (std::string const& suffix : this->SearchPathSuffixes) {
    std::string d = dir;
    if (!suffix.empty()) {
      d += suffix + "/";
    }
    if (this->CheckDirectory(d)) {
      return true;
    }
  }
  return false;
}

bool plFindPackageCommand::CheckDirectory(std::string const& dir)
{
  std::string file;
  if (this->FindConfigFile(dir.substr(0, dir.size() - 1), file)) {
    plsys::SystemTools::ConvertToUnixSlashes(file);
    this->ConfigFileFound = file;
    return true;
  }
  return false;
}

bool plFindPackageCommand::FindConfigFile(std::string const& dir, std::string& file)
{
  if (this->IgnoredDirectories.count(dir)) {
    return false;
  }
  for (std::string const& name : this->ConfigFileNames) {
    file = dir + "/" + name;
    if (this->FindDebug) {
      std::cerr << "Checking file [" << file << "]\n";
    }
    if (plsys::SystemTools::FileExists(file.c_str(), true) && this->CheckVersion(file)) {
      return true;
    }
  }
  return false;
}
