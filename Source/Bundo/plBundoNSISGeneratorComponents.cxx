// The component part of an NSIS project: installation types, sections and section groups, the
// removal and dependency macros, descriptions, and the archives of downloaded components.
#include "plBundoLog.h"
#include "plBundoNSISGenerator.h"
#include "plGeneratedFileStream.h"
#include "plMakefile.h"
#include "plOStringStream.h"
#include "plSystemTools.h"

namespace {

// Takes a copy, so the file and directory names held in the component records are not changed.
std::string Backslashed(std::string path)
{
  plsys::SystemTools::ReplaceString(path, "/", "\\");
  return path;
}

} // namespace

// Script strings cannot hold a raw line break, so each one becomes the NSIS escapes for carriage
// return and line feed. A description of two lines, a and b, turns into a$\r$\nb.
std::string plBundoNSISGenerator::TranslateNewlines(std::string text)
{
  plsys::SystemTools::ReplaceString(text, "\n", "$\\r$\\n");
  return text;
}

// Collects the code for all components and stores it in the options that the project template
// expands. Sections, macros and descriptions are gathered separately, because they end up at
// different places or in a fixed order.
void plBundoNSISGenerator::StoreComponentCode()
{
  // SectionIn refers to installation types by number, counted from 1 in the order of the InstType
  // lines, while the map is ordered by name. Placing each type at Index - 1 restores the numeric
  // order: index 2 goes to slot 1 even if its name sorts first. Indexes outside the range are
  // dropped.
  std::vector<plBundoInstallationType*> types(this->InstallationTypeMap.size(), nullptr);
  for (auto& entry : this->InstallationTypeMap) {
    unsigned int index = entry.second.Index;
    if (index >= 1 && index <= types.size()) {
      types[index - 1] = &entry.second;
    }
  }
  std::string installTypes;
  for (plBundoInstallationType* type : types) {
    if (type) {
      installTypes += "InstType \"" + type->DisplayName + "\"\n";
    }
  }

  plOStringStream macros;
  std::string sections;
  std::string groupDescriptions;
  for (auto& entry : this->ComponentGroupMap) {
    plBundoComponentGroup& group = entry.second;
    // Only groups without a parent start here; nested ones are written by the recursion inside
    // their parent, so they do not appear twice.
    if (!group.ParentGroup) {
      sections += this->CreateComponentGroupDescription(&group, macros);
    }
    if (!group.Description.empty()) {
      groupDescriptions += "  !insertmacro MUI_DESCRIPTION_TEXT ${" + entry.first + "} \"" +
        TranslateNewlines(group.Description) + "\"\n";
    }
  }
  bool anyDownloaded = false;
  std::string sectionList;
  std::string selectedVars;
  std::string componentDescriptions;
  for (auto& entry : this->ComponentMap) {
    plBundoComponent& component = entry.second;
    std::string const& name = entry.first;
    // A component without files gets no section, list entry or variables. The same test guards the
    // members in CreateComponentGroupDescription, and both must agree.
    if (component.Files.empty()) {
      continue;
    }
    anyDownloaded = anyDownloaded || component.Downloaded;
    // Members of a group have their section written within that group, so only ungrouped
    // components get one here.
    if (!component.Group) {
      sections += this->CreateComponentDescription(&component, macros);
    }
    sectionList += "  !insertmacro \"${MacroName}\" \"" + name + "\"\n";
    selectedVars += "Var " + name + "_selected\nVar " + name + "_was_installed\n";
    if (!component.Description.empty()) {
      componentDescriptions += "  !insertmacro MUI_DESCRIPTION_TEXT ${" + name + "} \"" +
        TranslateNewlines(component.Description) + "\"\n";
    }
  }
  // The macros follow all sections because the name of each Remove_ macro contains ${name}, and
  // that constant is defined by the Section line of the component.
  sections += macros.str();
  if (!componentDescriptions.empty() || !groupDescriptions.empty()) {
    std::string block = "!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN\n" + componentDescriptions +
      groupDescriptions + "!insertmacro MUI_FUNCTION_DESCRIPTION_END\n";
    // The description block is written only if there is at least one text; otherwise the page is
    // told to do without its description area.
    this->SetOptionIfNotSet("BUNDO_NSIS_INSTALLER_MUI_COMPONENTS_DESC", block.c_str());
  } else {
    this->SetOptionIfNotSet("BUNDO_NSIS_INSTALLER_MUI_COMPONENTS_DESC",
                            "!define MUI_COMPONENTSPAGE_NODESC");
  }
  std::string defines;
  if (anyDownloaded) {
    defines = "!define BUNDO_USES_DOWNLOAD\n";
    if (this->IsOn("BUNDO_ADD_REMOVE")) {
      defines += "!define BUNDO_NSIS_ADD_REMOVE\n";
    }
  }
  this->SetOptionIfNotSet("BUNDO_NSIS_INSTALLATION_TYPES", installTypes.c_str());
  this->SetOptionIfNotSet("BUNDO_NSIS_PAGE_COMPONENTS", "!insertmacro MUI_PAGE_COMPONENTS");
  // Stays empty because each component's section brings its own files; the single File line for
  // the whole tree belongs to the case without components.
  this->SetOptionIfNotSet("BUNDO_NSIS_FULL_INSTALL", "");
  this->SetOptionIfNotSet("BUNDO_NSIS_COMPONENT_SECTIONS", sections.c_str());
  this->SetOptionIfNotSet("BUNDO_NSIS_COMPONENT_SECTION_LIST", sectionList.c_str());
  this->SetOptionIfNotSet("BUNDO_NSIS_SECTION_SELECTED_VARS", selectedVars.c_str());
  // Stored with SetOption, not SetOptionIfNotSet, so the value computed here replaces an earlier
  // one.
  this->SetOption("BUNDO_NSIS_DEFINES", defines.c_str());
}

// Returns the Section text to the caller, which places it at top level or inside a group, and
// appends the component's macros to the shared stream, to be written after all sections.
std::string plBundoNSISGenerator::CreateComponentDescription(plBundoComponent* component,
                                                             plOStringStream& macros)
{
  std::string const& name = component->Name;
  std::string out = "Section ";
  if (component->DisabledByDefault) {
    out += "/o ";
  }
  out += "\"";
  // NSIS hides a section whose name starts with a minus sign, so the mark goes inside the quotes.
  if (component->Hidden) {
    out += "-";
  }
  out += component->DisplayName + "\" " + name + "\n";
  // Required wins over installation types: RO makes the checkbox read-only, and the types are then
  // not listed.
  if (component->Required) {
    out += "  SectionIn RO\n";
  } else if (!component->InstallTypes.empty()) {
    out += "  SectionIn";
    for (plBundoInstallationType* type : component->InstallTypes) {
      out += " " + std::to_string(type->Index);
    }
    out += "\n";
  }
  out += "  SetOutPath \"$INSTDIR\"\n";
  // IntCmp jumps to the label when both values are equal, so a component that is already installed
  // is not unpacked again. The component's name in the label keeps the labels of different
  // sections apart.
  out += "  IntCmp $" + name + "_was_installed ${SF_SELECTED} noinstall_" + name + "\n";
  if (component->Downloaded) {
    std::string lines = this->CreateDownloadLines(component);
    if (lines.empty()) {
      return std::string();
    }
    out += lines;
  } else {
    out += "  File /r \"${INST_DIR}\\" + name + "\\*.*\"\n";
  }
  out += "  noinstall_" + name + ":\nSectionEnd\n";

  // The macro removes the component only if it was installed; a _was_installed value of 0 jumps
  // past all deletions.
  macros << "!macro Remove_${" << name << "}\n"
         << "  IntCmp $" << name << "_was_installed 0 noremove_" << name << "\n";
  for (std::string const& file : component->Files) {
    macros << "  Delete \"$INSTDIR\\" << Backslashed(file) << "\"\n";
  }
  // Files go first, since RMDir without /r leaves a directory that is not empty. The directories
  // were recorded deepest first by StoreUninstallLists, and that order must be kept.
  for (std::string const& dir : component->Directories) {
    macros << "  RMDir \"$INSTDIR\\" << Backslashed(dir) << "\"\n";
  }
  macros << "  noremove_" << name << ":\n!macroend\n";
  std::set<plBundoComponent*> visited;
  macros << "!macro Select_" << name << "_depends\n"
         << this->CreateSelectionDependenciesDescription(component, visited) << "!macroend\n";
  // The first walk has put this component into the set. Without clearing it, the second walk would
  // return at once and the macro would be empty.
  visited.clear();
  macros << "!macro Deselect_required_by_" << name << "\n"
         << this->CreateDeselectionDependenciesDescription(component, visited) << "!macroend\n";
  return out;
}

// Packs the component's files into a zip archive in the upload directory while the installer is
// being built, and returns the script lines that fetch and unpack it on the user's machine.
std::string plBundoNSISGenerator::CreateDownloadLines(plBundoComponent* component)
{
  plMakefile* mf = this->OptionsMakefile;
  std::string temporary = mf->GetSafeDefinition("BUNDO_TEMPORARY_DIRECTORY");
  if (component->ArchiveFile.empty()) {
    // The added .dummy is what gets stripped, so a version in the directory name survives. For a
    // temporary directory ending in Foo-1.2.3 and the component docs the archive is
    // Foo-1.2.3-docs.zip; without the suffix, .3 would be cut off.
    component->ArchiveFile =
      plsys::SystemTools::GetFilenameWithoutLastExtension(temporary + ".dummy") + "-" +
      component->Name + ".zip";
  }
  std::string upload = mf->GetSafeDefinition("BUNDO_UPLOAD_DIRECTORY");
  if (upload.empty()) {
    upload = mf->GetSafeDefinition("BUNDO_PACKAGE_DIRECTORY") + std::string("/BundoUploads");
  }
  if (!plsys::SystemTools::FileExists(upload.c_str()) &&
      !plsys::SystemTools::MakeDirectory(upload.c_str())) {
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Unable to create NSIS upload directory " << upload << "\n");
    return std::string();
  }
  std::string archive = upload + "/" + component->ArchiveFile;
  plBundoLogger(this->Logger,
                plBundoLog::LOG_OUTPUT,
                "-   Building downloaded component archive: " << archive << "\n");
  // An archive from an earlier run is removed first, because zip tools commonly update an existing
  // archive and would keep entries that no longer belong to it.
  if (plsys::SystemTools::FileExists(archive.c_str()) &&
      !plsys::SystemTools::FileIsDirectory(archive.c_str()) &&
      !plsys::SystemTools::RemoveFile(archive.c_str())) {
    plBundoLogger(
      this->Logger, plBundoLog::LOG_ERROR, "Unable to remove archive file " << archive << "\n");
    return std::string();
  }
  // The list file is read only when no zip program is set yet, and the second test decides whether
  // it has supplied one.
  if (!this->IsSet("ZIP_EXECUTABLE")) {
    this->ReadListFile("BundoZIP.plon");
    if (!this->IsSet("ZIP_EXECUTABLE")) {
      plBundoLogger(this->Logger, plBundoLog::LOG_ERROR, "Unable to find ZIP program\n");
      return std::string();
    }
  }
  std::string componentDir = temporary + "/" + component->Name + "/";
  std::string fileList = temporary + "/winZip.filelist";
  unsigned long long total = 0;
  {
    bool quotes = this->IsOn("BUNDO_ZIP_NEED_QUOTES");
    plGeneratedFileStream out(fileList.c_str());
    // The names are written relative to componentDir, which is also the working directory of the
    // zip command, so the archive holds paths as they should appear below $INSTDIR. The sizes
    // added up are those of the unpacked files.
    for (std::string const& file : component->Files) {
      out << (quotes ? "\"" + file + "\"" : file) << "\n";
      total += plsys::SystemTools::FileLength((componentDir + file).c_str());
    }
    // The list must be complete on disk before the zip program opens it.
    out.Close();
  }
  auto fill = [&archive, &fileList](std::string text) {
    plsys::SystemTools::ReplaceString(text, "<ARCHIVE>", archive.c_str());
    plsys::SystemTools::ReplaceString(text, "<FILELIST>", fileList.c_str());
    return text;
  };
  // The placeholders fill whole arguments, so no name is split or read by a shell; the logs
  // show the command as the user wrote it, filled in.
  std::string zipCommand = mf->GetSafeDefinition("BUNDO_ZIP_COMMAND");
  std::string shown = fill(zipCommand);
  std::vector<plsys::String> command = plSystemTools::ParseArguments(zipCommand.c_str());
  for (plsys::String& arg : command) {
    arg = fill(arg);
  }
  std::string output;
  int retVal = -1;
  // An empty BUNDO_ZIP_COMMAND leaves no program to start and is handled as a failed run, through
  // the same log and message.
  bool ran = !command.empty() &&
    plSystemTools::RunSingleCommand(command, &output, &retVal, componentDir.c_str(), false, 0);
  if (!ran || retVal != 0) {
    std::string log = mf->GetSafeDefinition("BUNDO_TOPLEVEL_DIRECTORY");
    log += "/CompressZip.log";
    plGeneratedFileStream out(log.c_str());
    out << "# Run command: " << shown << "\n# Output:\n" << output << "\n";
    out.Close();
    plBundoLogger(this->Logger,
                  plBundoLog::LOG_ERROR,
                  "Problem running zip command: " << shown << "\nPlease check " << log
                                                  << " for errors\n");
    return std::string();
  }
  // AddSize takes kilobytes and is needed because NSIS cannot see the size of files that are not
  // packed in. The sum is rounded to the nearest kilobyte: 1536 bytes give 2 and 1500 give 1. A
  // total of 100 bytes rounds to 0 and is raised to 1.
  unsigned long long kb = (total + 512) / 1024;
  std::string file = component->ArchiveFile;
  return "  AddSize " + std::to_string(kb < 1 ? 1 : kb) + "\n  Push \"" + file +
    "\"\n  Call DownloadFile\n  ZipDLL::extractall \"$INSTDIR\\" + file +
    "\" \"$INSTDIR\"\n  Pop $2 ; error message\n  StrCmp $2 \"success\" +2 0\n"
    "  MessageBox MB_OK \"Failed to unzip $2\"\n  Delete $INSTDIR\\$0\n";
}

// Writes the lines that select everything the component needs, directly or through other
// components. The caller passes an empty set, which the recursion shares.
std::string plBundoNSISGenerator::CreateSelectionDependenciesDescription(
  plBundoComponent* component,
  std::set<plBundoComponent*>& visited)
{
  // Stops the recursion at a component already expanded, so two components that depend on each
  // other do not recurse forever.
  if (!visited.insert(component).second) {
    return std::string();
  }
  std::string out;
  for (plBundoComponent* d : component->Dependencies) {
    // The flags are read, combined with the selected bit and written back, so other flags of the
    // section survive. Doing this twice for a dependency reached by two paths changes nothing.
    out += "  SectionGetFlags ${" + d->Name + "} $0\n  IntOp $0 $0 | ${SF_SELECTED}\n" +
      "  SectionSetFlags ${" + d->Name + "} $0\n  IntOp $" + d->Name +
      "_selected 0 + ${SF_SELECTED}\n";
    out += this->CreateSelectionDependenciesDescription(d, visited);
  }
  return out;
}

// The counterpart that follows Dependents instead of Dependencies: when a component is switched
// off, everything that needs it is switched off as well, through all levels.
std::string plBundoNSISGenerator::CreateDeselectionDependenciesDescription(
  plBundoComponent* component,
  std::set<plBundoComponent*>& visited)
{
  if (!visited.insert(component).second) {
    return std::string();
  }
  std::string out;
  for (plBundoComponent* d : component->Dependents) {
    // The selected bit is inverted into $1 and used as a mask, so the AND clears that bit alone
    // and leaves the section's other flags as they were.
    out += "  SectionGetFlags ${" + d->Name + "} $0\n  IntOp $1 ${SF_SELECTED} ~\n" +
      "  IntOp $0 $0 & $1\n  SectionSetFlags ${" + d->Name + "} $0\n  IntOp $" + d->Name +
      "_selected 0 + 0\n";
    out += this->CreateDeselectionDependenciesDescription(d, visited);
  }
  return out;
}

// Writes a group with its subgroups first and then its own members, all between SectionGroup and
// SectionGroupEnd. The macros of the members go to the shared stream, outside the group's text.
std::string plBundoNSISGenerator::CreateComponentGroupDescription(plBundoComponentGroup* group,
                                                                  plOStringStream& macros)
{
  // A group with neither members nor subgroups yields no text, so no empty heading shows up on the
  // components page.
  if (group->Members.empty() && group->Subgroups.empty()) {
    return std::string();
  }
  std::string out = "SectionGroup ";
  if (group->ExpandedByDefault) {
    out += "/e ";
  }
  // A leading exclamation mark inside the quotes makes NSIS show the title in bold. The name after
  // the quotes becomes the constant that the group's description refers to.
  out += std::string("\"") + (group->BoldTitle ? "!" : "") + group->DisplayName + "\" " +
    group->Name + "\n";
  for (plBundoComponentGroup* sub : group->Subgroups) {
    out += this->CreateComponentGroupDescription(sub, macros);
  }
  for (plBundoComponent* member : group->Members) {
    if (!member->Files.empty()) {
      out += this->CreateComponentDescription(member, macros);
    }
  }
  return out + "SectionGroupEnd\n";
}
