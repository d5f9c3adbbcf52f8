/*
 * Writes the rules that install a built target and then adjust the installed copy.
 * GenerateScriptForConfig gets the file names of one configuration from GetNamesForConfig, passes
 * them to AddInstallRule and then has AddTweaks write the follow-up commands for the same files at
 * their destination. The tweak is handed down as a member function pointer and its text is built
 * in string buffers from the inside out, so IF and FOREACH wrappers appear only around text that
 * exists. The run path is the exception: it travels as arguments of the FILE(INSTALL) line.
 */
#include "plInstallTargetGenerator.h"

#include "plComputeLinkInformation.h"
#include "plMakefile.h"
#include "plSystemTools.h"
#include "plTarget.h"

#include <map>
#include <sstream>

plInstallTargetGenerator::plInstallTargetGenerator(plTarget& target,
                                                   const char* destination,
                                                   bool importLibrary,
                                                   const char* filePermissions,
                                                   std::vector<std::string> const& configurations,
                                                   const char* component,
                                                   bool optional)
  : plInstallGenerator(destination, configurations, component)
  , Target(&target)
  , ImportLibrary(importLibrary)
  , FilePermissions(filePermissions ? filePermissions : "")
  , Optional(optional)
{
  // File names and link information depend on the configuration, so the base is told that the
  // actions differ for each one.
  this->PerConfigActions = true;
  this->Target->SetHaveInstallRule(true);
}

plInstallTargetGenerator::~plInstallTargetGenerator() = default;

void plInstallTargetGenerator::GenerateScript(std::ostream& os)
{
  // The warning does not stop the rule: the script is written as usual.
  if (this->Target->GetPropertyAsBool("EXCLUDE_FROM_ALL")) {
    std::string message = "WARNING: Target \"";
    message += this->Target->GetName();
    message += "\" has EXCLUDE_FROM_ALL set and will not be built by default but an install "
               "rule has been provided for it.  Plon does not define behavior for this case.";
    plSystemTools::Message(message.c_str(), "Warning");
  }
  this->plInstallGenerator::GenerateScript(os);
}

void plInstallTargetGenerator::GenerateScriptForConfig(std::ostream& os,
                                                       const char* config,
                                                       Indent const& indent)
{
  InstallNames names;
  this->GetNamesForConfig(config, names);
  // This happens for a namelink-only rule on a library with a single name: there is no link to
  // install.
  if (names.Built.empty()) {
    return;
  }

  // A target linked for the build tree is installed from the copy relinked for installing.
  std::string fromDir;
  if (this->Target->NeedRelinkBeforeInstall(config)) {
    fromDir = this->Target->GetMakefile()->GetSafeDefinition("PLON_CURRENT_BINARY_DIR");
    fromDir += "/PlonFiles";
    fromDir += "/PlonRelink.dir/";
  } else {
    fromDir = this->Target->GetDirectory(config, this->ImportLibrary) + "/";
  }
  std::string toDir = this->GetInstallDestination() + "/";
  std::vector<std::string> filesFrom;
  std::vector<std::string> filesTo;
  for (std::size_t i = 0; i < names.Built.size(); ++i) {
    filesFrom.push_back(fromDir + names.Built[i]);
    // The destination is escaped here because the tweaks put it between quotes as it stands; the
    // source path is left alone because AddInstallRule quotes it.
    filesTo.push_back(toDir + EscapeText(names.Installed[i]));
  }

  std::string const literalArgs = names.LiteralArgs + this->GetRunPathArgs(config);
  // An import library is marked optional even when the project did not ask for it, since a link
  // that exports nothing may produce none.
  this->AddInstallRule(os,
                       names.Type,
                       filesFrom,
                       this->Optional || this->ImportLibrary,
                       this->FilePermissions.c_str(),
                       nullptr,
                       nullptr,
                       literalArgs.c_str(),
                       indent);
  this->AddTweaks(os, indent, config, filesTo, &plInstallTargetGenerator::PostReplacementTweaks);
}

void plInstallTargetGenerator::GetNamesForConfig(const char* config, InstallNames& names) const
{
  // Built and Installed are filled in step, so the same index means the same file in both;
  // GenerateScriptForConfig relies on this.
  auto add = [&names](std::string const& built, std::string const& installed) {
    names.Built.push_back(built);
    names.Installed.push_back(installed);
  };
  names.Type = this->Target->GetType();
  if (names.Type == plTarget::EXECUTABLE) {
    std::string name, realName, importName, pdbName;
    this->Target->GetExecutableNames(name, realName, importName, pdbName, config);
    if (this->ImportLibrary) {
      add(importName, importName);
      names.Type = plTarget::STATIC_LIBRARY;
    } else if (this->Target->IsAppBundleOnApple()) {
      // The whole bundle is copied as a directory, but the tweaks need the binary inside it: for
      // "demo" the copy is "demo.app" and the tweaked file "demo.app/Contents/MacOS/demo".
      add(name + ".app", name + ".app/Contents/MacOS/" + name);
      names.Type = plTarget::INSTALL_DIRECTORY;
      names.LiteralArgs = " USE_SOURCE_PERMISSIONS";
    } else {
      // A versioned executable has two names, say "demo-1.2" and "demo"; the real file goes first,
      // and equal names give one entry.
      if (realName != name) {
        add(realName, realName);
      }
      add(name, name);
    }
    return;
  }

  std::string name, soName, realName, importName, pdbName;
  this->Target->GetLibraryNames(name, soName, realName, importName, pdbName, config);
  if (this->ImportLibrary) {
    add(importName, importName);
    names.Type = plTarget::STATIC_LIBRARY;
  } else if (this->Target->IsFrameworkOnApple()) {
    add(name + ".framework",
        name + ".framework/Versions/" + this->Target->GetFrameworkVersion() + "/" + name);
    names.Type = plTarget::INSTALL_DIRECTORY;
    names.LiteralArgs = " USE_SOURCE_PERMISSIONS";
  } else {
    // For "libfoo.so", "libfoo.so.1" and "libfoo.so.1.2" both flags are true and three files can
    // be listed. When the real name equals the soname, realPair is false, so that file is not
    // listed twice.
    bool soPair = soName != name;
    bool realPair = realName != name && realName != soName;
    if (!soPair && !realPair) {
      // With a single name the file is the library itself, not a link, so skipping namelinks still
      // installs it.
      if (this->NamelinkMode != NamelinkModeNamelinkOnly) {
        add(name, name);
      }
    } else if (this->NamelinkMode == NamelinkModeNamelinkOnly) {
      add(name, name);
    } else {
      if (realPair) {
        add(realName, realName);
      }
      if (soPair) {
        add(soName, soName);
      }
      if (this->NamelinkMode != NamelinkModeNamelinkSkip) {
        add(name, name);
      }
    }
  }
}

std::string plInstallTargetGenerator::GetInstallFilename(const char* config) const
{
  return GetInstallFilename(
    this->Target, config, this->ImportLibrary ? NameImportLibrary : NamePlain);
}

std::string plInstallTargetGenerator::GetInstallFilename(plTarget* target,
                                                         const char* config,
                                                         NameType nameType)
{
  if (target->GetType() == plTarget::EXECUTABLE) {
    std::string name, realName, importName, pdbName;
    target->GetExecutableNames(name, realName, importName, pdbName, config);
    switch (nameType) {
      case NameImportLibrary:
        return importName;
      case NameRealName:
        return realName;
      // NameSOName ends up here too: an executable answers it with its plain name.
      default:
        return name;
    }
  }
  std::string name, soName, realName, importName, pdbName;
  target->GetLibraryNames(name, soName, realName, importName, pdbName, config);
  switch (nameType) {
    case NameImportLibrary:
      return importName;
    case NameSOName:
      return soName;
    case NameRealName:
      return realName;
    default:
      return name;
  }
}

void plInstallTargetGenerator::AddTweak(std::ostream& os,
                                        Indent const& indent,
                                        const char* config,
                                        std::string const& file,
                                        TweakMethod tweak)
{
  // The tweak goes to a buffer first, so that no empty IF block is written when it has nothing to
  // do.
  std::ostringstream tw;
  (this->*tweak)(tw, indent.Next(), config, file);
  std::string text = tw.str();
  if (text.empty()) {
    return;
  }
  // An optional file may be absent, and a symbolic link would lead the tool to a file that has its
  // own entry; both are passed over when the script runs.
  os << indent << "IF(EXISTS \"" << file << "\" AND\n"
     << indent << "   NOT IS_SYMLINK \"" << file << "\")\n";
  os << text;
  os << indent << "ENDIF()\n";
}

void plInstallTargetGenerator::AddTweak(std::ostream& os,
                                        Indent const& indent,
                                        const char* config,
                                        std::vector<std::string> const& files,
                                        TweakMethod tweak)
{
  if (files.size() == 1) {
    this->AddTweak(os, indent, config, this->GetDestDirPath(files[0]), tweak);
    return;
  }
  std::ostringstream tw;
  // The tweak sees the text "${file}" instead of a path, so its commands are written once and the
  // loop supplies each path at install time. DESTDIR is already part of the list entries and must
  // not be added again here.
  this->AddTweak(tw, indent.Next(), config, "${file}", tweak);
  std::string text = tw.str();
  if (text.empty()) {
    return;
  }
  Indent inner = indent.Next(4);
  os << indent << "FOREACH(file\n";
  for (std::string const& file : files) {
    os << inner << "\"" << this->GetDestDirPath(file) << "\"\n";
  }
  os << inner << ")\n";
  os << text;
  os << indent << "ENDFOREACH()\n";
}

void plInstallTargetGenerator::AddTweaks(std::ostream& os,
                                         Indent const& indent,
                                         const char* config,
                                         std::vector<std::string> const& files,
                                         TweakMethod tweak)
{
  if (!plsys::SystemTools::FileIsFullPath(this->GetInstallDestination().c_str())) {
    this->AddTweak(os, indent, config, files, tweak);
    return;
  }
  // The packager refuses these files when it stages without DESTDIR (and defines
  // BUNDO_STAGING_DIRECTORY): a strip or name change would change installed ones.
  std::ostringstream tw;
  this->AddTweak(tw, indent.Next(), config, files, tweak);
  std::string text = tw.str();
  if (text.empty()) {
    return;
  }
  os << indent << "IF(NOT DEFINED BUNDO_STAGING_DIRECTORY)\n" << text << indent << "ENDIF()\n";
}

std::string plInstallTargetGenerator::GetDestDirPath(std::string const& file) const
{
  std::string result = "$ENV{DESTDIR}";
  // "${PLON_INSTALL_PREFIX}/lib/libfoo.so" becomes
  // "$ENV{DESTDIR}${PLON_INSTALL_PREFIX}/lib/libfoo.so": a leading "$" gets no slash because the
  // expanded prefix is expected to bring its own, while "lib/x" gets one.
  if (file.empty() || (file[0] != '/' && file[0] != '$')) {
    result += "/";
  }
  return result + file;
}

// Collects the edits of an installed file, each of which writes nothing when it does not apply.
// Strip and ranlib never meet on one target: AddStripRule leaves static libraries out, and
// AddRanlibRule takes nothing else.
void plInstallTargetGenerator::PostReplacementTweaks(std::ostream& os,
                                                     Indent const& indent,
                                                     const char* config,
                                                     std::string const& file)
{
  this->AddInstallNamePatchRule(os, indent, config, file);
  this->AddStripRule(os, indent, file);
  this->AddRanlibRule(os, indent, file);
}

// A Mach-O binary stores the install names of the shared libraries it links, so names that point
// into the build tree have to be rewritten in the installed copy. All changes are gathered first
// and written as one command; an empty tool variable turns the step off.
void plInstallTargetGenerator::AddInstallNamePatchRule(std::ostream& os,
                                                       Indent const& indent,
                                                       const char* config,
                                                       std::string const& file)
{
  plTarget::TargetType type = this->Target->GetType();
  if (this->ImportLibrary ||
      (type != plTarget::SHARED_LIBRARY && type != plTarget::MODULE_LIBRARY &&
       type != plTarget::EXECUTABLE)) {
    return;
  }
  std::string tool = this->Target->GetMakefile()->GetSafeDefinition("PLON_INSTALL_NAME_TOOL");
  if (tool.empty()) {
    return;
  }

  std::map<std::string, std::string> remap;
  if (plComputeLinkInformation* cli = this->Target->GetLinkInformation(config)) {
    for (plTarget* lib : cli->GetSharedLibrariesLinked()) {
      // An imported library is not built here, so its install name is the same for both trees.
      if (lib->IsImportedTarget()) {
        continue;
      }
      std::string oldDir = lib->GetInstallNameDirForBuildTree(config);
      std::string newDir = lib->GetInstallNameDirForInstallTree(config);
      if (oldDir != newDir) {
        // Both directory texts must end with their separator, since the file name is appended
        // directly: "/build/lib/" and "@rpath/" with "libfoo.1.dylib" map
        // "/build/lib/libfoo.1.dylib" to "@rpath/libfoo.1.dylib". The map drops duplicates and
        // keeps the options in a stable order.
        std::string fname = GetInstallFilename(lib, config, NameSOName);
        remap[oldDir + fname] = newDir + fname;
      }
    }
  }

  std::string newId;
  // The target's own id is changed only for a shared library; modules and executables get just the
  // -change options.
  if (type == plTarget::SHARED_LIBRARY) {
    std::string buildDir = this->Target->GetInstallNameDirForBuildTree(config);
    std::string installDir = this->Target->GetInstallNameDirForInstallTree(config);
    if (buildDir != installDir) {
      newId = installDir + GetInstallFilename(this->Target, config, NameSOName);
    }
  }
  if (newId.empty() && remap.empty()) {
    return;
  }

  Indent inner = indent.Next();
  os << indent << "EXECUTE_PROCESS(COMMAND " << Quote(tool) << "\n";
  if (!newId.empty()) {
    os << inner << "-id " << Quote(newId) << "\n";
  }
  for (auto const& change : remap) {
    os << inner << "-change " << Quote(change.first) << " " << Quote(change.second) << "\n";
  }
  // The path is already script text, possibly "${file}", so it is placed between plain quotes and
  // not passed through Quote.
  os << inner << "\"" << file << "\")\n";
}

namespace {

// The link information whose runtime path the installed file gets by chrpath; null when the
// file keeps the one it was built with.
plComputeLinkInformation* ChrpathLinkInformation(plTarget* target,
                                                 bool importLibrary,
                                                 const char* config)
{
  if (importLibrary || !target->IsChrpathUsed(config)) {
    return nullptr;
  }
  return target->GetLinkInformation(config);
}

} // namespace

std::string plInstallTargetGenerator::GetRunPathArgs(const char* config) const
{
  plComputeLinkInformation* cli = ChrpathLinkInformation(this->Target, this->ImportLibrary, config);
  if (!cli) {
    return std::string();
  }
  // The copy is given the install run path before it replaces the installed file, and an
  // installed file without it is copied again.
  return " OLD_RPATH " + Quote(cli->GetRPathString(false)) + " NEW_RPATH " +
    Quote(cli->GetChrpathString());
}

void plInstallTargetGenerator::AddStripRule(std::ostream& os,
                                            Indent const& indent,
                                            std::string const& file)
{
  plMakefile* mf = this->Target->GetMakefile();
  // Stripping a static library would remove the symbols that later links need, so it is left out
  // here.
  if (this->Target->GetType() == plTarget::STATIC_LIBRARY ||
      (mf->IsOn("APPLE") && this->Target->GetPropertyAsBool("MACOSX_BUNDLE")) ||
      !mf->IsSet("PLON_STRIP")) {
    return;
  }
  // Whether to strip is decided when the install script runs; only the tool's path is fixed now.
  os << indent << "IF(PLON_INSTALL_DO_STRIP)\n"
     << indent.Next() << "EXECUTE_PROCESS(COMMAND " << Quote(mf->GetSafeDefinition("PLON_STRIP"))
     << " \"" << file << "\")\n"
     << indent << "ENDIF(PLON_INSTALL_DO_STRIP)\n";
}

void plInstallTargetGenerator::AddRanlibRule(std::ostream& os,
                                             Indent const& indent,
                                             std::string const& file)
{
  plMakefile* mf = this->Target->GetMakefile();
  // Apple's linker can take the table of contents of a copied archive as out of date, so ranlib
  // renews it after the copy.
  if (this->Target->GetType() != plTarget::STATIC_LIBRARY || !mf->IsOn("APPLE")) {
    return;
  }
  const char* ranlib = mf->GetRequiredDefinition("PLON_RANLIB");
  if (!ranlib || !*ranlib) {
    return;
  }
  os << indent << "EXECUTE_PROCESS(COMMAND " << Quote(ranlib) << " \"" << file << "\")\n";
}
