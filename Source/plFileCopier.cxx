#include "plFileCopier.h"

#include "plFileCommand.h"
#include "plFileReplacement.h"
#include "plGeneratedFileTemporaries.h"
#include "plMakefile.h"
#include "plSystemTools.h"

#include "hosys/Directory.h"
#include "hosys/Glob.h"
#include "hosys/SystemTools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const mode_t mode_owner_read = S_IRUSR;
const mode_t mode_owner_write = S_IWUSR;
const mode_t mode_owner_execute = S_IXUSR;
const mode_t mode_group_read = S_IRGRP;
const mode_t mode_group_write = S_IWGRP;
const mode_t mode_group_execute = S_IXGRP;
const mode_t mode_world_read = S_IROTH;
const mode_t mode_world_write = S_IWOTH;
const mode_t mode_world_execute = S_IXOTH;
const mode_t mode_setuid = S_ISUID;
const mode_t mode_setgid = S_ISGID;

// Whether the two names are one directory entry's, links not followed.
bool SameEntry(const char* one, const char* other)
{
  struct stat a;
  struct stat b;
  return lstat(one, &a) == 0 && lstat(other, &b) == 0 && a.st_dev == b.st_dev &&
    a.st_ino == b.st_ino;
}

struct PermissionWord
{
  const char* word;
  mode_t bits;
};
const PermissionWord PermissionWords[] = {
  { "OWNER_READ", mode_owner_read },
  { "OWNER_WRITE", mode_owner_write },
  { "OWNER_EXECUTE", mode_owner_execute },
  { "GROUP_READ", mode_group_read },
  { "GROUP_WRITE", mode_group_write },
  { "GROUP_EXECUTE", mode_group_execute },
  { "WORLD_READ", mode_world_read },
  { "WORLD_WRITE", mode_world_write },
  { "WORLD_EXECUTE", mode_world_execute },
  { "SETUID", mode_setuid },
  { "SETGID", mode_setgid },
};

} // namespace

plFileCopier::plFileCopier(plFileCommand* command, const char* name)
  : Command(command)
  , Makefile(command->GetMakefile())
  , Name(name)
{
}

plFileCopier::~plFileCopier() = default;

bool plFileCopier::CheckPermissions(std::string const& arg, mode_t& permissions)
{
  for (PermissionWord const& p : PermissionWords) {
    if (arg == p.word) {
      permissions |= p.bits;
      return true;
    }
  }
  this->Command->SetError(std::string(this->Name) + " given invalid permission \"" + arg + "\".");
  return false;
}

plFileCopier::MatchProperties plFileCopier::CollectMatchProperties(const char* file)
{
  bool matched = false;
  MatchProperties result;
  for (std::unique_ptr<MatchRule> const& rule : this->Rules) {
    if (rule->Expression.find(file)) {
      matched = true;
      result.Exclude |= rule->Properties.Exclude;
      result.Permissions |= rule->Properties.Permissions;
    }
  }
  if (!matched && !this->CopyUnmatched && !plsys::SystemTools::FileIsDirectoryAsNamed(file)) {
    result.Exclude = true;
  }
  return result;
}

bool plFileCopier::SetPermissions(const char* toFile, mode_t permissions, const char* path)
{
  if (permissions && !plsys::SystemTools::SetPermissions(path ? path : toFile, permissions)) {
    std::string const reason = plsys::SystemTools::GetLastSystemError();
    this->Command->SetError(std::string(this->Name) + " cannot set permissions on \"" + toFile +
                            "\": " + reason);
    return false;
  }
  return true;
}

bool plFileCopier::ReportMissing(const char* fromFile)
{
  // A file that is there but may not be read is not called missing: the reason is named.
  if (::access(fromFile, R_OK) != 0 && errno != ENOENT && errno != ENOTDIR) {
    std::string const reason = plsys::SystemTools::GetLastSystemError();
    this->Command->SetError(std::string(this->Name) + " cannot read \"" + fromFile +
                            "\": " + reason);
    return false;
  }
  this->Command->SetError(std::string(this->Name) + " cannot find \"" + fromFile + "\".");
  return false;
}

void plFileCopier::NotBeforeMatch(std::string const& arg)
{
  this->Command->SetError("option " + arg + " may not appear before PATTERN or REGEX.");
  this->State = StateError;
}

void plFileCopier::NotAfterMatch(std::string const& arg)
{
  this->Command->SetError("option " + arg + " may not appear after PATTERN or REGEX.");
  this->State = StateError;
}

void plFileCopier::DefaultFilePermissions()
{
  this->FilePermissions = mode_owner_read | mode_owner_write | mode_group_read | mode_world_read;
}

void plFileCopier::DefaultDirectoryPermissions()
{
  this->DirectoryPermissions = mode_owner_read | mode_owner_write | mode_owner_execute |
    mode_group_read | mode_group_execute | mode_world_read | mode_world_execute;
}

bool plFileCopier::Parse(std::vector<std::string> const& args)
{
  this->State = StateFiles;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!this->CheckKeyword(args[i]) && !this->CheckValue(args[i])) {
      this->Command->SetError("called with unknown argument \"" + args[i] + "\".");
      return false;
    }
    if (this->State == StateError) {
      return false;
    }
  }
  if (this->Destination.empty()) {
    this->Command->SetError(std::string(this->Name) + " given no DESTINATION");
    return false;
  }
  // Defaults come last, so that a TYPE given anywhere chooses them.
  if (!this->HasFilePermissions && !this->UseSourcePermissions) {
    this->DefaultFilePermissions();
  }
  if (!this->HasDirectoryPermissions && !this->UseSourcePermissions) {
    this->DefaultDirectoryPermissions();
  }
  return true;
}

bool plFileCopier::CheckKeyword(std::string const& arg)
{
  if (arg == "PATTERN") {
    this->State = StatePattern;
  } else if (arg == "REGEX") {
    this->State = StateRegex;
  } else if (arg == "EXCLUDE") {
    if (this->CurrentRule) {
      this->CurrentRule->Properties.Exclude = true;
      this->State = StateNone;
    } else {
      this->NotBeforeMatch(arg);
    }
  } else if (arg == "PERMISSIONS") {
    if (this->CurrentRule) {
      this->State = StateRulePermissions;
    } else {
      this->NotBeforeMatch(arg);
    }
  } else if (arg == "DESTINATION" || arg == "FILE_PERMISSIONS" || arg == "DIRECTORY_PERMISSIONS" ||
             arg == "USE_SOURCE_PERMISSIONS" || arg == "NO_SOURCE_PERMISSIONS" ||
             arg == "FILES_MATCHING") {
    // These set up the whole call, so they must come before the first rule.
    if (this->CurrentRule) {
      this->NotAfterMatch(arg);
    } else if (arg == "DESTINATION") {
      this->State = StateDestination;
    } else if (arg == "FILE_PERMISSIONS") {
      this->HasFilePermissions = true;
      this->State = StateFilePermissions;
    } else if (arg == "DIRECTORY_PERMISSIONS") {
      this->HasDirectoryPermissions = true;
      this->State = StateDirectoryPermissions;
    } else if (arg == "USE_SOURCE_PERMISSIONS") {
      this->UseSourcePermissions = true;
      this->State = StateNone;
    } else if (arg == "NO_SOURCE_PERMISSIONS") {
      this->UseSourcePermissions = false;
      this->State = StateNone;
    } else {
      this->CopyUnmatched = false;
      this->State = StateNone;
    }
  } else {
    return false;
  }
  return true;
}

bool plFileCopier::AddRule(std::string const& regex, const char* kind, std::string const& value)
{
  this->Rules.push_back(std::unique_ptr<MatchRule>(new MatchRule(regex)));
  this->CurrentRule = this->Rules.back().get();
  if (!this->CurrentRule->Expression.compile(regex.c_str())) {
    this->Command->SetError(std::string("could not compile ") + kind + " \"" + value + "\".");
    return false;
  }
  return true;
}

bool plFileCopier::CheckValue(std::string const& arg)
{
  switch (this->State) {
    case StateFiles:
      if (arg.empty() || plsys::SystemTools::FileIsFullPath(arg.c_str())) {
        this->Files.push_back(arg);
      } else {
        this->Files.push_back(std::string(this->Makefile->GetStartDirectory()) + "/" + arg);
      }
      break;
    case StateDestination:
      if (arg.empty() || plsys::SystemTools::FileIsFullPath(arg.c_str())) {
        this->Destination = arg;
      } else {
        this->Destination = std::string(this->Makefile->GetStartOutputDirectory()) + "/" + arg;
      }
      // Read as the sources are: a backslash the user writes is a "/".  The names below it
      // come from disk and are taken as they stand.  Any other destination keeps its spelling
      // in messages and in the list of installed files.
      if (this->Destination.find('\\') != std::string::npos) {
        plsys::SystemTools::ConvertToUnixSlashes(this->Destination);
      }
      this->State = StateNone;
      break;
    case StatePattern: {
      std::string const regex = "/" + plsys::Glob::PatternToRegex(arg, false, true) + "$";
      this->State = this->AddRule(regex, "PATTERN", arg) ? StateNone : StateError;
    } break;
    case StateRegex:
      this->State = this->AddRule(arg, "REGEX", arg) ? StateNone : StateError;
      break;
    case StateFilePermissions:
      if (!this->CheckPermissions(arg, this->FilePermissions)) {
        this->State = StateError;
      }
      break;
    case StateDirectoryPermissions:
      if (!this->CheckPermissions(arg, this->DirectoryPermissions)) {
        this->State = StateError;
      }
      break;
    case StateRulePermissions:
      if (!this->CheckPermissions(arg, this->CurrentRule->Properties.Permissions)) {
        this->State = StateError;
      }
      break;
    default:
      return false;
  }
  return true;
}

bool plFileCopier::Run(std::vector<std::string> const& args)
{
  if (!this->Parse(args)) {
    return false;
  }
  for (std::string const& file : this->Files) {
    std::vector<std::string> components;
    plsys::SystemTools::SplitPath(file.c_str(), components, true);
    std::string const fromName = components.back();
    components.pop_back();
    std::string const fromDir = plsys::SystemTools::JoinPath(components);

    std::string toFile = this->Destination;
    if (!fromName.empty()) {
      toFile += "/" + this->ToName(fromName);
    }
    std::string fromFile = fromDir;
    if (!fromName.empty()) {
      fromFile += "/" + fromName;
    }
    if (!this->Install(fromFile.c_str(), toFile.c_str())) {
      return false;
    }
  }
  return true;
}

bool plFileCopier::Install(const char* fromFile, const char* toFile)
{
  if (!*fromFile) {
    this->Command->SetError("INSTALL encountered an empty string input file name.");
    return false;
  }
  MatchProperties const props = this->CollectMatchProperties(fromFile);
  if (props.Exclude) {
    return true;
  }
  bool const link = plsys::SystemTools::FileIsSymlink(fromFile);
  bool const directory = !link && plsys::SystemTools::FileIsDirectoryAsNamed(fromFile);
  // A file is compared with the destination entry, not with what a link there points to: the
  // link is to be replaced, even one to the source.  A link is compared as itself: two links to
  // one file are two entries, the installed one reported and listed like any other.
  if (link ? SameEntry(fromFile, toFile)
           : (directory || !plsys::SystemTools::FileIsSymlink(toFile)) &&
          plsys::SystemTools::SameFile(fromFile, toFile)) {
    return true;
  }
  if (link) {
    return this->InstallSymlink(fromFile, toFile);
  }
  if (directory) {
    return this->InstallDirectory(fromFile, toFile, props);
  }
  if (plsys::SystemTools::FileExists(fromFile)) {
    return this->InstallFile(fromFile, toFile, props);
  }
  return this->ReportMissing(fromFile);
}

bool plFileCopier::InstallSymlink(const char* fromFile, const char* toFile)
{
  std::string symlinkTarget;
  if (!plsys::SystemTools::ReadSymlink(fromFile, symlinkTarget)) {
    this->Command->SetError(std::string(this->Name) + " cannot read symlink \"" + fromFile +
                            "\" to duplicate at \"" + toFile + "\".");
    return false;
  }
  bool copy = true;
  if (!this->AlwaysCopy) {
    std::string oldSymlinkTarget;
    if (plsys::SystemTools::ReadSymlink(toFile, oldSymlinkTarget) &&
        symlinkTarget == oldSymlinkTarget) {
      copy = false;
    }
  }
  plGeneratedFileTemporaries::Keep(toFile);
  this->ReportCopy(toFile, EntryLink, copy);
  if (copy) {
    // Made beside and renamed over, as a file is: the name never stands empty.
    plFileReplacement replacement(toFile);
    if (!replacement.LinkTo(symlinkTarget) || !replacement.Commit()) {
      std::string const reason = plsys::SystemTools::GetLastSystemError();
      this->Command->SetError(std::string(this->Name) + " cannot duplicate symlink \"" + fromFile +
                              "\" at \"" + toFile + "\": " + reason);
      return false;
    }
  }
  this->ReportInstalled(toFile, EntryLink);
  return true;
}

bool plFileCopier::InstallFile(const char* fromFile,
                               const char* toFile,
                               MatchProperties const& props)
{
  // A copy onto a directory would land inside it and leave the directory with the file's mode.
  if (plsys::SystemTools::FileIsDirectoryAsNamed(toFile)) {
    this->Command->SetError(std::string(this->Name) + " cannot copy file \"" + fromFile +
                            "\" onto the directory \"" + toFile + "\".");
    return false;
  }
  // A link is never up to date: its time and mode are those of a file that is not ours.  A
  // hard link shares them with another name, so it is replaced too.  A file of another size is
  // another file, whatever its time says (a copy cut short keeps a time near the source's).
  struct stat st;
  struct stat from;
  bool const present = lstat(toFile, &st) == 0;
  bool const link = present && S_ISLNK(st.st_mode);
  bool const shared = present && S_ISREG(st.st_mode) && st.st_nlink > 1;
  bool const resized = present && stat(fromFile, &from) == 0 && from.st_size != st.st_size;
  bool const copy = this->AlwaysCopy || link || shared || resized ||
    this->TimeCompare.FileTimesDiffer(fromFile, toFile) ||
    (present && this->IsOutdated(fromFile, toFile));
  // Named like a temporary of another file, it is still no leftover of that file's.
  plGeneratedFileTemporaries::Keep(toFile);
  this->ReportCopy(toFile, EntryFile, copy);

  mode_t permissions = props.Permissions;
  if (permissions == 0) {
    permissions = this->FilePermissions;
  }
  if (permissions == 0) {
    plsys::SystemTools::GetPermissions(fromFile, permissions);
  }
  if (copy && !this->ReplaceWithCopy(fromFile, toFile, permissions)) {
    return false;
  }
  this->ReportInstalled(toFile, EntryFile);
  return copy || this->SetPermissions(toFile, permissions);
}

bool plFileCopier::ReplaceWithCopy(const char* fromFile, const char* toFile, mode_t permissions)
{
  // The copy is written at the name as it stands, where a backslash is an ordinary character, so
  // its directory is the text before the last "/", made as it stands too.
  std::string const target = toFile;
  std::string::size_type const slash = target.rfind('/');
  if (slash != std::string::npos) {
    plsys::SystemTools::MakeDirectoryAsNamed(slash == 0 ? "/" : target.substr(0, slash).c_str());
  }
  // A named pipe is made again (reading it would wait for a writer), in one step that leaves
  // nothing partial.  A file is written beside its place, complete with time and mode, and
  // renamed over it: a stop or a failure leaves the old file, a running program keeps its own.
  bool const pipe = plsys::SystemTools::FileIsFIFO(fromFile);
  plFileReplacement replacement(target);
  if (pipe ? !plsys::SystemTools::CopyAFile(fromFile, toFile, true)
           : !replacement.CopyFrom(fromFile)) {
    return this->CannotCopy(fromFile, toFile);
  }
  std::string const written = pipe ? target : replacement.GetTemporaryName();
  if (!pipe && !this->FinishCopy(toFile, written.c_str())) {
    return false;
  }
  // With AlwaysCopy the copy keeps the time at which it was made.
  if (!this->AlwaysCopy && !plSystemTools::CopyFileTime(fromFile, written.c_str())) {
    std::string const reason = plsys::SystemTools::GetLastSystemError();
    this->Command->SetError(std::string(this->Name) + " cannot set modification time on \"" +
                            toFile + "\": " + reason);
    return false;
  }
  if (!this->SetPermissions(toFile, permissions, written.c_str())) {
    return false;
  }
  return pipe || replacement.Commit() || this->CannotCopy(fromFile, toFile);
}

bool plFileCopier::CannotCopy(const char* fromFile, const char* toFile)
{
  std::string const reason = plsys::SystemTools::GetLastSystemError();
  this->Command->SetError(std::string(this->Name) + " cannot copy file \"" + fromFile + "\" to \"" +
                          toFile + "\": " + reason);
  return false;
}

bool plFileCopier::InstallDirectory(const char* source,
                                    const char* destination,
                                    MatchProperties props)
{
  if (this->Staging.Leaves(destination)) {
    this->Command->SetError(std::string(this->Name) + " cannot make directory \"" + destination +
                            "\": " + this->Staging.Reason() + ".");
    return false;
  }
  this->ReportCopy(destination, EntryDirectory, true);
  if (!plsys::SystemTools::MakeDirectoryAsNamed(destination)) {
    this->Command->SetError(std::string(this->Name) + " cannot make directory \"" + destination +
                            "\": " + plsys::SystemTools::GetLastSystemError());
    return false;
  }

  mode_t permissionsAfter = props.Permissions;
  if (permissionsAfter == 0) {
    permissionsAfter = this->DirectoryPermissions;
  }
  if (permissionsAfter == 0) {
    plsys::SystemTools::GetPermissions(source, permissionsAfter);
  }
  // The directory must stay writable while it is filled; its own mode comes at the end.
  mode_t const ownerAll = mode_owner_read | mode_owner_write | mode_owner_execute;
  mode_t permissionsBefore = permissionsAfter;
  if ((permissionsBefore & ownerAll) == ownerAll) {
    permissionsAfter = 0;
  } else {
    permissionsBefore |= ownerAll;
  }
  if (!this->SetPermissions(destination, permissionsBefore)) {
    return false;
  }

  if (*source) {
    plsys::Directory dir;
    dir.Load(source);
    unsigned long const numFiles = dir.GetNumberOfFiles();
    for (unsigned long fileNum = 0; fileNum < numFiles; ++fileNum) {
      const char* name = dir.GetFile(fileNum);
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        continue;
      }
      std::string const fromPath = std::string(source) + "/" + name;
      std::string const toPath = std::string(destination) + "/" + name;
      if (!this->Install(fromPath.c_str(), toPath.c_str())) {
        return false;
      }
    }
  }
  return this->SetPermissions(destination, permissionsAfter);
}
