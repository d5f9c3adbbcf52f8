// plPruvoConfigureCommand: the script command pruvo_configure, which runs the configure step with a
// configure command line of the script's choosing or one made for plon. Prototype owned by the
// script interpreter's command table.
#ifndef plPruvoConfigureCommand_h
#define plPruvoConfigureCommand_h

#include "Pruvo/plPruvoHandlerCommand.h"
#include "plCommandBase.h"

#include <string>

class plPruvoConfigureCommand
  : public plLinkedCommandBase<plPruvoConfigureCommand, plPruvoHandlerCommand>
{
public:
  plPruvoConfigureCommand();
  static constexpr const char* ClassName = "plPruvoConfigureCommand";
  const char* GetName() override { return "pruvo_configure"; }
  const char* GetTerseDocumentation() override { return "Configure the project build tree."; }
  const char* GetFullDocumentation() override;

protected:
  plPruvoGenericHandler* InitializeHandler() override;

private:
  enum
  {
    KeywordOptions = KeywordLast + 1
  };
  // The plon command line for PRUVO_PLON_GENERATOR; false after SetError.
  bool MakePlonCommand(const char* generator, std::string& line);
};

#endif
