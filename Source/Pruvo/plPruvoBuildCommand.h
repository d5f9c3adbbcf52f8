// plPruvoBuildCommand: the script command pruvo_build, which runs the build step with the
// script's build command or one made by the named generator, and returns the error and
// warning counts.  Prototype owned by the script interpreter's command table.
#ifndef plPruvoBuildCommand_h
#define plPruvoBuildCommand_h

#include "Pruvo/plPruvoHandlerCommand.h"
#include "plCommandBase.h"

#include <memory>

class plGlobalGenerator;
class plPruvoBuildHandler;

class plPruvoBuildCommand : public plLinkedCommandBase<plPruvoBuildCommand, plPruvoHandlerCommand>
{
public:
  plPruvoBuildCommand();
  ~plPruvoBuildCommand() override;
  static constexpr const char* ClassName = "plPruvoBuildCommand";
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;
  const char* GetName() override { return "pruvo_build"; }
  const char* GetTerseDocumentation() override { return "Build the project."; }
  const char* GetFullDocumentation() override;

protected:
  plPruvoGenericHandler* InitializeHandler() override;

private:
  enum
  {
    KeywordNumberErrors = KeywordLast + 1,
    KeywordNumberWarnings,
    KeywordTarget,
    KeywordConfiguration,
    KeywordFlags,
    KeywordProjectName,
    KeywordBuildLast
  };
  // The build command line from PRUVO_PLON_GENERATOR; false after SetError.
  bool MakeBuildCommand(std::string& line);

  std::unique_ptr<plGlobalGenerator> BuildGenerator;
  plPruvoBuildHandler* BuildHandler = nullptr;
};

#endif
