// plPruvoHandlerCommand: the base of the pruvo_ commands that run one dashboard step through a
// step handler.  It parses the keyword-and-value arguments they share, applies the common
// keywords to the handler, runs the step in the build directory and stores its result.
#ifndef plPruvoHandlerCommand_h
#define plPruvoHandlerCommand_h

#include "Pruvo/plPruvoCommand.h"

#include <string>
#include <vector>

class plPruvoGenericHandler;

class plPruvoHandlerCommand : public plPruvoCommand
{
public:
  plPruvoHandlerCommand();
  const char* GetNameOfClass() override { return "plPruvoHandlerCommand"; }
  bool IsA(const char* type) override;

  // False when the arguments are wrong, no handler could be had or the build directory cannot
  // be entered; a failing step is no failure (its result goes to RETURN_VALUE).
  bool InitialPass(std::vector<std::string> const& args, plExecutionStatus& status) override;

protected:
  enum
  {
    ArgumentNone,
    ArgumentError,
    ArgumentKeyword,
    ArgumentLast
  };
  enum
  {
    KeywordReturnValue = 1,
    KeywordBuild,
    KeywordSource,
    KeywordSubmitIndex,
    KeywordLast,
    KeywordTableSize = 100
  };

  // Copies script variables into keys, sets handler options and returns the initialised
  // handler, or sets the command error and returns null.
  virtual plPruvoGenericHandler* InitializeHandler() = 0;
  virtual bool CheckArgumentKeyword(std::string const& arg);
  virtual bool CheckArgumentValue(std::string const& arg);

  // The value given for the keyword at a position, null when none was given.
  const char* GetValue(unsigned int position) const { return this->KeywordValues[position]; }
  // The value when it was given and is not empty, else the variable's value (null if unset).
  const char* GetValueOrVariable(unsigned int position, const char* variable) const;
  // The path made absolute and collapsed; an empty one stays empty, so that it can be told
  // from the current directory.
  static std::string CollapsedOrEmpty(const char* path);
  // The initialised handler of a step, or null after setting the command error, which calls it
  // the handler of what.
  plPruvoGenericHandler* GetStepHandler(const char* step, const char* what);
  // Issues a fatal error and stops the argument parse.
  void ArgumentFailure(std::string const& message);

  int ArgumentState = ArgumentNone;
  unsigned int KeywordIndex = 0;
  bool AppendRequested = false;
  const char* KeywordNames[KeywordTableSize];
  std::vector<const char*> KeywordValues;
  unsigned int KeywordCount = KeywordLast;

private:
  void ApplyCommonKeywords(plPruvoGenericHandler* handler);
  bool RunStep(plPruvoGenericHandler* handler);
};

#endif
