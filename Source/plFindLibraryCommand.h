// plFindLibraryCommand: the script command `find_library`.  Stores the full path of the best
// library file for one of the names (platform prefixes and suffixes, lib32/lib64 variants,
// frameworks), or "<VAR>-NOTFOUND".  Prototype owned by the command table.
#ifndef plFindLibraryCommand_h
#define plFindLibraryCommand_h

#include "plCommandBase.h"
#include "plFindBase.h"

#include <string>
#include <vector>

class plFindLibraryCommand : public plCommandBase<plFindLibraryCommand, plFindBase>
{
public:
  plFindLibraryCommand();
  static constexpr const char* ClassName = "plFindLibraryCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  bool IsScriptable() override { return true; }
  const char* GetName() override { return "find_library"; }
  const char* GetTerseDocumentation() override { return "Find a library."; }
  void GenerateDocumentation() override;

private:
  // Puts lib<suffix>/ and <dir><suffix>/ variants of each search directory before it.
  void AddArchitecturePaths(const char* suffix);
  void AddLib64Paths();
  std::string FindLibrary();
  std::string FindNormalLibrary();
  std::string FindFrameworkLibrary();
};

#endif
