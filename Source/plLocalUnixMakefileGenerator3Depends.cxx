// What the directory generator leaves for the build-time dependency scan (the directory
// information file, the language part of "DependInfo.plon") and the scan driver itself.
#include "plLocalUnixMakefileGenerator3.h"

#include "hosys/SystemTools.h"
#include "hosys/Terminal.h"
#include "plDependsC.h"
#include "plDependsFortran.h"
#include "plDependsJava.h"
#include "plFileTimeComparison.h"
#include "plGeneratedFileStream.h"
#include "plGlobalGenerator.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"
#include "plon.h"

#include <cctype>
#include <memory>
#include <ostream>
#include <set>

namespace {

std::string Quoted(const std::string& s)
{
  return "\"" + s + "\"";
}

// Adds to what `items` already holds, so several properties can be gathered in turn; a null value,
// meaning unset, adds nothing.
void AppendListProperty(std::vector<std::string>& items, const char* value)
{
  if (value) {
    plSystemTools::ExpandListArgument(value, items);
  }
}

// Prints the verbose reason for a rescan; true when `dependee` is newer than `depender` or
// either cannot be examined.
bool DependeeIsNewer(plFileTimeComparison* ftc,
                     const std::string& depender,
                     const std::string& dependee,
                     bool verbose)
{
  // A result of 0, equal times, counts as up to date. Without a comparison object or with a failed
  // comparison the answer is true, because an unneeded scan costs time while a skipped one could
  // leave stale dependencies.
  int result = 0;
  if (ftc && ftc->FileTimeCompare(depender.c_str(), dependee.c_str(), &result) && result >= 0) {
    return false;
  }
  if (verbose) {
    plSystemTools::Stdout(
      ("Dependee " + Quoted(dependee) + " is newer than depender " + Quoted(depender) + ".\n")
        .c_str());
  }
  return true;
}

// Both outputs of every pair of a rule with several outputs whose other output is missing: the
// build step runs that rule again (its primary output is gone or has just been deleted).
std::set<std::string> OutputsToRemake(plMakefile* mf)
{
  std::set<std::string> outputs;
  std::vector<std::string> items;
  AppendListProperty(items, mf->GetDefinition("PLON_MULTIPLE_OUTPUT_PAIRS"));
  // Items alternate between the other output and the primary one, as in CheckMultipleOutputs; a
  // last item without a partner is ignored. That method deletes primary outputs only, so the test
  // for the other output gives the same answer after it has run.
  for (size_t i = 0; i + 1 < items.size(); i += 2) {
    if (!plsys::SystemTools::FileExists(items[i].c_str())) {
      outputs.insert(items[i]);
      outputs.insert(items[i + 1]);
    }
  }
  return outputs;
}

} // namespace

// The writer, the check and the scan all take the path from here, so they agree on the file.
std::string plLocalUnixMakefileGenerator3::GetDirectoryInformationFile()
{
  std::string file = this->Makefile->GetStartOutputDirectory();
  file += "/PlonFiles/PlonDirectoryInformation.plon";
  return file;
}

void plLocalUnixMakefileGenerator3::WriteDirectoryInformationFile()
{
  std::string infoFileName = this->GetDirectoryInformationFile();
  plGeneratedFileStream infoFileStream;
  OpenBuildFile(infoFileStream, infoFileName);
  if (!infoFileStream) {
    return;
  }
  // An unchanged file should keep its old time. UpdateDependencies compares that time with
  // depend.internal, and a newer one makes it discard every recorded dependency.
  infoFileStream.SetCopyIfDifferent(true);
  this->WriteDisclaimer(infoFileStream);

  infoFileStream << "# Relative path conversion top directories.\n"
                 << "SET(PLON_RELATIVE_PATH_TOP_SOURCE ";
  WritePlonArgument(infoFileStream, this->GetRelativePathTopSource().c_str());
  infoFileStream << ")\n"
                 << "SET(PLON_RELATIVE_PATH_TOP_BINARY ";
  WritePlonArgument(infoFileStream, this->GetRelativePathTopBinary().c_str());
  infoFileStream << ")\n\n";

  // ScanDependencies reads this back and sets the same path style, so that the paths it writes
  // match those in the makefiles.
  if (plSystemTools::GetForceUnixPaths()) {
    infoFileStream << "# Force unix paths in dependencies.\n"
                   << "SET(PLON_FORCE_UNIX_PATHS 1)\n\n";
  }

  infoFileStream << "# The C and CXX include file search paths:\n"
                 << "SET(PLON_C_INCLUDE_PATH\n";
  std::vector<std::string> includeDirs;
  // The directories are collected for C alone; the CXX and Fortran variables written below refer
  // to that list instead of repeating it.
  this->GetIncludeDirectories(includeDirs, "C");
  for (std::string const& dir : includeDirs) {
    infoFileStream << "  ";
    WritePlonArgument(infoFileStream,
                      this->Convert(dir, ROOT_HOME_OUTPUT, FORMAT_UNCHANGED).c_str());
    infoFileStream << "\n";
  }
  infoFileStream << "  )\n"
                 << "SET(PLON_CXX_INCLUDE_PATH ${PLON_C_INCLUDE_PATH})\n"
                 << "SET(PLON_Fortran_INCLUDE_PATH ${PLON_C_INCLUDE_PATH})\n";

  infoFileStream << "\n"
                 << "# The C and CXX include file regular expressions for "
                 << "this directory.\n"
                 << "SET(PLON_C_INCLUDE_REGEX_SCAN ";
  WritePlonArgument(infoFileStream, this->Makefile->GetIncludeRegularExpression());
  infoFileStream << ")\n"
                 << "SET(PLON_C_INCLUDE_REGEX_COMPLAIN ";
  WritePlonArgument(infoFileStream, this->Makefile->GetComplainRegularExpression());
  infoFileStream << ")\n"
                 << "SET(PLON_CXX_INCLUDE_REGEX_SCAN ${PLON_C_INCLUDE_REGEX_SCAN})\n"
                 << "SET(PLON_CXX_INCLUDE_REGEX_COMPLAIN ${PLON_C_INCLUDE_REGEX_COMPLAIN})\n";
}

void plLocalUnixMakefileGenerator3::WriteDependLanguageInfo(std::ostream& infoStream,
                                                            plTarget& target)
{
  ImplicitDependLanguageMap const& implicitLangs = this->GetImplicitDepends(target);

  infoStream << "# The set of languages for which implicit dependencies are needed:\n"
                  << "SET(PLON_DEPENDS_LANGUAGES\n";
  for (auto const& lang : implicitLangs) {
    infoStream << "  ";
    WritePlonArgument(infoStream, lang.first.c_str());
    infoStream << "\n";
  }
  infoStream << "  )\n";

  infoStream << "# The set of files for implicit dependencies of each language:\n";
  for (auto const& lang : implicitLangs) {
    infoStream << "SET(PLON_DEPENDS_CHECK_" << lang.first << "\n";
    // The map goes from object to source, but the list is written with the source first and its
    // object second.
    for (auto const& pair : lang.second) {
      infoStream << "  ";
      WritePlonArgument(infoStream, pair.second.c_str());
      infoStream << " ";
      WritePlonArgument(infoStream, pair.first.c_str());
      infoStream << "\n";
    }
    infoStream << "  )\n";

    std::string idVar = "PLON_" + lang.first + "_COMPILER_ID";
    const char* id = this->Makefile->GetDefinition(idVar);
    // An unset or empty compiler id writes no line, so the variable stays undefined for the scan.
    if (id && *id) {
      infoStream << "SET(" << idVar << " ";
      WritePlonArgument(infoStream, id);
      infoStream << ")\n";
    }
  }

  // Builds the name of the property for the configuration: "Debug" gives
  // COMPILE_DEFINITIONS_DEBUG. The cast to unsigned char is needed because toupper is undefined
  // for negative values.
  std::string configProperty = "COMPILE_DEFINITIONS_";
  for (char c : this->BuildConfiguration) {
    configProperty += static_cast<char>(toupper(static_cast<unsigned char>(c)));
  }
  std::vector<std::string> defines;
  // Directory values come before the target's and general ones before those of the configuration;
  // duplicates are kept.
  AppendListProperty(defines, this->Makefile->GetProperty("COMPILE_DEFINITIONS"));
  AppendListProperty(defines, target.GetProperty("COMPILE_DEFINITIONS"));
  AppendListProperty(defines, this->Makefile->GetProperty(configProperty.c_str()));
  AppendListProperty(defines, target.GetProperty(configProperty.c_str()));
  if (!defines.empty()) {
    infoStream << "\n"
                    << "# Preprocessor definitions for this target.\n"
                    << "SET(PLON_TARGET_DEFINITIONS\n";
    for (std::string const& d : defines) {
      infoStream << "  " << this->EscapeForPlon(d) << "\n";
    }
    infoStream << "  )\n";
  }

  std::vector<std::string> transforms;
  AppendListProperty(transforms, this->Makefile->GetProperty("IMPLICIT_DEPENDS_INCLUDE_TRANSFORM"));
  AppendListProperty(transforms, target.GetProperty("IMPLICIT_DEPENDS_INCLUDE_TRANSFORM"));
  if (!transforms.empty()) {
    infoStream << "SET(PLON_INCLUDE_TRANSFORMS\n";
    for (std::string const& t : transforms) {
      infoStream << "  " << this->EscapeForPlon(t) << "\n";
    }
    infoStream << "  )\n";
  }
}

// ---- The build-time driver -----------------------------------------------------------------

bool plLocalUnixMakefileGenerator3::UpdateDependencies(const char* tgtInfo,
                                                       bool verbose,
                                                       bool color)
{
  // Reading the file defines its variables in this->Makefile, from which the steps below and
  // ScanDependencies take their input, so it has to come first.
  if (!this->Makefile->ReadListFile(0, tgtInfo) || plSystemTools::GetErrorOccuredFlag()) {
    plSystemTools::Error("Target DependInfo.plon file not found");
  }
  // Must run before the dependency check, which would otherwise look at primary outputs that are
  // about to be deleted.
  this->CheckMultipleOutputs(verbose);

  std::string dir = plsys::SystemTools::GetFilenamePath(tgtInfo);
  std::string internalDependFile = dir + "/depend.internal";
  std::string dependFile = dir + "/depend.make";
  std::string dirInfoFile = this->GetDirectoryInformationFile();

  plFileTimeComparison* ftc = this->GlobalGenerator->GetPlonInstance()->GetFileComparison();
  // depend.internal stands for the time of the last scan. Both comparisons are made even if the
  // first already asks for a rescan, since the second also decides whether old records may be
  // reused.
  bool needRescan = DependeeIsNewer(ftc, internalDependFile, tgtInfo, verbose);
  bool needRescanDirInfo = DependeeIsNewer(ftc, internalDependFile, dirInfoFile, verbose);
  needRescan = needRescan || needRescanDirInfo;

  plDepends::DependencyMap validDependencies;
  // A newer directory information file can mean other include paths, so no old record can be
  // relied on: validDependencies stays empty and everything is scanned. If only tgtInfo is newer,
  // the records that pass the check are kept.
  if (!needRescanDirInfo) {
    // An object that includes such an output keeps its record, so that it is compiled after
    // the rule made the output again, not beside it.
    std::set<std::string> const outputsToRemake = OutputsToRemake(this->Makefile);
    // The checker gets a pointer to the set, which is therefore declared first and outlives it.
    plDependsC checker;
    checker.SetVerbose(verbose);
    checker.SetFileComparison(ftc);
    checker.SetOutputsToRemake(&outputsToRemake);
    if (!checker.Check(dependFile.c_str(), internalDependFile.c_str(), validDependencies)) {
      needRescan = true;
    }
  }
  if (!needRescan) {
    return true;
  }

  std::string targetName = plsys::SystemTools::GetFilenameName(dir);
  // Drops the last four characters of the directory name for the message, so "foo.dir" shows as
  // "foo"; a shorter name gives an empty string instead of an underflowing length.
  targetName = targetName.substr(0, targetName.size() >= 4 ? targetName.size() - 4 : 0);
  std::string message = "Scanning dependencies of target " + targetName;
  plSystemTools::MakefileColorEcho(plsysTerminal_Color_ForegroundMagenta |
                                     plsysTerminal_Color_ForegroundBold,
                                   message.c_str(),
                                   true,
                                   color);
  return this->ScanDependencies(dir.c_str(), validDependencies);
}

// The include scanners reuse the entries of the valid dependencies instead of scanning those
// objects again.
bool plLocalUnixMakefileGenerator3::ScanDependencies(const char* targetDir,
                                                     plDepends::DependencyMap& validDeps)
{
  std::string dirInfoFile = this->GetDirectoryInformationFile();
  // Restores the path settings that WriteDirectoryInformationFile saved, before any scanner
  // converts a path. A top directory that is not defined keeps its current value.
  if (this->Makefile->ReadListFile(0, dirInfoFile.c_str()) &&
      !plSystemTools::GetErrorOccuredFlag()) {
    const char* forceUnix = this->Makefile->GetDefinition("PLON_FORCE_UNIX_PATHS");
    if (forceUnix && !plSystemTools::IsOff(forceUnix)) {
      plSystemTools::SetForceUnixPaths(true);
    }
    const char* topSource = this->Makefile->GetDefinition("PLON_RELATIVE_PATH_TOP_SOURCE");
    const char* topBinary = this->Makefile->GetDefinition("PLON_RELATIVE_PATH_TOP_BINARY");
    this->SetRelativePathTops(topSource ? topSource : this->GetRelativePathTopSource(),
                              topBinary ? topBinary : this->GetRelativePathTopBinary());
  } else {
    plSystemTools::Error("Directory Information file not found");
  }

  std::string dir = targetDir;
  std::string makeDependFile = dir + "/depend.make";
  std::string internalDependFile = dir + "/depend.internal";
  plGeneratedFileStream ruleFileStream;
  OpenBuildFile(ruleFileStream, makeDependFile);
  // Leaves depend.make untouched when its content is the same, so its time does not change without
  // reason.
  ruleFileStream.SetCopyIfDifferent(true);
  if (!ruleFileStream) {
    return false;
  }
  plGeneratedFileStream internalRuleFileStream;
  // This stream is not set to copy if different, because UpdateDependencies reads the file's time
  // as that of the last scan. Were an unchanged file left alone, it would stay older than the
  // information files and every build would scan again.
  OpenBuildFile(internalRuleFileStream, internalDependFile);
  if (!internalRuleFileStream) {
    return false;
  }
  this->WriteDisclaimer(ruleFileStream);
  this->WriteDisclaimer(internalRuleFileStream);

  plFileTimeComparison* ftc = this->GlobalGenerator->GetPlonInstance()->GetFileComparison();
  std::vector<std::string> languages;
  AppendListProperty(languages, this->Makefile->GetDefinition("PLON_DEPENDS_LANGUAGES"));
  for (std::string const& lang : languages) {
    std::unique_ptr<plDepends> scanner;
    if (lang == "C" || lang == "CXX" || lang == "RC") {
      // Only this scanner is given the valid dependencies; the Fortran and Java ones get no
      // records to reuse.
      scanner.reset(new plDependsC(this, targetDir, lang.c_str(), &validDeps));
    } else if (lang == "Fortran") {
      scanner.reset(new plDependsFortran(this));
    } else if (lang == "Java") {
      scanner.reset(new plDependsJava(this, targetDir));
    }
    // A language without a scanner is skipped and does not fail the scan.
    if (!scanner) {
      continue;
    }
    scanner->SetLocalGenerator(this);
    scanner->SetFileComparison(ftc);
    scanner->SetLanguage(lang.c_str());
    scanner->SetTargetDirectory(dir.c_str());
    // The scanners share both streams, so their output follows the order of
    // PLON_DEPENDS_LANGUAGES.
    scanner->Write(ruleFileStream, internalRuleFileStream);
  }

  // A dependency file that could not be written in full must fail the build step, not leave
  // make to run on with a stale or missing record.
  internalRuleFileStream.Close();
  ruleFileStream.Close();
  // Tested after closing, since buffered data may reach the disk only then and a full disk would
  // go unnoticed before.
  return !internalRuleFileStream.fail() && !ruleFileStream.fail();
}

void plLocalUnixMakefileGenerator3::CheckMultipleOutputs(bool verbose)
{
  const char* pairs = this->Makefile->GetDefinition("PLON_MULTIPLE_OUTPUT_PAIRS");
  if (!pairs) {
    return;
  }
  std::vector<std::string> items;
  plSystemTools::ExpandListArgument(pairs, items, true);
  for (size_t i = 0; i + 1 < items.size(); i += 2) {
    std::string const& depender = items[i];
    std::string const& dependee = items[i + 1];
    // Deleting the primary output makes its rule run again, which then also makes the missing one.
    // If the primary is missing too, there is nothing to delete and the rule runs anyway.
    if (plsys::SystemTools::FileExists(dependee.c_str()) &&
        !plsys::SystemTools::FileExists(depender.c_str())) {
      if (verbose) {
        plSystemTools::Stdout(("Deleting primary custom command output " + Quoted(dependee) +
                               " because another output " + Quoted(depender) + " does not exist.\n")
                                .c_str());
      }
      plsys::SystemTools::RemoveFile(dependee.c_str());
    }
  }
}

void plLocalUnixMakefileGenerator3::ClearDependencies(plMakefile* mf, bool verbose)
{
  const char* infoDef = mf->GetDefinition("PLON_DEPEND_INFO_FILES");
  if (!infoDef) {
    return;
  }
  std::vector<std::string> files;
  plSystemTools::ExpandListArgument(infoDef, files);

  plDepends clearer;
  clearer.SetVerbose(verbose);
  // The two files are treated differently: depend.make is cleared by plDepends, while
  // depend.internal is removed. With the latter gone, the time comparisons in UpdateDependencies
  // cannot succeed, so the next build scans the target anew and reuses no record.
  for (std::string const& info : files) {
    std::string dir = plsys::SystemTools::GetFilenamePath(info);
    std::string dependFile = dir + "/depend.make";
    std::string internalDependFile = dir + "/depend.internal";
    clearer.Clear(dependFile.c_str());
    plsys::SystemTools::RemoveFile(internalDependFile.c_str());
  }
}
