// plRunPathEdit: one change of an ELF file's run path (a part replaced, or the whole removed),
// as file(RPATH_CHANGE), file(RPATH_REMOVE) and file(INSTALL) with OLD_RPATH and NEW_RPATH make
// it: applied to a file with its status line and error text, or checked on an installed copy.
#ifndef plRunPathEdit_h
#define plRunPathEdit_h

#include <string>

class plRunPathEdit
{
public:
  // Replaces oldRPath by newRPath as whole ":"-separated items.
  static plRunPathEdit Change(std::string oldRPath, std::string newRPath);
  // Drops the run-path entries.
  static plRunPathEdit Remove();

  // Edits path in place; `shown` names it in the texts, `command` leads the error.  status gets
  // the line to show when the file was written (empty when it already was as wanted); false
  // with the error text.
  bool ApplyTo(std::string const& path,
               std::string const& shown,
               const char* command,
               std::string& status,
               std::string& error) const;
  // Whether installed carries the run path the edit gives a copy of source.
  bool Gives(std::string const& source, std::string const& installed) const;
  // The error text of an edit of `shown` that failed for the reason emsg.
  std::string Failure(const char* command, std::string const& shown, std::string const& emsg) const;

private:
  plRunPathEdit(bool removal, std::string oldRPath, std::string newRPath);

  bool Removal;
  std::string OldRPath;
  std::string NewRPath;
};

#endif
