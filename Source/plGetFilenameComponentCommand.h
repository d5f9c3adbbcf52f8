// plGetFilenameComponentCommand: the script command `get_filename_component`; it stores one
// component of a file name, or the program of a command line, in a variable or cache entry.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plGetFilenameComponentCommand_h
#define plGetFilenameComponentCommand_h

#include "plCommandBase.h"

class plGetFilenameComponentCommand : public plCommandBase<plGetFilenameComponentCommand>
{
public:
  static constexpr const char* ClassName = "plGetFilenameComponentCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "get_filename_component"; }
  const char* GetTerseDocumentation() override
  {
    return "Get a specific component of a full filename.";
  }
  const char* GetFullDocumentation() override
  {
    return "  get_filename_component(<VAR> FileName\n"
           "                         PATH|ABSOLUTE|NAME|EXT|NAME_WE|REALPATH\n"
           "                         [CACHE])\n"
           "Sets <VAR> to the directory (PATH), the full path (ABSOLUTE, relative names "
           "taken from the current source directory), the name (NAME), the longest "
           "extension (EXT), the name without it (NAME_WE) or the full path with symbolic "
           "links resolved (REALPATH) of FileName.\n"
           "  get_filename_component(<VAR> FileName\n"
           "                         PROGRAM [PROGRAM_ARGS <ARG_VAR>]\n"
           "                         [CACHE])\n"
           "Sets <VAR> to the program that FileName, a command line, starts, found as a "
           "file or in the search path, and <ARG_VAR> to the rest of the line.\n"
           "With CACHE the results are cache entries, and a call whose <VAR> already has a "
           "value that is not a NOTFOUND value changes nothing.";
  }
};

#endif
