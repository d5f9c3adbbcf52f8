// plFindPathCommand: the script command `find_path`.  Stores the directory holding the first
// file found by one of the names (or, for the derived find_file, the file's full path), or
// "<VAR>-NOTFOUND".  Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plFindPathCommand_h
#define plFindPathCommand_h

#include "plCommandBase.h"
#include "plFindBase.h"

#include <string>
#include <vector>

class plFindPathCommand : public plCommandBase<plFindPathCommand, plFindBase>
{
public:
  plFindPathCommand();
  static constexpr const char* ClassName = "plFindPathCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "find_path"; }
  const char* GetTerseDocumentation() override { return "Find the directory containing a file."; }
  void GenerateDocumentation() override;

protected:
  // The result is the found file itself (find_file) rather than its directory; also selects
  // the cache type.
  bool ResultIsFilePath = false;

private:
  std::string FindHeader();
  std::string FindNormalHeader();
  std::string FindFrameworkHeader();
  std::string FindHeaderInFramework(std::string const& file, std::string const& dir);
};

#endif
