// plConfigureFileCommand: the script command `configure_file`; it copies a file into the build
// tree with variable references replaced.  Prototype owned by the command table; a deferred
// call's clone is kept by its directory until the final pass.
#ifndef plConfigureFileCommand_h
#define plConfigureFileCommand_h

#include "plCommandBase.h"

#include <string>

class plConfigureFileCommand : public plCommandBase<plConfigureFileCommand>
{
public:
  static constexpr const char* ClassName = "plConfigureFileCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  // A deferred call copies the file with the values at the end of its directory's scripts.
  void FinalPass() override;
  bool HasFinalPass() const override { return !this->Immediate; }
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "configure_file"; }
  const char* GetTerseDocumentation() override
  {
    return "Copy a file to another location and modify its contents.";
  }
  const char* GetFullDocumentation() override
  {
    return "  configure_file(<input> <output>\n"
           "                 [COPYONLY] [ESCAPE_QUOTES] [@ONLY])\n"
           "Copies the file <input> to <output> and replaces variable references "
           "${VAR} and @VAR@ in its content with the values of the variables, the empty "
           "text for undefined ones.  A relative input is taken from the current source "
           "directory, a relative output from the current binary directory; an output "
           "naming a directory receives the input's file name.  A line "
           "\"#plondefine VAR ...\" becomes \"#define VAR ...\" or "
           "\"/* #undef VAR */\" as VAR is true or false, and \"#plondefine01 VAR\" "
           "becomes \"#define VAR 1\" or \"#define VAR 0\".  COPYONLY copies the file "
           "unchanged, ESCAPE_QUOTES puts a backslash before double quotes in the inserted "
           "values and @ONLY replaces only @VAR@ references.  The output is rewritten only "
           "when its content changes.";
  }

  // Copies the file now; non-zero on success.
  int ConfigureFile();

private:
  std::string InputFile;
  std::string OutputFile;
  bool CopyOnly = false;
  bool EscapeQuotes = false;
  bool Immediate = false;
  bool AtOnly = false;
};

#endif
