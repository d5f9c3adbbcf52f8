// plPruvoTestCommand: the script command pruvo_test, which runs the test step with the test
// selection of its keywords; also the base of pruvo_memcheck.  Prototype owned by the script
// interpreter's command table.
#ifndef plPruvoTestCommand_h
#define plPruvoTestCommand_h

#include "Pruvo/plPruvoHandlerCommand.h"
#include "plCommandBase.h"

class plPruvoTestCommand : public plLinkedCommandBase<plPruvoTestCommand, plPruvoHandlerCommand>
{
public:
  plPruvoTestCommand();
  static constexpr const char* ClassName = "plPruvoTestCommand";
  const char* GetName() override { return "pruvo_test"; }
  const char* GetTerseDocumentation() override { return "Run tests in the project build tree."; }
  const char* GetFullDocumentation() override;

protected:
  plPruvoGenericHandler* InitializeHandler() override;
  // The initialised handler whose step runs: "test" here.
  virtual plPruvoGenericHandler* InitializeActualHandler();

private:
  enum
  {
    KeywordStart = KeywordLast + 2,
    KeywordEnd,
    KeywordStride,
    KeywordExclude,
    KeywordInclude,
    KeywordExcludeLabel,
    KeywordIncludeLabel,
    KeywordParallelLevel,
    KeywordScheduleRandom,
    KeywordStopTime,
    KeywordTestLast
  };
};

#endif
