// plOutputRequiredFilesCommand: the script command `output_required_files`; it writes the
// source files one source file needs, following headers into their implementation files.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plOutputRequiredFilesCommand_h
#define plOutputRequiredFilesCommand_h

#include "plCommandBase.h"

#include <cstdio>
#include <unordered_set>

class plDependInformation;

class plOutputRequiredFilesCommand : public plCommandBase<plOutputRequiredFilesCommand>
{
public:
  static constexpr const char* ClassName = "plOutputRequiredFilesCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "output_required_files"; }
  const char* GetTerseDocumentation() override
  {
    return "Output a list of required source files for a specified source file.";
  }
  const char* GetFullDocumentation() override
  {
    return "  output_required_files(srcfile outputfile)\n"
           "Outputs a list of all the source files that are required by the specified "
           "srcfile.  This list is written into outputfile.  This is similar to writing out "
           "the dependencies for srcfile except that it jumps from .h files into .cxx, .c and "
           ".cpp files if possible.";
  }

  // Writes the files below a record, each once, a file before the ones it requires.
  void ListDependencies(const plDependInformation* info,
                        FILE* fout,
                        std::unordered_set<const plDependInformation*>& visited);

private:
  std::string SourceName;
  std::string OutputPath;
};

#endif
