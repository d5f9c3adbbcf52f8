/*
 * Checks the arguments of `export` and carries out one of its two forms. For TARGETS, InitialPass
 * validates the file name and targets, then sets up a build-tree generator that writes the file
 * and leaves its first error in ErrorMessage. For PACKAGE, HandlePackage validates the name and
 * StorePackageRegistryDir adds an entry below HOME. Bad arguments fail the command, while a
 * registry entry that cannot be created only gives a warning.
 */
#include "plExportCommand.h"

#include "hosys/RegularExpression.h"
#include "hosys/SystemTools.h"
#include "plExportBuildFileGenerator.h"
#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"
#include "plLocalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <sys/stat.h>

plExportCommand::plExportCommand()
  : TargetsArg(&this->ArgumentsHelper, "TARGETS")
  , AppendArg(&this->ArgumentsHelper, "APPEND", &this->OptionGroup)
  , NamespaceArg(&this->ArgumentsHelper, "NAMESPACE", &this->OptionGroup)
  , FileArg(&this->ArgumentsHelper, "FILE", &this->OptionGroup)
{
  // TARGETS has nothing before it, and the group of APPEND, NAMESPACE and FILE comes after it.
  this->TargetsArg.Follows(nullptr);
  this->OptionGroup.Follows(&this->TargetsArg);
}

bool plExportCommand::InitialPass(std::vector<std::string> const& args, plExecutionStatus&)
{
  // Both forms need a keyword and at least one more argument, so HandlePackage can count on
  // args[1] being there, though it may be empty.
  if (args.size() < 2) {
    this->SetError("called with too few arguments");
    return false;
  }
  // PACKAGE is not among the keywords registered with the helper, so it has to branch off before
  // the parse.
  if (args[0] == "PACKAGE") {
    return this->HandlePackage(args);
  }

  std::vector<std::string> unknownArgs;
  this->ArgumentsHelper.Parse(&args, &unknownArgs);
  if (!unknownArgs.empty()) {
    this->SetError("Unknown arguments.");
    return false;
  }
  if (!this->TargetsArg.WasGiven()) {
    this->SetError("TARGETS option missing.");
    return false;
  }
  if (!this->FileArg.WasGiven()) {
    this->SetError("FILE <filename> option missing.");
    return false;
  }

  const std::string& given = this->FileArg.GetValue();
  // Only the last extension counts: "a.b.plon" passes, "a.plon.txt" does not.
  if (plsys::SystemTools::GetFilenameLastExtension(given) != ".plon") {
    this->SetError("FILE option given filename \"" + given +
                   "\" which does not have an extension of \".plon\".\n");
    return false;
  }
  // Collapsed before the guard, so ".." cannot lead a relative name into the source tree.
  std::string fname = given;
  if (!plsys::SystemTools::FileIsFullPath(fname.c_str())) {
    fname = this->Makefile->GetStartOutputDirectory();
    fname += "/";
    fname += given;
  }
  // With the output directory /p/build, "../src/x.plon" becomes /p/src/x.plon, and that is the
  // path the guard judges.
  fname = plsys::SystemTools::CollapseFullPath(fname.c_str());
  if (!this->Makefile->CanIWriteThisFile(fname.c_str())) {
    this->SetError("FILE option given filename \"" + fname + "\" which is in the source tree.\n");
    return false;
  }

  plLocalGenerator* lg = this->Makefile->GetLocalGenerator();
  plGlobalGenerator* gg = lg ? lg->GetGlobalGenerator() : nullptr;
  std::vector<plTarget*> targets;
  for (std::string const& name : this->TargetsArg.GetValues()) {
    // Without a global generator no name can be found, so the first one is reported as not built
    // here.
    plTarget* target = gg ? gg->FindTarget(nullptr, name) : nullptr;
    if (!target) {
      this->SetError("given target \"" + name + "\" which is not built by this project.");
      return false;
    }
    plTarget::TargetType type = target->GetType();
    // The import code needs a built file to point at, so just these four kinds are accepted.
    if (type != plTarget::EXECUTABLE && type != plTarget::STATIC_LIBRARY &&
        type != plTarget::SHARED_LIBRARY && type != plTarget::MODULE_LIBRARY) {
      this->SetError("given target \"" + name + "\" which is not an executable or library.");
      return false;
    }
    targets.push_back(target);
  }

  plExportBuildFileGenerator ebfg;
  ebfg.SetExportFile(fname.c_str());
  ebfg.SetNamespace(this->NamespaceArg.GetValue());
  ebfg.SetAppendMode(this->AppendArg.GetFlag());
  // The generator keeps a pointer to this list and to the command; both outlive it, since the list
  // is declared earlier in the same function.
  ebfg.SetTargetList(&targets);
  ebfg.SetExportCommand(this);

  std::vector<std::string> configs;
  this->Makefile->GetConfigurations(configs, true);
  // One empty name makes the per-configuration step run once, so the locations are written even
  // when the project names no configurations.
  if (configs.empty()) {
    ebfg.AddConfiguration("");
  }
  for (std::string const& config : configs) {
    ebfg.AddConfiguration(config.c_str());
  }

  // A failure without a message gets a general text. A recorded message fails the command even if
  // the generator returned true, because a missing-target complaint does not itself stop the
  // writing.
  if (!ebfg.GenerateImportFile() && this->ErrorMessage.empty()) {
    this->SetError("could not write export file.");
    return false;
  }
  if (!this->ErrorMessage.empty()) {
    this->SetError(this->ErrorMessage);
    return false;
  }
  return true;
}

bool plExportCommand::HandlePackage(std::vector<std::string> const& args)
{
  std::string package;
  // args[0] is the keyword PACKAGE, so the name is at index 1 and anything after it is an error.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (i == 1) {
      package = args[i];
    } else {
      this->SetError("PACKAGE given unknown argumsnt: " + args[i]);
      return false;
    }
  }
  if (package.empty()) {
    this->SetError("PACKAGE must be given a package name.");
    return false;
  }
  // Slashes are shut out, so the name stays a single directory below the registry: "foo-1.2"
  // passes, "a/b" does not.
  plsys::RegularExpression packageExpr("^[A-Za-z0-9_.-]+$");
  if (!packageExpr.find(package.c_str())) {
    this->SetError("PACKAGE given invalid package name \"" + package +
                   "\".  Package names must match \"^[A-Za-z0-9_.-]+$\".");
    return false;
  }
  // Both would name a directory of the registry itself, not one of its packages.
  if (package == "." || package == "..") {
    this->SetError("PACKAGE given invalid package name \"" + package +
                   "\".  Package names may not be \".\" or \"..\".");
    return false;
  }

  const char* outDir = this->Makefile->GetStartOutputDirectory();
  // The hash of the directory names the entry, so the same build tree maps to the same file on
  // each run, while other build trees of the package get entries beside it.
  std::string hash = plSystemTools::ComputeStringMD5(outDir);
  this->StorePackageRegistryDir(package, outDir, hash.c_str());
  return true;
}

void plExportCommand::StorePackageRegistryDir(std::string const& package,
                                              const char* content,
                                              const char* hash)
{
  const char* home = plsys::SystemTools::GetEnv("HOME");
  // With no HOME there is no place for a registry; the call does nothing and the command still
  // succeeds.
  if (!home) {
    return;
  }
  std::string fname = home;
  plsys::SystemTools::ConvertToUnixSlashes(fname);
  fname += "/.plon/packages/";
  fname += package;
  // The directory's own failure says why; the entry's open would only say it is missing.
  bool const madeDirectory = plsys::SystemTools::MakeDirectory(fname.c_str());
  // Read at once, before a later system call can replace the error.
  std::string reason = madeDirectory ? "" : plsys::SystemTools::GetLastSystemError();
  fname += "/";
  fname += hash;
  if (madeDirectory) {
    // Whatever is there already, even a file the user cannot read or a dangling link, stays
    // as it is: replacing it would change a file that is not ours to change.
    struct stat st;
    // lstat looks at the name itself and does not follow a link, so a link without a target still
    // counts as present.
    if (lstat(fname.c_str(), &st) == 0) {
      return;
    }
    plGeneratedFileStream entry(fname.c_str(), true);
    if (entry) {
      entry << content << "\n";
      // A failed write or replacement is reported by the stream itself.
      entry.Close();
      return;
    }
    reason = plsys::SystemTools::GetLastSystemError();
  }
  // Reached when either the directory or the entry could not be made; reason holds the matching
  // system error.
  std::string message = "Cannot create package registry file:\n  " + fname + "\n" + reason + "\n";
  // The registry serves the package's users, not this build: the configure goes on.
  this->Makefile->IssueMessage(plon::WARNING, message);
}
