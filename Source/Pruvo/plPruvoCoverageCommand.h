// plPruvoCoverageCommand: the script command pruvo_coverage, which runs the coverage step,
// optionally only for the files of some labels. Prototype owned by the script interpreter's command
// table.
#ifndef plPruvoCoverageCommand_h
#define plPruvoCoverageCommand_h

#include "Pruvo/plPruvoHandlerCommand.h"
#include "plCommandBase.h"

#include <set>
#include <string>

class plPruvoCoverageCommand
  : public plLinkedCommandBase<plPruvoCoverageCommand, plPruvoHandlerCommand>
{
public:
  plPruvoCoverageCommand();
  static constexpr const char* ClassName = "plPruvoCoverageCommand";
  const char* GetName() override { return "pruvo_coverage"; }
  const char* GetTerseDocumentation() override { return "Collect coverage tool results."; }
  const char* GetFullDocumentation() override;

protected:
  plPruvoGenericHandler* InitializeHandler() override;
  bool CheckArgumentKeyword(std::string const& arg) override;
  bool CheckArgumentValue(std::string const& arg) override;

private:
  enum
  {
    ArgumentLabels = ArgumentLast
  };
  bool LabelsGiven = false;
  std::set<std::string> LabelSet;
};

#endif
