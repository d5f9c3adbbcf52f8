// plFLTKWrapUICommand: the older script command `fltk_wrap_ui`; it adds fluid rules for ".fl"
// files and, after all directories are read, adds the generated sources to the target when
// the project did not.  Each call's clone is kept by its directory for the final pass.
#ifndef plFLTKWrapUICommand_h
#define plFLTKWrapUICommand_h

#include "plCommandBase.h"

class plSourceFile;

class plFLTKWrapUICommand : public plCommandBase<plFLTKWrapUICommand>
{
public:
  static constexpr const char* ClassName = "plFLTKWrapUICommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  void FinalPass() override;
  bool HasFinalPass() const override { return true; }
  const char* GetName() override { return "fltk_wrap_ui"; }
  const char* GetTerseDocumentation() override { return "Create FLTK user interfaces Wrappers."; }
  const char* GetFullDocumentation() override
  {
    return "  fltk_wrap_ui(resultingLibraryName source1\n"
           "               source2 ... sourceN )\n"
           "Produce .h and .cxx files for all the .fl and .fld files listed.  The resulting .h "
           "and .cxx files will be added to a variable named resultingLibraryName_FLTK_UI_SRCS "
           "which should be added to your library.";
  }

private:
  // Not owned: the directory owns its source files.
  std::vector<plSourceFile*> GeneratedSources;
  std::string TargetName;
};

#endif
