// plPruvoTestHandler: the test step: reads the test manifests of a build tree, selects the
// tests, runs them through a scheduler and reports the summary and the result file.
// Owned by the plPruvo that registers it; holds the test records and results by value.
#ifndef plPruvoTestHandler_h
#define plPruvoTestHandler_h

#include "Pruvo/plPruvoGenericHandler.h"
#include "hosys/RegularExpression.h"
#include "hosys/String.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class plPruvoTestHandler : public plPruvoGenericHandler
{
public:
  enum
  {
    NOT_RUN = 0,
    TIMEOUT,
    SEGFAULT,
    ILLEGAL,
    INTERRUPT,
    NUMERICAL,
    OTHER_FAULT,
    FAILED,
    BAD_COMMAND,
    COMPLETED
  };

  // One test read from the manifests.
  struct plPruvoTestProperties
  {
    std::string Name;
    std::string WorkingDirectory;
    // The directory of the manifest that declared the test, which a relative WORKING_DIRECTORY
    // is taken from; the working directory itself may have been replaced already.
    std::string ManifestDirectory;
    std::vector<std::string> Arguments;
    std::vector<std::string> RequiredFiles;
    std::vector<std::string> Depends;
    std::vector<std::string> AttachedFiles;
    std::vector<std::string> AttachedFilesOnFail;
    std::vector<std::pair<plsys::RegularExpression, std::string>> FailRegularExpressions;
    std::vector<std::pair<plsys::RegularExpression, std::string>> PassRegularExpressions;
    std::map<std::string, std::string> Measurements;
    bool SelectedByName = true;
    bool WillFail = false;
    float Cost = 0;
    int PastRunCount = 0;
    bool RunSerial = false;
    double Timeout = 0;
    bool TimeoutSet = false;
    int Index = 0;
    int Processors = 1;
    std::vector<std::string> Environment;
    std::vector<std::string> Labels;
    std::set<std::string> ResourceLocks;
  };

  // One test that the step handled.
  struct plPruvoTestResult
  {
    std::string Name;
    std::string Path;
    std::string Reason;
    std::string FullCommandLine;
    double ExecutionTime = 0;
    int ExitValue = 0;
    int Status = NOT_RUN;
    bool OutputCompressed = false;
    std::string CompletionStatus;
    std::string Output;
    std::string RegressionImages;
    int TestIndex = 0;
    plPruvoTestProperties* Properties = nullptr;
  };

  plPruvoTestHandler();
  ~plPruvoTestHandler() override;
  const char* GetNameOfClass() override { return "plPruvoTestHandler"; }
  bool IsA(const char* type) override;
  void PopulateCustomVectors(plMakefile* mf) override;
  int ProcessHandler() override;
  void Initialize() override;

  virtual int PreProcessHandler();
  virtual int PostProcessHandler();
  // Lets a step add words to a test's command line.
  virtual void GenerateTestCommand(std::vector<std::string>&) {}
  virtual void GenerateVoskOutput(std::ostream& out);
  // The program a test is started under; empty when tests run directly.
  virtual std::string GetMemoryCheckerCommand() { return std::string(); }
  // The number of tests run at once.
  virtual int GetParallelLevel();

  static std::string GetTestStatus(int status);

  // Test selection.
  void SetTestsToRunInformation(const char* text);
  void UseIncludeRegExp() { this->IncludeNamesOn = true; }
  void UseExcludeRegExp();
  void SetIncludeRegExp(const char* text) { this->IncludeNameText = text; }
  void SetExcludeRegExp(const char* text) { this->ExcludeNameText = text; }
  void ExpandTestsToRunInformation(size_t count);
  void ComputeTestList();

  // Manifest reading.
  void GetListOfTests();
  bool AddTest(const std::vector<std::string>& args);
  bool SetTestsProperties(const std::vector<std::string>& args);
  static const char* ChooseManifest();

  // Program lookup.
  std::string FindTheExecutable(const char* exe);
  static std::string FindExecutable(plPruvo* driver,
                                    const char* testCommand,
                                    std::string& resultingConfig,
                                    std::vector<std::string>& extraPaths,
                                    std::vector<std::string>& failed);

  // Output of a test as stored in the result file: cut to the limit, with a note.
  static void CleanTestOutput(std::string& output, size_t length);
  // The measurement elements of the measurement tags a test printed.
  std::string GenerateRegressionImages(const std::string& text);

  std::vector<plPruvoTestResult> ResultList;
  std::vector<std::string> IgnoredTestNames;
  bool MemoryCheckMode = false;
  int PassedOutputLimit = 1024;
  int FailedOutputLimit = 307200;
  int LargestTestIndex = 0;
  std::vector<plPruvoTestProperties> TestRecords;
  size_t TotalTestCount = 0;
  plsys::RegularExpression MeasurementPattern;
  plsys::RegularExpression MeasurementBlockPattern;
  std::ostream* LogStream = nullptr;

protected:
  void ProcessDirectory(std::vector<plsys::String>& passed, std::vector<plsys::String>& failed);
  void PrintSummary(const std::vector<plsys::String>& passed,
                    const std::vector<plsys::String>& failed,
                    double elapsed);
  void PrintLabelSummary();
  // Writes Test.xml (DynamicAnalysis.xml); false when it could not be created or written.
  bool WriteResultFile();
  // Runs the custom commands of a step ("pre-test", "post-memcheck") in turn; 0 after reporting
  // the first that fails.
  int ExecuteCommands(const std::vector<std::string>& commands, const char* step);
  void ReadOptions();
  void CheckLabelFilter(plPruvoTestProperties& test);
  void WriteTestResultHeader(std::ostream& os, const plPruvoTestResult& result);
  void WriteTestResultFooter(std::ostream& os, const plPruvoTestResult& result);
  void AttachFiles(std::ostream& os, plPruvoTestResult& result);
  std::string EncodeFile(const std::string& file);
  void WriteMeasurementFile(std::ostream& os, plsys::RegularExpression& match);
  static void AddConfigurations(plPruvo* driver,
                                std::vector<std::string>& attempted,
                                std::vector<std::string>& attemptedConfigs,
                                std::string filepath,
                                const std::string& filename);

  double TestingDuration = -1;
  std::string StartTimeText;
  std::string EndTimeText;
  unsigned int StartTimeSeconds = 0;
  unsigned int EndTimeSeconds = 0;
  std::vector<std::string> PreTestCommands;
  std::vector<std::string> PostTestCommands;
  std::vector<int> SelectedNumbers;
  bool IncludeLabelsOn = false;
  bool ExcludeLabelsOn = false;
  bool IncludeNamesOn = false;
  bool ExcludeNamesOn = false;
  bool ExcludeNamesFirst = false;
  std::string IncludeLabelText;
  std::string ExcludeLabelText;
  std::string IncludeNameText;
  std::string ExcludeNameText;
  plsys::RegularExpression IncludeLabelPattern;
  plsys::RegularExpression ExcludeLabelPattern;
  plsys::RegularExpression IncludeNamePattern;
  plsys::RegularExpression ExcludeNamePattern;
  std::string NumberList;
  bool UnionMode = false;
  // Positions in TestRecords by name while the manifests are read, so that the properties of
  // tens of thousands of tests are set without a scan per call.
  std::unordered_multimap<std::string, size_t> RecordsByName;
};

#endif
