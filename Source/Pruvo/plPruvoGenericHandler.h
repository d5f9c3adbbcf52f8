// plPruvoGenericHandler: the base of every dashboard step handler.  It links the handler to
// the plPruvo that owns it, keeps the per-run and persistent option tables and the per-run
// switches, and opens the step's result file and log file under the Testing directory.
#ifndef plPruvoGenericHandler_h
#define plPruvoGenericHandler_h

#include "plObject.h"
#include "plPruvo.h"

#include <map>
#include <string>
#include <vector>

class plGeneratedFileStream;
class plMakefile;
class plPruvoCommand;

class plPruvoGenericHandler : public plObject
{
public:
  plPruvoGenericHandler();
  ~plPruvoGenericHandler() override;

  // Takes lists and limits from the custom files read into the interpreter.
  virtual void PopulateCustomVectors(plMakefile*) {}
  // Runs the step; negative when it failed.
  virtual int ProcessHandler() = 0;
  // Offered every command-line argument; 0 stops the run.
  virtual int ProcessCommandLineArguments(const std::string&,
                                          size_t&,
                                          const std::vector<std::string>&)
  {
    return 1;
  }
  // Resets the per-run state: the options become the persistent ones.
  virtual void Initialize();

  void SetOption(const char* op, const char* value);
  void SetPersistentOption(const char* op, const char* value);
  const char* GetOption(const char* op);

  void SetAppendMode(bool b) { this->AppendMode = b; }
  bool GetAppendMode() const { return this->AppendMode; }
  void SetVerboseOutput(bool b) { this->VerboseOutput = b; }
  void SetTestDriver(plPruvo* driver) { this->TestDriver = driver; }
  plPruvo* GetTestDriver() { return this->TestDriver; }
  void SetDrivingCommand(plPruvoCommand* command) { this->DrivingCommand = command; }
  void SetSubmitIndex(int idx) { this->SubmitIndex = idx; }
  int GetSubmitIndex() const { return this->SubmitIndex; }

protected:
  bool StartResultingXML(plPruvo::Part part, const char* name, plGeneratedFileStream& xofs);
  // Closes a result file that StartResultingXML opened (or a log of StartLogFile); false when
  // its text did not reach the file (a full disk, a failed replacement), which the stream has
  // reported.
  bool EndResultingXML(plGeneratedFileStream& xofs);
  // Opens the step's log; a log that cannot be created leaves the stream failed, so that
  // EndResultingXML reports it as lost like a log cut short.
  bool StartLogFile(const char* name, plGeneratedFileStream& xofs);
  // The BuildDirectory of the dashboard settings; empty after logging that the key is missing.
  std::string GetRequiredBuildDirectory();

  bool AppendMode = false;
  bool VerboseOutput = false;
  plPruvo* TestDriver = nullptr;
  std::map<std::string, std::string> Options;
  std::map<std::string, std::string> PersistentOptions;
  plPruvoCommand* DrivingCommand = nullptr;
  int SubmitIndex = 0;
};

#endif
