// file(RPATH_CHANGE), file(RPATH_REMOVE) and file(RPATH_CHECK): the run path of an installed
// ELF file, edited on a copy that replaces it with its time stamps and mode kept.
#include "plFileCommand.h"

#include "plFileInstaller.h"
#include "plFileReplacement.h"
#include "plMakefile.h"
#include "plRunPathEdit.h"
#include "plSystemTools.h"

#include "hosys/SystemTools.h"

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The values of a run-path sub-command's keywords; null until given.
class RPathArguments
{
public:
  RPathArguments(std::vector<const char*> keywords)
    : Keywords(std::move(keywords))
    , Values(this->Keywords.size(), nullptr)
  {
  }

  // An empty text on success, else the error text.
  std::string Parse(const char* subCommand, std::vector<std::string> const& args)
  {
    std::size_t waiting = this->Keywords.size();
    for (std::size_t i = 1; i < args.size(); ++i) {
      std::size_t k = 0;
      while (k < this->Keywords.size() && args[i] != this->Keywords[k]) {
        ++k;
      }
      if (k < this->Keywords.size()) {
        waiting = k;
      } else if (waiting < this->Keywords.size()) {
        this->Values[waiting] = args[i].c_str();
        waiting = this->Keywords.size();
      } else {
        return std::string(subCommand) + " given unknown argument " + args[i];
      }
    }
    return std::string();
  }

  // The error for the first keyword of `required` without a value; empty when all have one.
  std::string Missing(const char* subCommand, std::vector<std::size_t> const& required) const
  {
    for (std::size_t k : required) {
      if (!this->Values[k]) {
        return std::string(subCommand) + " not given " + this->Keywords[k] + " option.";
      }
    }
    return std::string();
  }

  const char* Get(std::size_t k) const { return this->Values[k]; }

private:
  std::vector<const char*> Keywords;
  std::vector<const char*> Values;
};

// Applies edit to a copy of file written beside it, which gets the file's owner, mode and times
// and is renamed over it: the name holds the old file or the whole edited one at every moment, and
// a running program is never written under.  A link is followed, as a write in place would be. A
// file that needs the edit but may not be written is refused, as a write in place would be.
bool EditBeside(std::string const& file,
                plRunPathEdit const& edit,
                const char* command,
                std::string& status,
                std::string& error)
{
  std::string const real = plsys::SystemTools::GetRealPath(file.c_str());
  plFileReplacement copy(real);
  if (!copy.CopyFrom(real.c_str())) {
    error =
      edit.Failure(command,
                   file,
                   "Error copying the file beside it: " + plsys::SystemTools::GetLastSystemError());
    return false;
  }
  std::string const& written = copy.GetTemporaryName();
  if (!edit.ApplyTo(written, file, command, status, error)) {
    return false;
  }
  // Already as wanted: the copy is dropped.
  if (status.empty()) {
    return true;
  }
  struct stat st;
  if (::access(real.c_str(), W_OK) != 0 || ::stat(real.c_str(), &st) != 0) {
    error = edit.Failure(command, file, "Error opening file for update.");
    return false;
  }
  // The owner first: a change of owner clears the set-user-id bit the mode then restores.
  if (::chown(written.c_str(), st.st_uid, st.st_gid) != 0 ||
      !plsys::SystemTools::SetPermissions(written.c_str(), st.st_mode & 07777) ||
      !plSystemTools::CopyFileTime(real.c_str(), written.c_str()) || !copy.Commit()) {
    error = edit.Failure(
      command, file, "Error replacing the file: " + plsys::SystemTools::GetLastSystemError());
    return false;
  }
  return true;
}

} // namespace

bool plFileCommand::EditRunPath(std::string const& file,
                                plRunPathEdit const& edit,
                                const char* command)
{
  if (!plsys::SystemTools::FileExists(file.c_str(), true)) {
    this->SetError(std::string(command) + " given FILE \"" + file + "\" that does not exist.");
    return false;
  }
  std::string status;
  std::string error;
  if (!EditBeside(file, edit, command, status, error)) {
    this->SetError(error);
    return false;
  }
  if (!status.empty()) {
    this->Makefile->DisplayStatus(status.c_str(), -1);
  }
  return true;
}

bool plFileCommand::HandleRPathChangeCommand(std::vector<std::string> const& args)
{
  enum
  {
    OldRPath,
    NewRPath,
    File
  };
  RPathArguments parsed({ "OLD_RPATH", "NEW_RPATH", "FILE" });
  std::string err = parsed.Parse("RPATH_CHANGE", args);
  if (err.empty()) {
    err = parsed.Missing("RPATH_CHANGE", { File, OldRPath, NewRPath });
  }
  if (!err.empty()) {
    this->SetError(err);
    return false;
  }
  return this->EditRunPath(parsed.Get(File),
                           plRunPathEdit::Change(parsed.Get(OldRPath), parsed.Get(NewRPath)),
                           "RPATH_CHANGE");
}

bool plFileCommand::HandleRPathRemoveCommand(std::vector<std::string> const& args)
{
  RPathArguments parsed({ "FILE" });
  std::string err = parsed.Parse("RPATH_REMOVE", args);
  if (err.empty()) {
    err = parsed.Missing("RPATH_REMOVE", { 0 });
  }
  if (!err.empty()) {
    this->SetError(err);
    return false;
  }
  return this->EditRunPath(parsed.Get(0), plRunPathEdit::Remove(), "RPATH_REMOVE");
}

bool plFileCommand::HandleRPathCheckCommand(std::vector<std::string> const& args)
{
  enum
  {
    RPath,
    File
  };
  RPathArguments parsed({ "RPATH", "FILE" });
  std::string err = parsed.Parse("RPATH_CHECK", args);
  if (err.empty()) {
    err = parsed.Missing("RPATH_CHECK", { File, RPath });
  }
  if (!err.empty()) {
    this->SetError(err);
    return false;
  }
  std::string const file = parsed.Get(File);
  // A file that lacks the wanted run path is copied again by the next file(INSTALL), over its
  // name; it stays in place until then.
  if (plsys::SystemTools::FileExists(file.c_str(), true) &&
      !plSystemTools::CheckRPath(file, parsed.Get(RPath))) {
    plFileInstaller::MarkOutdated(this->Makefile, file);
  }
  return true;
}
