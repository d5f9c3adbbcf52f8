// plPruvoBuildAndTestHandler: the build-and-test mode (--build-and-test <src> <bin> ...).  It
// configures a project in this process, builds it with the native build program and runs one
// of its programs as a test, reporting all of it as one text.  Owned by the plPruvo that
// registers it; its options come from the command line and persist between runs.
#ifndef plPruvoBuildAndTestHandler_h
#define plPruvoBuildAndTestHandler_h

#include "Pruvo/plPruvoGenericHandler.h"

#include <string>
#include <vector>

class plOStringStream;
class plon;

class plPruvoBuildAndTestHandler : public plPruvoGenericHandler
{
public:
  plPruvoBuildAndTestHandler();
  const char* GetNameOfClass() override { return "plPruvoBuildAndTestHandler"; }
  bool IsA(const char* type) override;
  int ProcessHandler() override;
  int ProcessCommandLineArguments(const std::string& currentArg,
                                  size_t& idx,
                                  const std::vector<std::string>& allArgs) override;
  void Initialize() override;
  // The report of the last run.
  const char* GetOutput() const { return this->Output.c_str(); }

private:
  int RunPlonAndTest(std::string* outstring);
  int RunPlon(std::string* outstring, plOStringStream& out, std::string& plonOutString, plon* pl);
  bool BuildAllTargets(plOStringStream& out, std::string* outstring, plon& pl, double startTime);
  // Seconds left of the time-out, 0 without one; false (with the report set) when used up.
  bool TimeLeft(double startTime, double& remaining, std::string* outstring) const;

  std::string Output;
  std::string BuildGenerator;
  std::vector<std::string> BuildOptions;
  bool BuildTwoConfig = false;
  std::string BuildMakeProgram;
  std::string ConfigSample;
  std::string SourceDir;
  std::string BinaryDir;
  std::string BuildProject;
  std::string TestCommand;
  bool BuildNoClean = false;
  std::string BuildRunDir;
  std::string ExecutableDirectory;
  std::vector<std::string> TestCommandArgs;
  std::vector<std::string> BuildTargets;
  bool BuildNoPlon = false;
  double Timeout = 0;
};

#endif
