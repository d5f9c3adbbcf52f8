// plQTWrapCPPCommand: the older script command `qt_wrap_cpp`; it adds a moc rule for each
// header and appends the generated sources to a variable.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plQTWrapCPPCommand_h
#define plQTWrapCPPCommand_h

#include "plCommandBase.h"

class plMakefile;

class plQTWrapCPPCommand : public plCommandBase<plQTWrapCPPCommand>
{
public:
  static constexpr const char* ClassName = "plQTWrapCPPCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "qt_wrap_cpp"; }
  const char* GetTerseDocumentation() override { return "Create Qt Wrappers."; }
  const char* GetFullDocumentation() override
  {
    return "  qt_wrap_cpp(resultingLibraryName DestName\n"
           "              SourceLists ...)\n"
           "Produce moc files for all the .h files listed in the SourceLists.  The moc files "
           "will be added to the library using the DestName source list.";
  }

  // Where the moc or uic input of an argument lies: a full path as it is, a generated source
  // in the binary directory, anything else in the source directory.
  static std::string InputPath(plMakefile* mf, const std::string& arg);
  // Whether the directory's source file of that name is marked WRAP_EXCLUDE.
  static bool IsExcluded(plMakefile* mf, const std::string& arg);
};

#endif
