/*
 * Carries out one file(INSTALL) call on top of the copier, which reaches this code through virtual
 * methods. The constructor takes over what earlier calls left in script variables; Parse reads the
 * words through CheckKeyword and CheckValue, checks them together and settles the destination.
 * Install then hands a source to the copier or, for a refused destination, only lists it.
 * IsOutdated and FinishCopy apply the run-path edit, ReportInstalled collects names, and the
 * destructor writes the lists back to the script. Members set while parsing steer the later steps,
 * so parsing must come first.
 */
#include "plFileInstaller.h"

#include "plFileCommand.h"
#include "plMakefile.h"
#include "plStagingBoundary.h"
#include "plSystemTools.h"

#include "hosys/SystemTools.h"

#include <sys/stat.h>

#include <cctype>

namespace {

// Carries the marks from MarkOutdated to the next installer's constructor, as a ';' list of file
// identities.
const char OutdatedFilesVariable[] = "PLON_INSTALL_OUTDATED_FILES";

// The file's device and inode as text, empty when it cannot be examined: one file, however its
// name is spelled.
std::string FileIdentity(const char* file)
{
  struct stat st;
  // lstat does not follow a link, so a symbolic link is identified as itself and not as the file
  // it points to.
  if (lstat(file, &st) != 0) {
    return std::string();
  }
  // Device 2049 and inode 77 give "2049:77"; the colon keeps pairs such as 1, 23 and 12, 3 apart,
  // and the text holds no ';' that would split the list.
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

} // namespace

plFileInstaller::plFileInstaller(plFileCommand* command)
  : plFileCopier(command, "INSTALL")
{
  this->UseSourcePermissions = false;
  this->AlwaysCopy = plSystemTools::IsOn(plsys::SystemTools::GetEnv("PLON_INSTALL_ALWAYS"));
  // Starts from the list of the earlier calls, because the destructor overwrites the variable with
  // this member; starting empty would lose their entries.
  this->ManifestFiles = this->Makefile->GetSafeDefinition("PLON_INSTALL_MANIFEST_FILES");
  // The marks are for this call: taken, so that they never grow with the script.
  std::vector<std::string> marks;
  plSystemTools::ExpandListArgument(this->Makefile->GetSafeDefinition(OutdatedFilesVariable),
                                    marks);
  this->OutdatedFiles.insert(marks.begin(), marks.end());
  if (!marks.empty()) {
    this->Makefile->RemoveDefinition(OutdatedFilesVariable);
  }
}

// Appends the file's identity to the script variable, so a second mark turns "2049:77" into
// "2049:77;2049:81". The identity is taken now, so the mark no longer matches once another file
// has replaced this one under the same name.
void plFileInstaller::MarkOutdated(plMakefile* makefile, std::string const& file)
{
  std::string const identity = FileIdentity(file.c_str());
  // A file that cannot be examined leaves no mark; an empty entry would match whatever
  // FileIdentity fails on.
  if (identity.empty()) {
    return;
  }
  std::string marks = makefile->GetSafeDefinition(OutdatedFilesVariable);
  marks += marks.empty() ? "" : ";";
  makefile->AddDefinition(OutdatedFilesVariable, (marks + identity).c_str());
}

bool plFileInstaller::IsOutdated(const char* fromFile, const char* toFile)
{
  // RunPathEdit is null unless both run-path keywords were given, and then only the marks decide.
  if (this->RunPathEdit && !this->RunPathEdit->Gives(fromFile, toFile)) {
    return true;
  }
  // The test for an empty set comes first and spares an lstat of the installed file when nothing
  // was marked.
  return !this->OutdatedFiles.empty() && this->OutdatedFiles.count(FileIdentity(toFile)) > 0;
}

// Edits the copy at path, while toFile is the name it will be installed under. A failed edit
// becomes the command's error; a status text is shown only when the edit supplies one.
bool plFileInstaller::FinishCopy(const char* toFile, const char* path)
{
  if (!this->RunPathEdit) {
    return true;
  }
  std::string status;
  std::string error;
  if (!this->RunPathEdit->ApplyTo(path, toFile, this->Name, status, error)) {
    this->Command->SetError(error);
    return false;
  }
  if (!status.empty()) {
    this->Makefile->DisplayStatus(status.c_str(), -1);
  }
  return true;
}

// Runs however the call ends, so files installed before a failure are still recorded. The manifest
// variable is replaced by the member, so a value the script variable gained during this object's
// life is lost; the refused list is read afresh and appended to.
plFileInstaller::~plFileInstaller()
{
  this->Makefile->AddDefinition("PLON_INSTALL_MANIFEST_FILES", this->ManifestFiles.c_str());
  if (!this->RefusedFiles.empty()) {
    std::string all = this->Makefile->GetSafeDefinition("BUNDO_REFUSED_INSTALL_FILES");
    all += all.empty() ? "" : ";";
    all += this->RefusedFiles;
    this->Makefile->AddDefinition("BUNDO_REFUSED_INSTALL_FILES", all.c_str());
  }
}

// One new name stands for whatever source is asked about, which is why CheckRename refuses more
// than one file.
std::string plFileInstaller::ToName(std::string const& fromName)
{
  return this->Rename.empty() ? fromName : this->Rename;
}

void plFileInstaller::ReportCopy(const char* toFile, Type, bool copy)
{
  std::string const message = (copy ? "Installing: " : "Up-to-date: ") + std::string(toFile);
  this->Makefile->DisplayStatus(message.c_str(), -1);
}

void plFileInstaller::ReportInstalled(const char* toFile, Type type)
{
  // Only what is really in place is listed, so an uninstall removes no foreign file; a ';'
  // of the name is escaped, or the list would split it into names never installed.  The list
  // reads a backslash and the character after it as a pair, so a pair is kept as it stands
  // (one that ends in ';' cannot be carried, and reads back as the ';' alone).
  if (type != EntryDirectory) {
    this->ManifestFiles += ";";
    // Skips the staging root, so the list holds final paths: with a DESTDIR of /tmp/stage the
    // prefix length is 10 and /tmp/stage/usr/bin/x is listed as /usr/bin/x.
    for (const char* c = toFile + this->DestDirPrefixLength; *c; ++c) {
      // Writes the backslash here and its partner below, stepping over both; c[1] was tested, so
      // the step cannot pass the end of the name. A plain "a;b" becomes "a\;b".
      if (*c == '\\' && c[1]) {
        this->ManifestFiles += *c++;
      } else if (*c == ';') {
        this->ManifestFiles += '\\';
      }
      this->ManifestFiles += *c;
    }
  }
}

bool plFileInstaller::ReportMissing(const char* fromFile)
{
  return this->Optional || this->plFileCopier::ReportMissing(fromFile);
}

bool plFileInstaller::Install(const char* fromFile, const char* toFile)
{
  // Returns true for a refused file so that the call goes on and the remaining sources are listed
  // too.
  if (this->Refused) {
    // An optional source that is absent would not have been installed anyway, so it is not listed
    // as refused.
    if (this->Optional && !plsys::SystemTools::FileExists(fromFile)) {
      return true;
    }
    if (!this->RefusedFiles.empty()) {
      this->RefusedFiles += ";";
    }
    this->RefusedFiles += toFile;
    return true;
  }
  // An empty source name in a DIRECTORY install goes straight to InstallDirectory, with properties
  // that neither exclude it nor set a mode.
  if (this->InstallType == plTarget::INSTALL_DIRECTORY && !*fromFile) {
    return this->InstallDirectory(fromFile, toFile, MatchProperties());
  }
  return this->plFileCopier::Install(fromFile, toFile);
}

// Adds execute bits for programs, and for shared and module libraries unless
// PLON_INSTALL_SO_NO_EXE is on: a copier default of 0644 would become 0755. InstallType must be
// settled before this runs, or its initial INSTALL_FILES adds none.
void plFileInstaller::DefaultFilePermissions()
{
  this->plFileCopier::DefaultFilePermissions();
  bool executable = false;
  switch (this->InstallType) {
    case plTarget::EXECUTABLE:
    case plTarget::INSTALL_PROGRAMS:
      executable = true;
      break;
    case plTarget::SHARED_LIBRARY:
    case plTarget::MODULE_LIBRARY:
      executable = !this->Makefile->IsOn("PLON_INSTALL_SO_NO_EXE");
      break;
    default:
      break;
  }
  if (executable) {
    this->FilePermissions |= S_IXUSR | S_IXGRP | S_IXOTH;
  }
}

// The copier's parsing fills the members that the checks read. The destination comes last because
// settling it may create a directory, which rejected RENAME or run-path arguments must not leave
// behind.
bool plFileInstaller::Parse(std::vector<std::string> const& args)
{
  if (!this->plFileCopier::Parse(args)) {
    return false;
  }
  if (!this->Rename.empty() && !this->CheckRename()) {
    return false;
  }
  if (!this->CheckRunPath()) {
    return false;
  }
  return this->HandleInstallDestination();
}

bool plFileInstaller::CheckRename()
{
  if (this->InstallType != plTarget::INSTALL_FILES &&
      this->InstallType != plTarget::INSTALL_PROGRAMS) {
    this->Command->SetError("INSTALL option RENAME may be used only with FILES or PROGRAMS.");
    return false;
  }
  if (this->Files.size() > 1) {
    this->Command->SetError("INSTALL option RENAME may be used only with one file.");
    return false;
  }
  // A new name is a name: it may not lead the file out of its destination.
  if (this->Rename.find('/') != std::string::npos || this->Rename == "." || this->Rename == "..") {
    this->Command->SetError("INSTALL option RENAME may not contain \"/\" or be \".\" or \"..\": "
                            "\"" +
                            this->Rename + "\".");
    return false;
  }
  return true;
}

bool plFileInstaller::CheckRunPath()
{
  // Compares the keyword flags and not the strings, because an empty NEW_RPATH is a valid request:
  // it removes the run path, while "/usr/lib" changes the old one to that.
  if (this->HasOldRPath != this->HasNewRPath) {
    this->Command->SetError("INSTALL given only one of OLD_RPATH and NEW_RPATH.");
    return false;
  }
  if (this->HasOldRPath) {
    this->RunPathEdit.reset(new plRunPathEdit(
      this->NewRPath.empty() ? plRunPathEdit::Remove()
                             : plRunPathEdit::Change(this->OldRPath, this->NewRPath)));
  }
  return true;
}

// Returns true for a word it has dealt with, even a rejected one, whose failure is kept in State
// and the command's error. Words it does not know go to the copier.
bool plFileInstaller::CheckKeyword(std::string const& arg)
{
  if (arg == "TYPE" || arg == "FILES" || arg == "RENAME" || arg == "OPTIONAL" ||
      arg == "DIR_PERMISSIONS" || arg == "OLD_RPATH" || arg == "NEW_RPATH") {
    // Once a PATTERN or REGEX rule is open these keywords come too late; PERMISSIONS below is
    // still accepted and then belongs to that rule.
    if (this->CurrentRule) {
      this->NotAfterMatch(arg);
    } else if (arg == "TYPE") {
      this->State = StateType;
    } else if (arg == "FILES") {
      this->State = StateFiles;
    } else if (arg == "RENAME") {
      this->State = StateRename;
    } else if (arg == "OPTIONAL") {
      this->Optional = true;
      // OPTIONAL takes no value, so the state is cleared; otherwise the next word would count as a
      // value of the keyword before it.
      this->State = StateNone;
    } else if (arg == "OLD_RPATH") {
      this->HasOldRPath = true;
      this->State = StateOldRPath;
    } else if (arg == "NEW_RPATH") {
      this->HasNewRPath = true;
      this->State = StateNewRPath;
    } else {
      this->HasDirectoryPermissions = true;
      this->State = StateDirectoryPermissions;
    }
    return true;
  }
  if (arg == "PERMISSIONS") {
    if (this->CurrentRule) {
      this->State = StateRulePermissions;
    } else {
      this->HasFilePermissions = true;
      this->State = StateFilePermissions;
    }
    return true;
  }
  if (arg == "COMPONENTS" || arg == "CONFIGURATIONS" || arg == "PROPERTIES") {
    if (this->Makefile->IsOn("PLON_INSTALL_SELF_2_4")) {
      // The values of the old keyword are then swallowed by CheckValue until another keyword
      // changes the state.
      this->State = StateIgnored;
    } else {
      this->Command->SetError("INSTALL called with old-style " + arg +
                              " argument.  This script was generated with an older version "
                              "of Plon.  Re-run this plon version on your build tree.");
      this->State = StateError;
    }
    return true;
  }
  return this->plFileCopier::CheckKeyword(arg);
}

bool plFileInstaller::CheckValue(std::string const& arg)
{
  switch (this->State) {
    case StateType:
      if (!this->GetTargetTypeFromString(arg)) {
        this->State = StateError;
      }
      return true;
    case StateRename:
      this->Rename = arg;
      return true;
    case StateOldRPath:
      this->OldRPath = arg;
      // Takes one value: a further word reaches the copier's CheckValue with no keyword open.
      this->State = StateNone;
      return true;
    case StateNewRPath:
      this->NewRPath = arg;
      this->State = StateNone;
      return true;
    case StateIgnored:
      return true;
    default:
      return this->plFileCopier::CheckValue(arg);
  }
}

// Matches the word exactly, case included; on an unknown word InstallType keeps its value and
// CheckValue turns the false into StateError.
bool plFileInstaller::GetTargetTypeFromString(std::string const& stype)
{
  struct TypeWord
  {
    const char* word;
    plTarget::TargetType type;
  };
  static const TypeWord types[] = {
    { "EXECUTABLE", plTarget::EXECUTABLE },         { "FILE", plTarget::INSTALL_FILES },
    { "PROGRAM", plTarget::INSTALL_PROGRAMS },      { "STATIC_LIBRARY", plTarget::STATIC_LIBRARY },
    { "SHARED_LIBRARY", plTarget::SHARED_LIBRARY }, { "MODULE", plTarget::MODULE_LIBRARY },
    { "DIRECTORY", plTarget::INSTALL_DIRECTORY },
  };
  for (TypeWord const& t : types) {
    if (stype == t.word) {
      this->InstallType = t.type;
      return true;
    }
  }
  this->Command->SetError("Option TYPE given uknown value \"" + stype + "\".");
  return false;
}

// Settles where files go. A non-empty DESTDIR takes precedence and moves the destination under its
// root; otherwise a packager's staging tree must already contain it; with neither it is used as
// given. The directory is created only after these checks.
bool plFileInstaller::HandleInstallDestination()
{
  std::string& destination = this->Destination;
  if (destination.size() < 2 && destination != "/") {
    this->Command->SetError("called with inapropriate arguments. No DESTINATION provided or .");
    return false;
  }

  const char* destdirEnv = plsys::SystemTools::GetEnv("DESTDIR");
  if (destdirEnv && *destdirEnv) {
    std::string sdestdir = destdirEnv;
    plsys::SystemTools::ConvertToUnixSlashes(sdestdir);
    std::string::size_type skip = 0;
    if (destination[0] != '/') {
      bool relative = true;
      // A drive prefix is dropped before joining: "c:/opt" contributes "/opt", while "c:opt"
      // remains relative and is refused.
      if (std::isalpha(static_cast<unsigned char>(destination[0])) && destination[1] == ':') {
        skip = 2;
        relative = !(destination.size() > 2 && destination[2] == '/');
      }
      if (relative) {
        this->Command->SetError(
          "called with relative DESTINATION. This does not make sense when using DESTDIR. "
          "Specify absolute path or remove DESTDIR environment variable.");
        return false;
      }
    } else if (destination[1] == '/') {
      this->Command->SetError(
        "called with network path DESTINATION. This does not make sense when using DESTDIR. "
        "Specify local absolute path or remove DESTDIR environment variable.\nDESTINATION=\n" +
        destination);
      return false;
    }
    // The staged destination is collapsed, so ".." cannot lead it out of the staging root.
    std::string const root = plsys::SystemTools::CollapseFullPath(sdestdir.c_str());
    // With root /tmp/stage, "/usr/../../etc" collapses to /tmp/etc, which the test below finds
    // outside the root.
    std::string const staged =
      plsys::SystemTools::CollapseFullPath((root + "/" + destination.substr(skip)).c_str());
    // Nor can a symbolic link in the staged tree.
    this->Staging = plStagingBoundary(root, "DESTDIR");
    if (plStagingBoundary::IsOutside(staged, root) || this->Staging.Leaves(staged)) {
      return this->RefuseDestination();
    }
    // Assigned only after the checks, so RefuseDestination still quotes the path as the script
    // gave it.
    destination = staged;
    // For the root "/" nothing is cut, or the listed names would lose their leading slash.
    this->DestDirPrefixLength = root == "/" ? 0 : root.size();
  } else if (const char* tree = this->Makefile->GetDefinition("BUNDO_STAGING_DIRECTORY");
             tree && *tree) {
    std::string const root = plsys::SystemTools::CollapseFullPath(tree);
    if (plStagingBoundary::IsOutside(plsys::SystemTools::CollapseFullPath(destination.c_str()),
                                     root)) {
      // The packager must not write onto the live system; it reports the files and fails.
      this->Refused = true;
      // Succeeds before any directory is made, so that Install can list the files.
      return true;
    }
    // Inside it, a symbolic link in the staged tree must not lead the install out.
    this->Staging = plStagingBoundary(root, "the staging tree");
    if (this->Staging.Leaves(destination)) {
      return this->RefuseDestination();
    }
  }

  if (!plsys::SystemTools::FileExists(destination.c_str())) {
    if (!plsys::SystemTools::MakeDirectory(destination.c_str())) {
      // Read at once, before another call can replace the system's last error.
      std::string const reason = plsys::SystemTools::GetLastSystemError();
      this->Command->SetError("cannot create directory: " + destination + ": " + reason +
                              ". Maybe need administrative privileges.");
      return false;
    }
  }
  if (!plsys::SystemTools::FileIsDirectory(destination.c_str())) {
    this->Command->SetError("INSTALL destination: " + destination + " is not a directory.");
    return false;
  }
  return true;
}

// Reads the name from Staging, so the boundary must be set before this is called.
bool plFileInstaller::RefuseDestination()
{
  this->Command->SetError(std::string("called with DESTINATION that leaves ") +
                          this->Staging.GetName() + ": " + this->Destination);
  return false;
}
