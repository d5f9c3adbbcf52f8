// plFindProgramCommand: the script command `find_program`.  Stores the full path of the first
// executable file found by one of the names, or "<VAR>-NOTFOUND", as a FILEPATH cache entry.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plFindProgramCommand_h
#define plFindProgramCommand_h

#include "plCommandBase.h"
#include "plFindBase.h"

#include <string>
#include <vector>

class plFindProgramCommand : public plCommandBase<plFindProgramCommand, plFindBase>
{
public:
  plFindProgramCommand();
  static constexpr const char* ClassName = "plFindProgramCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "find_program"; }
  const char* GetTerseDocumentation() override { return "Find an executable program."; }
  void GenerateDocumentation() override;

private:
  std::string FindProgram(std::vector<std::string> const& names);
  std::string FindAppBundle(std::vector<std::string> const& names);
  // The program inside a bundle directory; there is no bundle description reader here.
  std::string GetBundleExecutable(std::string const& bundlePath);
};

#endif
