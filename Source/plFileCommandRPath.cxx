// file(RPATH_CHANGE), file(RPATH_REMOVE) and file(RPATH_CHECK): the run path of an installed
// ELF file, edited in place with its time stamps kept.
#include "plFileCommand.h"

#include "plMakefile.h"
#include "plSystemTools.h"

#include "hosys/SystemTools.h"

#include <memory>
#include <string>
#include <vector>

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

struct FileTimeDeleter
{
  void operator()(plSystemToolsFileTime* t) const { plSystemTools::FileTimeDelete(t); }
};
using FileTimePtr = std::unique_ptr<plSystemToolsFileTime, FileTimeDeleter>;

} // namespace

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
  std::string const file = parsed.Get(File);
  std::string const newRPath = parsed.Get(NewRPath);
  if (!plsys::SystemTools::FileExists(file.c_str(), true)) {
    this->SetError("RPATH_CHANGE given FILE \"" + file + "\" that does not exist.");
    return false;
  }
  FileTimePtr ft(plSystemTools::FileTimeNew());
  bool const haveFileTime = plSystemTools::FileTimeGet(file.c_str(), ft.get());
  std::string emsg;
  bool changed = false;
  if (!plSystemTools::ChangeRPath(file, parsed.Get(OldRPath), newRPath, &emsg, &changed)) {
    this->SetError("RPATH_CHANGE could not write new RPATH:\n  " + newRPath + "\nto the file:\n  " +
                   file + "\n" + emsg);
    return false;
  }
  if (changed) {
    std::string const message = "Set runtime path of \"" + file + "\" to \"" + newRPath + "\"";
    this->Makefile->DisplayStatus(message.c_str(), -1);
  }
  if (haveFileTime) {
    plSystemTools::FileTimeSet(file.c_str(), ft.get());
  }
  return true;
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
  std::string const file = parsed.Get(0);
  if (!plsys::SystemTools::FileExists(file.c_str(), true)) {
    this->SetError("RPATH_REMOVE given FILE \"" + file + "\" that does not exist.");
    return false;
  }
  FileTimePtr ft(plSystemTools::FileTimeNew());
  bool const haveFileTime = plSystemTools::FileTimeGet(file.c_str(), ft.get());
  std::string emsg;
  bool removed = false;
  if (!plSystemTools::RemoveRPath(file, &emsg, &removed)) {
    this->SetError("RPATH_REMOVE could not remove RPATH from file:\n  " + file + "\n" + emsg);
    return false;
  }
  if (removed) {
    std::string const message = "Removed runtime path from \"" + file + "\"";
    this->Makefile->DisplayStatus(message.c_str(), -1);
  }
  if (haveFileTime) {
    plSystemTools::FileTimeSet(file.c_str(), ft.get());
  }
  return true;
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
  // A file that lacks the wanted run path is removed so that the install copies it again.
  if (plsys::SystemTools::FileExists(file.c_str(), true) &&
      !plSystemTools::CheckRPath(file, parsed.Get(RPath))) {
    plsys::SystemTools::RemoveFile(file.c_str());
  }
  return true;
}
