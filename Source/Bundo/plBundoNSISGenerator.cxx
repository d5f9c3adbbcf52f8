/*
 * Turns a staged install tree into NSIS script code and has makensis compile it.
 * InitializeInternal runs first: it checks the compiler, sets defaults and stores the shortcut
 * code. PackageFiles later adds the uninstall lists, icon defines and either empty component
 * settings or the generated component code, then configures the two templates and runs the
 * compiler. The steps share their results through packaging options, which the templates expand,
 * so each option must be stored before ConfigureFile is called. Generated code goes in mostly
 * through SetOptionIfNotSet, which leaves a value the project has already set in place.
 */
#include "plBundoNSISGenerator.h"

#include "hosys/Directory.h"
#include "hosys/RegularExpression.h"
#include "plBundoLog.h"
#include "plGeneratedFileStream.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const NSISHome = "http://nsis.sourceforge.net/";

// Works on its own copy, so the caller's path keeps its forward slashes. The generated script
// lines need backslashes because they name Windows paths under $INSTDIR.
std::string Backslashed(std::string path)
{
  plsys::SystemTools::ReplaceString(path, "/", "\\");
  return path;
}

// A null value counts as an empty string, so callers can pass the result of GetDefinition without
// testing it first.
std::vector<std::string> ListOf(const char* value)
{
  std::vector<std::string> items;
  plSystemTools::ExpandListArgument(value ? value : "", items);
  return items;
}

// The command as the logs show it: every argument in double quotes.
std::string Shown(const std::vector<std::string>& command)
{
  // The text is only for messages and logs; the program itself is started from the argument
  // vector. For the arguments makensis and -VERSION it gives "makensis" "-VERSION", with a space
  // only between arguments.
  std::string text;
  for (std::string const& arg : command) {
    text += (text.empty() ? "\"" : " \"") + arg + "\"";
  }
  return text;
}

} // namespace

bool plBundoNSISGenerator::IsA(const char* type)
{
  return strcmp(type, "plBundoNSISGenerator") == 0 || this->plBundoGenerator::IsA(type);
}

// Both makensis runs report their failures through here, and the returned path goes straight into
// the error message that tells the user where to look.
std::string plBundoNSISGenerator::WriteToolLog(const char* name,
                                               const std::vector<std::string>& command,
                                               const std::string& output)
{
  // The version check runs before the staging names exist: its log goes to the package
  // directory then, never to the file system's root.
  std::string path = this->OptionsMakefile->GetSafeDefinition("BUNDO_TOPLEVEL_DIRECTORY");
  if (path.empty()) {
    path = this->OptionsMakefile->GetSafeDefinition("BUNDO_PACKAGE_DIRECTORY");
  }
  // With neither directory defined the log lands in the current directory, because an empty path
  // plus "/" would otherwise name the root.
  if (path.empty()) {
    path = plsys::SystemTools::GetCurrentWorkingDirectory();
  }
  // The chosen directory may not have been created yet when the version check fails, so it is made
  // before the log is opened.
  plsys::SystemTools::MakeDirectory(path.c_str());
  path += "/";
  path += name;
  plGeneratedFileStream log(path.c_str());
  log << "# Run command: " << Shown(command) << "\n# Output:\n" << output << "\n";
  log.Close();
  return path;
}

// Runs makensis with -VERSION and reads the number out of its output. It accepts the program only
// if it starts, exits with 0, prints something that looks like a version, and that version is at
// least 2.09.
bool plBundoNSISGenerator::CheckMakensis(const std::string& makensis)
{
  std::vector<std::string> command = { makensis, "-VERSION" };
  plBundoLogger(
    this->Logger, plBundoLog::LOG_VERBOSE, "Test NSIS version: " << Shown(command) << "\n");
  std::string output;
  // Starts as a failure code, so a run that never sets it cannot pass for a success.
  int retVal = 1;
  std::vector<plsys::String> args(command.begin(), command.end());
  bool ran = plSystemTools::RunSingleCommand(args, &output, &retVal, nullptr, this->VerboseRuns, 0);
  plsys::RegularExpression version("v([0-9]+.[0-9]+)");
  // The three tests run in this order, so the output is searched only after a clean exit. A
  // program that exits with 0 but prints no version is rejected like one that failed.
  if (!ran || retVal != 0 || !version.find(output)) {
    std::string log = this->WriteToolLog("NSISOutput.log", command, output);
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Problem checking NSIS version with command: "
                    << Shown(command) << "\nPlease check " << log << " for errors\n");
    return false;
  }
  // Group 1 leaves out the leading v. Output of v2.46 gives 2.46 and passes, while v2.08 gives
  // 2.08 and is refused below.
  double number = atof(version.group_text(1).c_str());
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "NSIS Version: " << number << "\n");
  if (number < 2.09) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Bundo requires NSIS Version 2.09 or greater. NSIS found on the system was: "
                    << number << "\n");
    return false;
  }
  return true;
}

// Returns 0 as soon as a step fails and otherwise the result of the base class, which runs last,
// after this generator's own defaults are in place.
int plBundoNSISGenerator::InitializeInternal()
{
  // This conflict is logged at error level but does not stop the setup; the option is reset and
  // the work goes on.
  if (this->IsOn("BUNDO_INCLUDE_TOPLEVEL_DIRECTORY")) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "NSIS Generator cannot work with BUNDO_INCLUDE_TOPLEVEL_DIRECTORY. This option "
                  "will be ignored.\n");
    this->SetOption("BUNDO_INCLUDE_TOPLEVEL_DIRECTORY", nullptr);
  }
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "plBundoNSISGenerator::Initialize()\n");
  std::string makensis = plsys::SystemTools::FindProgram("makensis");
  if (makensis.empty()) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Cannot find NSIS compiler makensis: likely it is not installed, or not in "
                  "your PATH\n");
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Could not read NSIS registry value. This is usually caused by NSIS not being "
                  "installed. Please install NSIS from "
                    << NSISHome << "\n");
    return 0;
  }
  if (!this->CheckMakensis(makensis)) {
    return 0;
  }
  // PackageFiles reads this option again to know which compiler to start. A value set by the
  // project stays in force.
  this->SetOptionIfNotSet("BUNDO_INSTALLER_PROGRAM", makensis.c_str());
  // This default has to come before CreateShortcuts, which builds every executable's shortcut
  // target from it.
  this->SetOptionIfNotSet("BUNDO_NSIS_EXECUTABLES_DIRECTORY", "bin");
  if (!this->CreateShortcuts()) {
    return 0;
  }
  this->SetOptionIfNotSet("BUNDO_NSIS_COMPRESSOR", "lzma");
  return this->plBundoGenerator::InitializeInternal();
}

// Builds the install and uninstall shortcut code side by side in two streams, so that each
// shortcut created has its matching delete line. An uneven executables list makes it return false,
// and InitializeInternal then fails.
bool plBundoNSISGenerator::CreateShortcuts()
{
  plMakefile* mf = this->OptionsMakefile;
  std::string exeDir = mf->GetSafeDefinition("BUNDO_NSIS_EXECUTABLES_DIRECTORY");
  const char* desktop = mf->GetDefinition("BUNDO_CREATE_DESKTOP_LINKS");
  std::vector<std::string> desktopLinks = ListOf(desktop);
  if (desktop) {
    plBundoLogger(
      this->Logger, plBundoLog::LOG_DEBUG, "BUNDO_CREATE_DESKTOP_LINKS: " << desktop << "\n");
    for (std::string const& link : desktopLinks) {
      plBundoLogger(
        this->Logger, plBundoLog::LOG_DEBUG, "BUNDO_CREATE_DESKTOP_LINKS: " << link << "\n");
    }
  } else {
    plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "BUNDO_CREATE_DESKTOP_LINKS: not set\n");
  }
  // A set makes the lookup for each executable simple and ignores names listed twice.
  std::set<std::string> onDesktop(desktopLinks.begin(), desktopLinks.end());
  plOStringStream create;
  plOStringStream remove;
  if (const char* executables = mf->GetDefinition("BUNDO_PACKAGE_EXECUTABLES")) {
    plBundoLogger(
      this->Logger, plBundoLog::LOG_DEBUG, "The bundoPackageExecutables: " << executables << ".\n");
    std::vector<std::string> items = ListOf(executables);
    // The list is flat, with executable and label alternating. An odd count means that some label
    // is missing and all later pairs could be shifted, so nothing is generated.
    if (items.size() % 2 != 0) {
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "BUNDO_PACKAGE_EXECUTABLES should contain pairs of <executable> and <icon "
                    "name>.\n");
      return false;
    }
    for (std::size_t i = 0; i < items.size(); i += 2) {
      std::string const& exe = items[i];
      std::string const& link = items[i + 1];
      // With the directory bin and the pair app and My App, the target is "$INSTDIR\bin\app.exe"
      // and the Start menu entry is My App.lnk. The quotes keep paths with spaces in one argument.
      std::string target = "\"$INSTDIR\\" + exeDir + "\\" + exe + ".exe\"";
      create << "  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\" << link << ".lnk\" " << target
             << "\n";
      // The installer names the Start menu folder by $STARTMENU_FOLDER and the uninstaller by
      // $MUI_TEMP, so the two lines differ in more than the command.
      remove << "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\" << link << ".lnk\"\n";
      // The desktop list is matched against the executable's name, not against the label of its
      // shortcut.
      if (onDesktop.count(exe)) {
        // In StrCmp the first jump is taken on equality and the second otherwise. Here 0 falls
        // through to the next instruction and +2 skips it, so exactly one instruction may depend
        // on the test; a second one added below would run unconditionally.
        create << "  StrCmp \"$INSTALL_DESKTOP\" \"1\" 0 +2\n"
               << "    CreateShortCut \"$DESKTOP\\" << link << ".lnk\" " << target << "\n";
        remove << "  StrCmp \"$INSTALL_DESKTOP\" \"1\" 0 +2\n"
               << "    Delete \"$DESKTOP\\" << link << ".lnk\"\n";
      }
    }
  }
  // Must run before the two options are stored, because it appends its own lines to the same
  // streams.
  this->CreateMenuLinks(create, remove);
  this->SetOptionIfNotSet("BUNDO_NSIS_CREATE_ICONS", create.str().c_str());
  this->SetOptionIfNotSet("BUNDO_NSIS_DELETE_ICONS", remove.str().c_str());
  return true;
}

// Appends the shortcuts from BUNDO_NSIS_MENU_LINKS to the streams that CreateShortcuts has
// started. Without that definition the streams stay as they are.
void plBundoNSISGenerator::CreateMenuLinks(plOStringStream& create, plOStringStream& remove)
{
  const char* links = this->OptionsMakefile->GetDefinition("BUNDO_NSIS_MENU_LINKS");
  if (!links) {
    return;
  }
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "The bundoMenuLinks: " << links << ".\n");
  std::vector<std::string> items = ListOf(links);
  // Unlike an uneven executables list, an uneven list here is only logged: the extra links are
  // left out and the initialization continues.
  if (items.size() % 2 != 0) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "BUNDO_NSIS_MENU_LINKS should contain pairs of <shortcut target> and <shortcut "
                  "label>.\n");
    return;
  }
  plsys::RegularExpression web("^(mailto:|(ftps?|https?|news)://).*$");
  for (std::size_t i = 0; i < items.size(); i += 2) {
    std::string source = items[i];
    std::string const& link = items[i + 1];
    if (web.find(source)) {
      // A web target becomes a .url file, which is an INI file with the address under
      // InternetShortcut, so it is written with WriteINIStr instead of CreateShortCut.
      create << "  WriteINIStr \"$SMPROGRAMS\\$STARTMENU_FOLDER\\" << link
             << ".url\" \"InternetShortcut\" \"URL\" \"" << source << "\"\n";
      remove << "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\" << link << ".url\"\n";
    } else {
      // Only file targets are converted, since a web address must keep its forward slashes. The
      // file doc/index.html is linked as $INSTDIR\doc\index.html.
      source = Backslashed(source);
      create << "  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\" << link
             << ".lnk\" \"$INSTDIR\\" << source << "\"\n";
      remove << "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\" << link << ".lnk\"\n";
    }
    if (this->IsSet(("BUNDO_CREATE_DESKTOP_LINK_" + link).c_str())) {
      create << "  StrCmp \"$INSTALL_DESKTOP\" \"1\" 0 +2\n"
             << "    CreateShortCut \"$DESKTOP\\" << link << ".lnk\" \"$INSTDIR\\" << source
             << "\"\n";
      remove << "  StrCmp \"$INSTALL_DESKTOP\" \"1\" 0 +2\n"
             << "    Delete \"$DESKTOP\\" << link << ".lnk\"\n";
    }
  }
}

// Recurses into the children before adding dir itself. For a tree top with a, a/b and c, a/b
// always comes before a, and top comes last. The uninstall code depends on this, because RMDir
// without /r removes only empty directories.
bool plBundoNSISGenerator::GetListOfSubdirectories(const char* dir, std::vector<std::string>& out)
{
  plsys::Directory d;
  if (d.Load(dir)) {
    for (unsigned long i = 0; i < d.GetNumberOfFiles(); ++i) {
      std::string name = d.GetFile(i);
      if (name == "." || name == "..") {
        continue;
      }
      std::string path = std::string(dir) + "/" + name;
      // A link to a directory is neither followed nor listed, which also keeps the recursion from
      // running in circles through a link to a parent.
      if (plsys::SystemTools::FileIsDirectory(path.c_str()) &&
          !plsys::SystemTools::FileIsSymlink(path.c_str())) {
        this->GetListOfSubdirectories(path.c_str(), out);
      }
    }
  }
  // Added even when Load fails, so a directory that cannot be read still appears in the list.
  out.push_back(dir);
  return true;
}

// Turns the staged files and directories into Delete and RMDir lines. As a side effect it records
// each component's directories in ComponentMap, which the removal macros need, so it has to run
// before StoreComponentCode.
void plBundoNSISGenerator::StoreUninstallLists()
{
  bool components = !this->ComponentMap.empty();
  plOStringStream files;
  for (std::string const& file : this->StagedFiles) {
    std::string rel = plSystemTools::RelativePath(this->TopLevelDirectory.c_str(), file.c_str());
    if (components) {
      // With components, the staged tree has one directory per component on top, which does not
      // exist after installation. The staged core/bin/app.exe is therefore deleted as bin\app.exe.
      rel = rel.substr(rel.find('/') + 1);
    }
    files << "  Delete \"$INSTDIR\\" << Backslashed(rel) << "\"\n";
  }
  plBundoLogger(this->Logger, plBundoLog::LOG_DEBUG, "Uninstall Files: " << files.str() << "\n");
  this->SetOptionIfNotSet("BUNDO_NSIS_DELETE_FILES", files.str().c_str());

  std::vector<std::string> dirs;
  this->GetListOfSubdirectories(this->TopLevelDirectory.c_str(), dirs);
  plOStringStream directories;
  for (std::string const& dir : dirs) {
    std::string rel = plSystemTools::RelativePath(this->TopLevelDirectory.c_str(), dir.c_str());
    // The list ends with the top-level directory itself, whose relative path is empty; there is
    // nothing to name below $INSTDIR for it.
    if (rel.empty()) {
      continue;
    }
    std::string component;
    std::string::size_type slash = rel.find('/');
    if (components && slash != std::string::npos) {
      // For core/share/doc the component is core and the directory share/doc. The list arrives
      // deepest first, and the component's own list keeps that order.
      component = rel.substr(0, slash);
      rel = rel.substr(slash + 1);
    }
    rel = Backslashed(rel);
    directories << "  RMDir \"$INSTDIR\\" << rel << "\"\n";
    if (!component.empty()) {
      // The lookup creates a record when none exists under that name. Such a record has no files,
      // so StoreComponentCode passes over it.
      plBundoComponent& record = this->ComponentMap[component];
      record.Name = component;
      record.Directories.push_back(rel);
    }
  }
  plBundoLogger(
    this->Logger, plBundoLog::LOG_DEBUG, "Uninstall Dirs: " << directories.str() << "\n");
  this->SetOptionIfNotSet("BUNDO_NSIS_DELETE_DIRECTORIES", directories.str().c_str());
}

// Writes defines for the icons, header image and finish page, each only when its source option is
// set, so that unset ones leave no define with an empty value.
void plBundoNSISGenerator::StoreIconCode()
{
  // Both icon defines share one option, so they are collected in one string before it is stored.
  if (this->IsSet("BUNDO_NSIS_MUI_ICON") || this->IsSet("BUNDO_NSIS_MUI_UNIICON")) {
    std::string code;
    if (this->IsSet("BUNDO_NSIS_MUI_ICON")) {
      code += "!define MUI_ICON \"" + std::string(this->GetOption("BUNDO_NSIS_MUI_ICON")) + "\"\n";
    }
    if (this->IsSet("BUNDO_NSIS_MUI_UNIICON")) {
      code +=
        "!define MUI_UNICON \"" + std::string(this->GetOption("BUNDO_NSIS_MUI_UNIICON")) + "\"\n";
    }
    this->SetOptionIfNotSet("BUNDO_NSIS_INSTALLER_MUI_ICON_CODE", code.c_str());
  }
  if (this->IsSet("BUNDO_PACKAGE_ICON")) {
    std::string code = "!define MUI_HEADERIMAGE_BITMAP \"" +
      std::string(this->GetOption("BUNDO_PACKAGE_ICON")) + "\"\n";
    this->SetOptionIfNotSet("BUNDO_NSIS_INSTALLER_ICON_CODE", code.c_str());
  }
  if (this->IsSet("BUNDO_NSIS_MUI_FINISHPAGE_RUN")) {
    // With the executables directory bin and the value app.exe this gives !define
    // MUI_FINISHPAGE_RUN "$INSTDIR\bin\app.exe".
    std::string code = std::string("!define MUI_FINISHPAGE_RUN \"$INSTDIR\\") +
      this->OptionsMakefile->GetSafeDefinition("BUNDO_NSIS_EXECUTABLES_DIRECTORY") + "\\" +
      this->GetOption("BUNDO_NSIS_MUI_FINISHPAGE_RUN") + "\"\n";
    this->SetOptionIfNotSet("BUNDO_NSIS_INSTALLER_MUI_FINISHPAGE_RUN_CODE", code.c_str());
  }
}

// Returns 1 when makensis has compiled the project and 0 after any logged failure. The templates
// are looked up before any code is generated, so a missing one ends the work early.
int plBundoNSISGenerator::PackageFiles()
{
  // makensis reads the staged tree itself and would pack what such a link leads to, or descend
  // into a loop without end; an installer holds no links.
  for (std::string const& file : this->StagedFiles) {
    if (this->KeptLinks.count(file) != 0) {
      // Reason is asked only once Leaves has returned true for the same file; otherwise the
      // message names a link loop.
      plBundoLogger(this->Logger,
                    plBundoLog::LOG_ERROR,
                    "Cannot pack " << file << ": "
                                   << (this->PackedTree.Leaves(file) ? this->PackedTree.Reason()
                                                                     : "it is a symbolic link loop")
                                   << "\n");
      return 0;
    }
  }
  std::string projectTemplate = this->FindTemplate("NSIS.template.in");
  if (projectTemplate.empty()) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Bundo error: Could not find NSIS installer template file.\n");
    return 0;
  }
  std::string optionsTemplate = this->FindTemplate("NSIS.InstallOptions.ini.in");
  if (optionsTemplate.empty()) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Bundo error: Could not find NSIS installer options file.\n");
    return 0;
  }
  std::string top = this->OptionsMakefile->GetSafeDefinition("BUNDO_TOPLEVEL_DIRECTORY");
  std::string projectFile = top + "/project.nsi";
  std::string optionsFile = top + "/NSIS.InstallOptions.ini";
  this->StoreUninstallLists();
  plBundoLogger(this->Logger,
                plBundoLog::LOG_VERBOSE,
                "Configure file: " << projectTemplate << " to " << projectFile << "\n");
  this->StoreIconCode();
  // Without components the component settings are stored as empty strings, and one recursive File
  // line packs the whole staged tree. ${INST_DIR} stays literal here, for NSIS to expand.
  if (this->ComponentMap.empty()) {
    for (const char* name : { "BUNDO_NSIS_INSTALLATION_TYPES",
                              "BUNDO_NSIS_INSTALLER_MUI_COMPONENTS_DESC",
                              "BUNDO_NSIS_PAGE_COMPONENTS",
                              "BUNDO_NSIS_COMPONENT_SECTIONS",
                              "BUNDO_NSIS_COMPONENT_SECTION_LIST",
                              "BUNDO_NSIS_SECTION_SELECTED_VARS" }) {
      this->SetOptionIfNotSet(name, "");
    }
    this->SetOptionIfNotSet("BUNDO_NSIS_FULL_INSTALL", "File /r \"${INST_DIR}\\*.*\"");
  } else {
    this->StoreComponentCode();
  }
  // Both files must be written before makensis starts. This is also the point where the options
  // are read, so code stored later would not reach the project.
  if (!this->ConfigureFile(optionsTemplate.c_str(), optionsFile.c_str()) ||
      !this->ConfigureFile(projectTemplate.c_str(), projectFile.c_str())) {
    return 0;
  }
  std::vector<std::string> command = {
    this->OptionsMakefile->GetSafeDefinition("BUNDO_INSTALLER_PROGRAM"), projectFile
  };
  plBundoLogger(this->Logger, plBundoLog::LOG_VERBOSE, "Execute: " << Shown(command) << "\n");
  std::string output;
  int retVal = 1;
  std::vector<plsys::String> args(command.begin(), command.end());
  bool ran = plSystemTools::RunSingleCommand(args, &output, &retVal, nullptr, this->VerboseRuns, 0);
  if (!ran || retVal != 0) {
    std::string log = this->WriteToolLog("NSISOutput.log", command, output);
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Problem running NSIS command: " << Shown(command) << "\nPlease check " << log
                                                   << " for errors\n");
    return 0;
  }
  return 1;
}
