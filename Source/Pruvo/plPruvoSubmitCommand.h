// plPruvoSubmitCommand: the script command pruvo_submit, which copies the drop-site settings
// into keys, writes the notes, and sends the selected parts and files through the submission
// step.  Prototype owned by the script interpreter's command table.
#ifndef plPruvoSubmitCommand_h
#define plPruvoSubmitCommand_h

#include "Pruvo/plPruvo.h"
#include "Pruvo/plPruvoHandlerCommand.h"
#include "plCommandBase.h"

#include <set>
#include <string>

class plPruvoSubmitCommand : public plLinkedCommandBase<plPruvoSubmitCommand, plPruvoHandlerCommand>
{
public:
  plPruvoSubmitCommand();
  static constexpr const char* ClassName = "plPruvoSubmitCommand";
  const char* GetName() override { return "pruvo_submit"; }
  const char* GetTerseDocumentation() override { return "Submit results to a dashboard server."; }
  const char* GetFullDocumentation() override;

protected:
  plPruvoGenericHandler* InitializeHandler() override;
  bool CheckArgumentKeyword(std::string const& arg) override;
  bool CheckArgumentValue(std::string const& arg) override;

private:
  enum
  {
    ArgumentParts = ArgumentLast,
    ArgumentFiles,
    ArgumentRetryDelay,
    ArgumentRetryCount
  };
  void CopyDropSiteSettings();

  bool PartsGiven = false;
  std::set<plPruvo::Part> SelectedParts;
  bool FilesGiven = false;
  bool InternalTestChecksum = false;
  std::set<std::string> SelectedFiles;
  std::string RetryCountText;
  std::string RetryDelayText;
};

#endif
