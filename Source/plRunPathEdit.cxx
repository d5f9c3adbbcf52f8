/*
 * Holds one run-path edit, fixed when Change or Remove builds it, and either applies it to a file
 * or works out its result for comparison. ApplyTo and Gives each branch on Removal, so a new kind
 * of edit has to be added to both and to Failure.
 */
#include "plRunPathEdit.h"

#include "plSystemTools.h"

#include <utility>

plRunPathEdit::plRunPathEdit(bool removal, std::string oldRPath, std::string newRPath)
  : Removal(removal)
  , OldRPath(std::move(oldRPath))
  , NewRPath(std::move(newRPath))
{
}

plRunPathEdit plRunPathEdit::Change(std::string oldRPath, std::string newRPath)
{
  return plRunPathEdit(false, std::move(oldRPath), std::move(newRPath));
}

plRunPathEdit plRunPathEdit::Remove()
{
  // Both paths stay empty here; the other methods test Removal before they read them.
  return plRunPathEdit(true, std::string(), std::string());
}

bool plRunPathEdit::ApplyTo(std::string const& path,
                            std::string const& shown,
                            const char* command,
                            std::string& status,
                            std::string& error) const
{
  // Cleared first, so a failure or an unwritten file leaves no line from an earlier call.
  status.clear();
  std::string emsg;
  bool written = false;
  bool const done = this->Removal
    ? plSystemTools::RemoveRPath(path, &emsg, &written)
    : plSystemTools::ChangeRPath(path, this->OldRPath, this->NewRPath, &emsg, &written);
  if (!done) {
    error = this->Failure(command, shown, emsg);
    return false;
  }
  if (written) {
    status = this->Removal ? "Removed runtime path from \"" + shown + "\""
                           : "Set runtime path of \"" + shown + "\" to \"" + this->NewRPath + "\"";
  }
  return true;
}

bool plRunPathEdit::Gives(std::string const& source, std::string const& installed) const
{
  // Stays empty for a removal, so installed then passes just when GetRPath gives an empty string
  // for it.
  std::string wanted;
  if (!this->Removal &&
      !plSystemTools::ChangedRPath(
        plSystemTools::GetRPath(source), this->OldRPath, this->NewRPath, wanted)) {
    // Without a changed path for source there is nothing to compare with, so installed is not
    // read.
    return false;
  }
  return plSystemTools::GetRPath(installed) == wanted;
}

std::string plRunPathEdit::Failure(const char* command,
                                   std::string const& shown,
                                   std::string const& emsg) const
{
  if (this->Removal) {
    return std::string(command) + " could not remove RPATH from file:\n  " + shown + "\n" + emsg;
  }
  return std::string(command) + " could not write new RPATH:\n  " + this->NewRPath +
    "\nto the file:\n  " + shown + "\n" + emsg;
}
