// plQTWrapUICommand: the older script command `qt_wrap_ui`; it adds the uic and moc rules of
// each ".ui" file and appends the generated headers and sources to two variables.
// Prototype owned by the command table; each call runs on a fresh clone.
#ifndef plQTWrapUICommand_h
#define plQTWrapUICommand_h

#include "plCommandBase.h"

class plQTWrapUICommand : public plCommandBase<plQTWrapUICommand>
{
public:
  static constexpr const char* ClassName = "plQTWrapUICommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "qt_wrap_ui"; }
  const char* GetTerseDocumentation() override { return "Create Qt user interfaces Wrappers."; }
  const char* GetFullDocumentation() override
  {
    return "  qt_wrap_ui(resultingLibraryName HeadersDestName\n"
           "             SourcesDestName SourceLists ...)\n"
           "Produce .h and .cxx files for all the .ui files listed in the SourceLists.  The "
           ".h files will be added to the library using the HeadersDestName source list.  The "
           ".cxx files will be added to the library using the SourcesDestName source list.";
  }
};

#endif
